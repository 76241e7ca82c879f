/*
 * Runs the two language buttons. Start marks the current language's image and gives each button a
 * response that calls Select with that language's name. Select asks for the localization manager
 * and the active scene at the moment of the press, and so decides between choosing the language
 * and changing it.
 */
#include "game/localization/SelectLanguageManager.h"

#include "engine/core/Action.h"
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/localization/LocalizationManager.h"

namespace game {

// A reference field added to the class needs its own line here; the sprite names are plain strings
// and need none.
void SelectLanguageManager::RemapReferences(const engine::CloneMap& map) {
    SelectButton_English = map.Remap(SelectButton_English);
    ButtonImage_English = map.Remap(ButtonImage_English);
    SelectButton_Farsi = map.Remap(SelectButton_Farsi);
    ButtonImage_Farsi = map.Remap(ButtonImage_Farsi);
}

void SelectLanguageManager::Start() {
    // Both images first get the unselected sprite, so the one marked below is the only one that
    // stands out. A missing image is skipped.
    for (engine::Image* image : {ButtonImage_English.Get(), ButtonImage_Farsi.Get()}) {
        if (image) image->SetSprite(NotSelectedLanguageSprite);
    }
    if (!InLoadingScene()) {
        const bool farsi = LocalizationManager::GetCurrentLanguage() == LocalizationManager::LocalizedLanguage::Farsi;
        if (engine::Image* chosen = farsi ? ButtonImage_Farsi.Get() : ButtonImage_English.Get()) {
            chosen->SetSprite(SelectedLanguageSprite);
        }
    }
    Wire(SelectButton_English.Get(), LocalizationManager::LocalizedLanguage::English);
    Wire(SelectButton_Farsi.Get(), LocalizationManager::LocalizedLanguage::Farsi);
}

bool SelectLanguageManager::InLoadingScene() {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    // With no active scene the answer is false, so a press then takes the ChangeLanguage path.
    return scene && scene->name() == kLoadingScene;
}

// The button's responses become this one (any response set before is dropped).
void SelectLanguageManager::Wire(engine::Button* button, LocalizationManager::LocalizedLanguage language) {
    // The response below keeps this view, not a copy of the text, so the name's characters must
    // live as long as the response does.
    const std::string_view name = LocalizationManager::LanguageName(language);
    if (!button) {
        engine::Log::Error("SelectLanguageManager '{}': no {} button", gameObject().name(), name);
        return;
    }
    button->onClick().Clear();
    button->onClick().Add(engine::Action<>::Keyed(static_cast<const engine::Object*>(this),
                                                  static_cast<std::uintptr_t>(language),
                                                  [this, name] { Select(name); }));
}

void SelectLanguageManager::Select(std::string_view language) const {
    LocalizationManager* manager = LocalizationManager::Instance();
    if (!manager) {
        engine::Log::Error("SelectLanguageManager '{}': no localization manager to choose {}", gameObject().name(),
                           language);
        return;
    }
    if (InLoadingScene()) {
        manager->SelectLanguageInLoading(language);
    } else {
        manager->ChangeLanguage(language);
    }
}

}  // namespace game
