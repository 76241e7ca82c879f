/*
 * Passes each settings call to the store of the current runtime's SettingsModule. Every method
 * first asks the local Store helper for it; without one, reads fall back to the default, none or
 * false, and writes are dropped. No store is remembered between calls, so a change of runtime
 * takes effect at the next call.
 */
#include "engine/platform/Settings.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/SettingsModule.h"

namespace engine {
namespace {
// The operation and key serve only the log line: GetInt with "Coins" is logged as GetInt("Coins"),
// DeleteAll without a key as DeleteAll(). The module owns the returned store, so callers use the
// pointer at once and do not keep it.
SettingsStore* Store(std::string_view operation, std::string_view key = {}) {
    Runtime* runtime = Runtime::TryCurrent();
    SettingsModule* module = runtime ? runtime->FindModule<SettingsModule>() : nullptr;
    if (module) return &module->store();
    Log::Error("Settings: no settings store is installed; {}({}) ignored", operation,
               key.empty() ? std::string() : fmt::format("\"{}\"", key));
    return nullptr;
}
}  // namespace

std::int32_t Settings::GetInt(std::string_view key, std::int32_t defaultValue) {
    SettingsStore* store = Store("GetInt", key);
    return store ? store->GetInt(key, defaultValue) : defaultValue;
}

std::optional<std::int32_t> Settings::FindInt(std::string_view key) {
    SettingsStore* store = Store("FindInt", key);
    return store ? store->FindInt(key) : std::nullopt;
}

void Settings::SetInt(std::string_view key, std::int32_t value) {
    if (SettingsStore* store = Store("SetInt", key)) store->SetInt(key, value);
}

float Settings::GetFloat(std::string_view key, float defaultValue) {
    SettingsStore* store = Store("GetFloat", key);
    return store ? store->GetFloat(key, defaultValue) : defaultValue;
}

void Settings::SetFloat(std::string_view key, float value) {
    if (SettingsStore* store = Store("SetFloat", key)) store->SetFloat(key, value);
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) {
    SettingsStore* store = Store("GetString", key);
    // The default is copied into a new string, so the result does not depend on the caller's view
    // staying alive.
    return store ? store->GetString(key, defaultValue) : std::string(defaultValue);
}

void Settings::SetString(std::string_view key, std::string_view value) {
    if (SettingsStore* store = Store("SetString", key)) store->SetString(key, value);
}

bool Settings::HasKey(std::string_view key) {
    SettingsStore* store = Store("HasKey", key);
    // A missing store looks the same as an absent key to the caller; only the log tells them
    // apart.
    return store && store->HasKey(key);
}

void Settings::DeleteKey(std::string_view key) {
    if (SettingsStore* store = Store("DeleteKey", key)) store->DeleteKey(key);
}

void Settings::DeleteAll() {
    if (SettingsStore* store = Store("DeleteAll")) store->DeleteAll();
}

void Settings::Write(const SettingsStore::Batch& batch) {
    // The batch goes over in one call, since separate sets would lose its all-or-nothing promise.
    if (SettingsStore* store = Store("Write")) store->Write(batch);
}

void Settings::Save() {
    if (SettingsStore* store = Store("Save")) store->Save();
}

}  // namespace engine
