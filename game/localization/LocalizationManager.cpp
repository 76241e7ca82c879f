/*
 * Keeps the current language and both text tables in statics and changes the language on request.
 * The first lookup runs Init, which fills both tables or neither. Awake claims the single instance
 * and takes the language from the stored setting; SetCurrentLanguage later writes setting and
 * static together. ChangeLanguage also restarts the game, while SelectLanguageInLoading does not.
 */
#include "game/localization/LocalizationManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/platform/Settings.h"
#include "engine/ui/RtlText.h"
#include "game/services/ServiceCalls.h"

#include <algorithm>

namespace game {
namespace {

// A list of empty names counts as no presets, so it does not cause the log line in Awake.
bool AnyNamed(const std::vector<std::string>& names) {
    return std::any_of(names.begin(), names.end(), [](const std::string& name) { return !name.empty(); });
}
}  // namespace

engine::RegisteredStatic<engine::Ref<LocalizationManager>> LocalizationManager::_instance;
engine::RegisteredStatic<LocalizationManager::Table> LocalizationManager::LocalizedEnglishTexts;
engine::RegisteredStatic<LocalizationManager::Table> LocalizationManager::LocalizedFarsiTexts;
engine::RegisteredStatic<LocalizationManager::LocalizedLanguage> LocalizationManager::CurrentLanguage{
    LocalizedLanguage::English};
engine::RegisteredStatic<bool> LocalizationManager::_isInit{false};
engine::RegisteredStatic<bool> LocalizationManager::_hasTables{false};

void LocalizationManager::Init() {
    // The flag is set before the load, so a failed load is neither retried nor logged again by
    // each later lookup.
    if (*_isInit) return;
    *_isInit = true;
    CSVLoader csvLoader;
    if (!csvLoader.LoadCSV(kResource)) {
        engine::Log::Error("Localization: without {} every text shows its key", kResource);
        return;
    }
    const std::optional<std::size_t> english = csvLoader.LanguageColumn("english");
    const std::optional<std::size_t> farsi = csvLoader.LanguageColumn("farsi");
    // Both columns are required before either table is filled, so one language never works while
    // the other shows keys.
    if (!english || !farsi) {
        // Names one missing column; when both are missing it names "english".
        engine::Log::Error("Localization: the header of {} has no {} column; every text shows its key", kResource,
                           english ? "\"farsi\"" : "\"english\"");
        return;
    }
    *LocalizedEnglishTexts = csvLoader.GetDictionaryValues(*english);
    *LocalizedFarsiTexts = csvLoader.GetDictionaryValues(*farsi);
    *_hasTables = true;
}

std::string LocalizationManager::GetLocalizedValue(std::string_view key, LocalizedLanguage language) {
    Init();
    // Without tables the key is shown, but with tables an unknown key gives an empty text.
    if (!*_hasTables) return std::string(key);
    const Table& table = language == LocalizedLanguage::Farsi ? *LocalizedFarsiTexts : *LocalizedEnglishTexts;
    // The table's std::less<> comparator lets find take the string_view without building a string.
    const auto entry = table.find(key);
    return entry == table.end() ? std::string() : entry->second;
}

std::size_t LocalizationManager::KeyCount(LocalizedLanguage language) {
    // Does not call Init, so the count is 0 until something has loaded the tables.
    return language == LocalizedLanguage::Farsi ? LocalizedFarsiTexts->size() : LocalizedEnglishTexts->size();
}

std::string_view LocalizationManager::LanguageName(LocalizedLanguage language) {
    return language == LocalizedLanguage::Farsi ? "Farsi" : "English";
}

std::optional<LocalizationManager::LocalizedLanguage> LocalizationManager::LanguageFromName(std::string_view name) {
    if (name == "English") return LocalizedLanguage::English;
    if (name == "Farsi") return LocalizedLanguage::Farsi;
    return std::nullopt;
}

void LocalizationManager::Awake() {
    // A duplicate leaves before it can replace the instance, make its object persistent or set the
    // language again.
    if (Instance()) {
        engine::Log::Warning("Localization: a second manager on '{}' is removed; '{}' holds the language",
                             gameObject().name(), Instance()->gameObject().name());
        engine::Destroy(*this);
        return;
    }
    *_instance = engine::Ref<LocalizationManager>(*this);
    engine::DontDestroyOnLoad(gameObject());
    // Only the exact text "English" selects English, so a stored "english" gives Farsi.
    const bool english = engine::Settings::GetString(kLanguageKey) == LanguageName(LocalizedLanguage::English);
    *CurrentLanguage = english ? LocalizedLanguage::English : LocalizedLanguage::Farsi;
    if (AnyNamed(EnglishMaterialPresets) || AnyNamed(FarsiMaterialPresets)) {
        engine::Log::Info("Localization: labels have no materials here; the material presets have no effect");
    }
}

void LocalizationManager::OnDestroy() {
    // A removed duplicate also gets here; without the check it would clear the reference to the
    // manager that is still in use.
    if (Instance() == this) *_instance = nullptr;
}

void LocalizationManager::SelectLanguageInLoading(std::string_view language) {
    const std::optional<LocalizedLanguage> chosen = LanguageFromName(language);
    // The language is checked before anything is written, so a bad name cannot reach the stored
    // setting.
    if (!chosen) {
        engine::Log::Error("Localization: \"{}\" is not a language (English, Farsi); the choice is ignored", language);
        return;
    }
    SetCurrentLanguage(*chosen);
}

void LocalizationManager::ChangeLanguage(std::string_view language) {
    const std::optional<LocalizedLanguage> chosen = LanguageFromName(language);
    if (!chosen) {
        engine::Log::Error("Localization: \"{}\" is not a language (English, Farsi); the language stays {}", language,
                           LanguageName(*CurrentLanguage));
        return;
    }
    // Choosing the current language again stops here, before the setting is written or the game
    // restarted.
    if (*chosen == *CurrentLanguage) return;
    // Must come before the restart, so that whatever starts afresh already finds the new language
    // in the static and in the setting.
    SetCurrentLanguage(*chosen);
    // Passes the raw pointer, which may be null; RestartTheGame warns about that and goes on.
    RestartTheGame(_gamePlayPause.Get());
}

void LocalizationManager::SetCurrentLanguage(LocalizedLanguage language) {
    // The one place that writes the setting, paired with the static so that the two agree.
    engine::Settings::SetString(kLanguageKey, LanguageName(language));
    *CurrentLanguage = language;
}

void LocalizationManager::SetFontAndMaterial(LocalizedLanguage language, int textTypeIndex,
                                             engine::RtlText& label) const {
    const bool farsi = language == LocalizedLanguage::Farsi;
    const std::string& font = farsi ? FarsiFontAsset : EnglishFontAsset;
    // An empty font name leaves the label with the font it already has.
    if (!font.empty()) label.SetFont(font);
    const std::vector<std::string>& presets = farsi ? FarsiMaterialPresets : EnglishMaterialPresets;
    // With two presets, indexes 0 and 1 pass and -1 or 2 draws the warning. An empty list accepts
    // any index, and the font set above stays in either case.
    if (!presets.empty() && (textTypeIndex < 0 || textTypeIndex >= static_cast<int>(presets.size()))) {
        engine::Log::Warning("Localization: '{}' asks for material preset {} of {} ({} presets)",
                             label.gameObject().name(), textTypeIndex, LanguageName(language), presets.size());
    }
}

// What the game manager's restart does (the game manager sits above this library): save the
// table and the player now, lift the gameplay pause, and start again from the loading scene.
void LocalizationManager::RestartTheGame(BoolVariable* gamePlayPause) {
    // A missing pause variable is only a warning; the restart still goes ahead with null.
    if (!gamePlayPause) engine::Log::Warning("Localization: no gameplay pause to clear before the restart");
    ServiceCalls::RestartTheGame(gamePlayPause);
}

}  // namespace game
