#pragma once

#include "engine/platform/SettingsStore.h"

#include <functional>
#include <map>

namespace engine {

// The settings store of tests: the same semantics as the durable store, kept in memory.
class MemorySettingsStore final : public SettingsStore {
private:
    std::optional<Value> Load(std::string_view key) const override;
    void Store(std::string_view key, const Value& value) override;
    // Nothing comes between its writes: no other thread uses the store, and memory ends with
    // the process.
    void StoreAll(const Batch& batch) override;
    void Erase(std::string_view key) override;
    void EraseAll() override { values_.clear(); }

    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
