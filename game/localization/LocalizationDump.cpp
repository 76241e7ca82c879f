/*
 * Adds a "localization" section to the state dump, built from the manager's static state, so it
 * needs no manager instance.
 */
#include "game/localization/LocalizationDump.h"

#include "game/foundation/DumpSections.h"
#include "game/localization/LocalizationManager.h"

namespace game {

void LocalizationDump::Register(DumpSections& sections) {
    // The callback captures nothing and reads the statics when it runs, so it reports the state of
    // that moment.
    sections.Add("localization", [] {
        using Language = LocalizationManager::LocalizedLanguage;
        nlohmann::ordered_json section;
        section["language"] = LocalizationManager::LanguageName(LocalizationManager::GetCurrentLanguage());
        section["loaded"] = LocalizationManager::HasTables();
        for (const Language language : {Language::English, Language::Farsi}) {
            // The header row is counted as well: a header and two complete rows with distinct keys
            // give 3.
            section["keys"][std::string(LocalizationManager::LanguageName(language))] =
                LocalizationManager::KeyCount(language);
        }
        return section;
    });
}

}  // namespace game
