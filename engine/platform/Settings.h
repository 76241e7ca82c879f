#pragma once

#include "engine/platform/SettingsStore.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Static façade over the current runtime's settings store (its SettingsModule). With no
// store installed every call logs an error; getters then give the default.
class Settings {
public:
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    // The int the key holds; none when it is absent or holds another type.
    static std::optional<std::int32_t> FindInt(std::string_view key);
    static void SetInt(std::string_view key, std::int32_t value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Every write of the batch or, when it cannot be written whole, none of them.
    static void Write(const SettingsStore::Batch& batch);
    static void Save();
};

}  // namespace engine
