/*
 * Keeps settings in an ordered map, behind the typed operations of SettingsStore.
 */
#include "engine/platform/MemorySettingsStore.h"

namespace engine {

std::optional<SettingsStore::Value> MemorySettingsStore::Load(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemorySettingsStore::Store(std::string_view key, const Value& value) {
    values_.insert_or_assign(std::string(key), value);
}

void MemorySettingsStore::StoreAll(const Batch& batch) {
    for (const auto& [key, value] : batch.writes()) Store(key, value);
}

void MemorySettingsStore::Erase(std::string_view key) {
    auto it = values_.find(key);
    // Erasing through the iterator avoids building a std::string just for the key, as the lookup
    // above does.
    if (it != values_.end()) values_.erase(it);
}

}  // namespace engine
