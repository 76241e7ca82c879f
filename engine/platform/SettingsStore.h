#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// A durable key-value store of 32-bit ints, 32-bit floats and UTF-8 strings.
//
// A key holds one value of one type: writing a key again with another type replaces the
// value and its type, and reading a key as a type it does not hold gives the default (an
// int stored under "Coins" is not a string, nor a float). That keeps a stored value from
// being silently reinterpreted after a change of its writer.
//
// Values that belong together (the coins and the prizes of one table) are written as one
// batch: a store keeps either every write of a batch or none of them, even across a crash.
//
// The typed operations are written once here; each store only keeps whole values.
class SettingsStore {
public:
    using Value = std::variant<std::int32_t, float, std::string>;

    // Writes to apply together, in order; a key written twice keeps its last value.
    class Batch {
    public:
        Batch& SetInt(std::string_view key, std::int32_t value) { return Add(key, Value(value)); }
        Batch& SetFloat(std::string_view key, float value) { return Add(key, Value(value)); }
        Batch& SetString(std::string_view key, std::string value) {
            return Add(key, Value(std::in_place_type<std::string>, std::move(value)));
        }
        const std::vector<std::pair<std::string, Value>>& writes() const { return writes_; }

    private:
        Batch& Add(std::string_view key, Value value) {
            writes_.emplace_back(std::string(key), std::move(value));
            return *this;
        }

        std::vector<std::pair<std::string, Value>> writes_;
    };

    virtual ~SettingsStore() = default;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    void SetInt(std::string_view key, std::int32_t value) { Store(key, Value(value)); }
    void SetFloat(std::string_view key, float value) { Store(key, Value(value)); }
    void SetString(std::string_view key, std::string_view value) { Store(key, Value(std::string(value))); }
    bool HasKey(std::string_view key) const { return Load(key).has_value(); }
    // The int the key holds; none when it is absent or holds another type.
    std::optional<std::int32_t> FindInt(std::string_view key) const;
    void DeleteKey(std::string_view key) { Erase(key); }
    void DeleteAll() { EraseAll(); }
    void Write(const Batch& batch) { StoreAll(batch); }
    // Flushes pending writes; nothing to do for a store whose every write is durable.
    virtual void Save() {}

private:
    virtual std::optional<Value> Load(std::string_view key) const = 0;
    virtual void Store(std::string_view key, const Value& value) = 0;
    // All of the batch or, when it cannot be written whole, none of it.
    virtual void StoreAll(const Batch& batch) = 0;
    virtual void Erase(std::string_view key) = 0;
    virtual void EraseAll() = 0;
};

}  // namespace engine
