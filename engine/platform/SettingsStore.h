#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// A durable key-value store of 32-bit ints, 32-bit floats and UTF-8 strings.
//
// A key holds one value of one type: writing a key again with another type replaces the
// value and its type, and reading a key as a type it does not hold gives the default (an
// int stored under "Coins" is not a string, nor a float). That keeps a stored value from
// being silently reinterpreted after a change of its writer.
//
// The typed operations are written once here; each store only keeps whole values.
class SettingsStore {
public:
    using Value = std::variant<std::int32_t, float, std::string>;

    virtual ~SettingsStore() = default;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    void SetInt(std::string_view key, std::int32_t value) { Store(key, Value(value)); }
    void SetFloat(std::string_view key, float value) { Store(key, Value(value)); }
    void SetString(std::string_view key, std::string_view value) { Store(key, Value(std::string(value))); }
    bool HasKey(std::string_view key) const { return Load(key).has_value(); }
    void DeleteKey(std::string_view key) { Erase(key); }
    void DeleteAll() { EraseAll(); }
    // Flushes pending writes; nothing to do for a store whose every write is durable.
    virtual void Save() {}

private:
    virtual std::optional<Value> Load(std::string_view key) const = 0;
    virtual void Store(std::string_view key, const Value& value) = 0;
    virtual void Erase(std::string_view key) = 0;
    virtual void EraseAll() = 0;
};

}  // namespace engine
