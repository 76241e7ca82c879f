/*
 * Checks that the language buttons act according to the scene they are in. Open loads a scene,
 * builds the panel with its two buttons and runs a frame so that SelectLanguageManager starts; the
 * tests then raise the clicks and look at sprites, settings and the active scene. In the loading
 * scene a press only stores the choice, while in the game scene a different language leads back to
 * the loading scene.
 */
#include "engine/core/Action.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneSystem.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/localization/SelectLanguageManager.h"
#include "tests/game/localization/LocalizationFixture.h"

#include <string>

namespace game::test {
namespace {

using Language = LocalizationManager::LocalizedLanguage;

// The two buttons in the loading scene or the game scene, with Farsi stored.
class SelectLanguageManagerTest : public LocalizationTest {
protected:
    SelectLanguageManagerTest() {
        runtime_.scenes().Register(0, "Loading", [](engine::Scene& scene) { scene.CreateObject("Loading"); });
        runtime_.scenes().Register(1, "MainGame", [](engine::Scene& scene) { scene.CreateObject("Table"); });
        engine::Settings::SetString(LocalizationManager::kLanguageKey, "Farsi");
        // Kept across loads, because Open changes the scene before the buttons need the manager.
        engine::DontDestroyOnLoad(MakeManager().gameObject());
    }

    void Open(const char* scene) {
        engine::SceneManager::LoadScene(scene);
        // Finishes the load first, so that the panel is made in the new scene. The frame at the
        // end starts the component, and by then its sprites and button references must be filled
        // in.
        Frame();
        engine::GameObject& panel = engine::GameObject::Create("Languages");
        buttons_ = &panel.AddComponent<SelectLanguageManager>();
        buttons_->SelectedLanguageSprite = "ui/selected";
        buttons_->NotSelectedLanguageSprite = "ui/not_selected";
        MakeButton(panel, "English", buttons_->SelectButton_English, buttons_->ButtonImage_English);
        MakeButton(panel, "Farsi", buttons_->SelectButton_Farsi, buttons_->ButtonImage_Farsi);
        Frame();
    }

    void MakeButton(engine::GameObject& panel, const char* name, engine::Ref<engine::Button>& button,
                    engine::Ref<engine::Image>& image) {
        engine::GameObject& object = engine::GameObject::Create(name, &panel);
        object.AddComponent<engine::RectTransform>();
        image = engine::Ref<engine::Image>(&object.AddComponent<engine::Image>());
        button = engine::Ref<engine::Button>(&object.AddComponent<engine::Button>());
        // Stands for a response the button already had. The count staying at 0 shows that the
        // component replaced it instead of adding to it.
        button->onClick().Add(engine::Action<>::Of([this] { ++authoredClicks_; }));
    }

    std::string ActiveScene() const { return engine::SceneManager::GetActiveScene()->name(); }

    SelectLanguageManager* buttons_ = nullptr;
    int authoredClicks_ = 0;
};

TEST_F(SelectLanguageManagerTest, InTheLoadingSceneAPressOnlyChoosesTheLanguage) {
    Open("Loading");
    EXPECT_EQ(buttons_->ButtonImage_English->sprite(), "ui/not_selected");
    // Farsi is stored, yet it is not marked as selected in this scene.
    EXPECT_EQ(buttons_->ButtonImage_Farsi->sprite(), "ui/not_selected") << "nothing is chosen yet on a first run";

    buttons_->SelectButton_English->onClick().Raise();
    Frame();
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), Language::English);
    EXPECT_EQ(engine::Settings::GetString(LocalizationManager::kLanguageKey), "English");
    EXPECT_EQ(authoredClicks_, 0) << "the button's earlier responses were replaced";
}

TEST_F(SelectLanguageManagerTest, ElsewhereItShowsTheLanguageAndAPressChangesIt) {
    Open("MainGame");
    EXPECT_EQ(buttons_->ButtonImage_English->sprite(), "ui/not_selected");
    EXPECT_EQ(buttons_->ButtonImage_Farsi->sprite(), "ui/selected");

    // The current language is pressed first, while the game scene is still there to be kept. The
    // English press below ends that scene and the panel with it, so nothing reads buttons_
    // afterwards.
    buttons_->SelectButton_Farsi->onClick().Raise();
    Frame();
    EXPECT_EQ(ActiveScene(), "MainGame") << "the current language restarts nothing";

    buttons_->SelectButton_English->onClick().Raise();
    Frame();
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), Language::English);
    EXPECT_EQ(ActiveScene(), "Loading");
    EXPECT_EQ(authoredClicks_, 0);
}

}  // namespace
}  // namespace game::test
