#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticRegistry.h"
#include "game/foundation/BoolVariable.h"
#include "game/localization/CSVLoader.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class RtlText;
}

namespace game {

// The chosen language and the key-to-text tables of both languages, read once per runtime
// from the text resource "Localization/Localization" on first use. One manager lives on the
// persistent Services object; the tables and the current language are statics, so a text
// can be looked up before (or without) it.
//
// The interface below is final; the ui code may build against it.
class LocalizationManager final : public engine::ComponentOf<LocalizationManager> {
public:
    // Per-language lists elsewhere (Localize's sprites, clips, ...) are indexed by these.
    enum class LocalizedLanguage { English = 0, Farsi = 1 };
    // Indexes the material presets.
    enum class Outline { NoOutline = 0, Black = 1 };
    using Table = CSVLoader::Table;

    static constexpr int kLanguageCount = 2;
    // The stored setting: "English" or "Farsi".
    static constexpr const char* kLanguageKey = "Language";
    static constexpr const char* kResource = "Localization/Localization";

    // Font names given to labels (the label's renderer picks its face from the script).
    std::string EnglishFontAsset;
    std::string FarsiFontAsset;
    // Per Outline. Labels here have no materials: the names are kept for the renderer to
    // come and have no effect yet (said once in the log when set).
    std::vector<std::string> EnglishMaterialPresets;
    std::vector<std::string> FarsiMaterialPresets;
    // Cleared before a language change restarts the game, so the new game does not start
    // paused by the settings panel that asked for the change.
    engine::Ref<BoolVariable> _gamePlayPause;

    // The manager that became the single instance, or null.
    static LocalizationManager* Instance() { return _instance->Get(); }

    // Loads and splits the resource and builds both tables; once per runtime, later calls do
    // nothing. A missing resource or a header without both language columns is logged and
    // leaves the tables empty: every lookup then gives the key itself.
    static void Init();
    // The key's text in `language` (loading the tables on first use); empty when the key is
    // absent, the key itself when the tables could not be built.
    static std::string GetLocalizedValue(std::string_view key, LocalizedLanguage language);
    static LocalizedLanguage GetCurrentLanguage() { return *CurrentLanguage; }
    // Init ran (whatever it found).
    static bool IsInit() { return *_isInit; }
    // Init found both language columns.
    static bool HasTables() { return *_hasTables; }
    static std::size_t KeyCount(LocalizedLanguage language);

    // "English" or "Farsi".
    static std::string_view LanguageName(LocalizedLanguage language);
    // Exactly "English" or "Farsi" (case matters); anything else is nothing.
    static std::optional<LocalizedLanguage> LanguageFromName(std::string_view name);

    // The first-run choice: sets and stores the language. A text that names no language is
    // logged and neither set nor stored.
    void SelectLanguageInLoading(std::string_view language);
    // The choice from the settings: a different language is stored and set, and the game
    // restarts so every element is localized afresh; the current one (or a text that names
    // no language, logged) does nothing.
    void ChangeLanguage(std::string_view language);
    // Gives `label` the language's font (and would give it material preset `textTypeIndex`).
    void SetFontAndMaterial(LocalizedLanguage language, int textTypeIndex, engine::RtlText& label) const;

    // Becomes the instance if there is none (and keeps its object across scene loads), and
    // decides the language from the stored setting: "English" gives English, anything else
    // (absent included) Farsi. Deciding here rather than in Start means every element's Start
    // sees the stored language, whatever order the starts run in.
    void Awake() override;
    void OnDestroy() override;

private:
    static void RestartTheGame(BoolVariable* gamePlayPause);
    void SetCurrentLanguage(LocalizedLanguage language);

    static engine::RegisteredStatic<engine::Ref<LocalizationManager>> _instance;
    static engine::RegisteredStatic<Table> LocalizedEnglishTexts;
    static engine::RegisteredStatic<Table> LocalizedFarsiTexts;
    static engine::RegisteredStatic<LocalizedLanguage> CurrentLanguage;
    static engine::RegisteredStatic<bool> _isInit;
    static engine::RegisteredStatic<bool> _hasTables;
};

}  // namespace game
