/*
 * Implements the typed reads once, on top of the Load that each store supplies. A value of another
 * type is treated like an absent one.
 */
#include "engine/platform/SettingsStore.h"

namespace engine {
namespace {
// The default keeps its own type, so a string_view becomes a std::string only when it is needed.
template <class T, class Default>
T Typed(const std::optional<SettingsStore::Value>& value, Default&& defaultValue) {
    if (value && std::holds_alternative<T>(*value)) return std::get<T>(*value);
    return T(std::forward<Default>(defaultValue));
}
}  // namespace

std::int32_t SettingsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return Typed<std::int32_t>(Load(key), defaultValue);
}

std::optional<std::int32_t> SettingsStore::FindInt(std::string_view key) const {
    std::optional<Value> value = Load(key);
    // Unlike GetInt, this lets a caller tell a stored 0 from no int at all.
    if (!value || !std::holds_alternative<std::int32_t>(*value)) return std::nullopt;
    return std::get<std::int32_t>(*value);
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    return Typed<float>(Load(key), defaultValue);
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return Typed<std::string>(Load(key), defaultValue);
}

}  // namespace engine
