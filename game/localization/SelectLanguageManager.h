#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/localization/LocalizationManager.h"

#include <string>
#include <string_view>

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

// The pair of language buttons, in the first-run language popup and in the settings. In the
// loading scene a press only chooses the language; elsewhere it changes it, which restarts
// the game.
class SelectLanguageManager final : public engine::ComponentOf<SelectLanguageManager> {
public:
    static constexpr const char* kLoadingScene = "Loading";

    engine::Ref<engine::Button> SelectButton_English;
    engine::Ref<engine::Image> ButtonImage_English;
    engine::Ref<engine::Button> SelectButton_Farsi;
    engine::Ref<engine::Image> ButtonImage_Farsi;
    std::string SelectedLanguageSprite;
    std::string NotSelectedLanguageSprite;

    void RemapReferences(const engine::CloneMap& map) override;
    // Shows which language is chosen (not in the loading scene, where none is yet) and gives
    // each button its one response.
    void Start() override;

private:
    static bool InLoadingScene();
    void Wire(engine::Button* button, LocalizationManager::LocalizedLanguage language);
    void Select(std::string_view language) const;
};

}  // namespace game
