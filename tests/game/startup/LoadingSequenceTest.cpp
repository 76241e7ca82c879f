#include "StartupSession.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Settings.h"
#include "engine/ui/UiTestDriver.h"
#include "game/foundation/AssetRegistry.h"
#include "game/foundation/GameEvent.h"
#include "game/startup/LoadingComponent.h"
#include "game/startup/MainLoadingManager.h"
#include "game/startup/PlayerAccountManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::test {
namespace {

std::string Step(const StartupSession& game) { return game.Dump()["startup"]["step"].get<std::string>(); }

// What the bar shows, frame by frame, while the game scene loads.
std::vector<float> BarDuringTheSceneLoad(StartupSession& game) {
    game.Start();
    std::vector<float> shown;
    game.RunUntil(
        [&] {
            if (Step(game) == "GameScene") shown.push_back(MainLoadingManager::ShownPercentage());
            return game.session().Playing();
        },
        30.0);
    return shown;
}

// The order in which the start-up's two channels were heard.
struct ChannelOrder {
    std::vector<std::string> heard;

    explicit ChannelOrder(GameSession& session) {
        auto* assets = session.runtime().FindModule<AssetRegistry>();
        for (const char* name : {"OnCreatePools", "LoadingEnded"}) {
            assets->Get<GameEvent>(name)->RegisterFunction(
                engine::Action<>::Keyed(this, reinterpret_cast<std::uintptr_t>(name), [this, name] { heard.push_back(name); }));
        }
    }
};

TEST(LoadingSequenceTest, AFirstStartGoesFromTheLoadingSceneToAPlayingTable) {
    StartupSession game;
    ChannelOrder channels(game.session());
    game.Start();
    EXPECT_EQ(game.Dump()["scenes"], nlohmann::json::array({"Loading"}));
    EXPECT_TRUE(MainLoadingManager::Loading());

    ASSERT_TRUE(game.RunUntilPlaying());
    EXPECT_EQ(channels.heard, (std::vector<std::string>{"OnCreatePools", "LoadingEnded"}));
    EXPECT_GT(game.Dump()["table"]["active"]["total"].get<int>(), 0);
    EXPECT_EQ(PlayerAccountManager::GetPlayerAccountLoginStatus(), AccountStatus::Guest);
    EXPECT_EQ(engine::Settings::GetString("Language"), "English") << "Google Play chooses English without asking";
    EXPECT_EQ(engine::Settings::GetInt(MainLoadingManager::kGoogleServicesFirstTimeKey), 1);

    // The fade ends by unloading the loading scene.
    ASSERT_TRUE(game.RunUntil([&game] { return Step(game) == "Done"; }, 5.0));
    game.Run(0.2);
    const auto dump = game.Dump();
    EXPECT_EQ(dump["scenes"], nlohmann::json::array({"MainGame"}));
    EXPECT_EQ(dump["activeScene"], "MainGame");
    EXPECT_EQ(dump["startup"]["requiredVersion"], "0.0.1");
    EXPECT_EQ(dump["clock"]["source"], "device");
}

// The bar while the game scene loads adds the scene's progress to what the components gave:
// with the clock's 100 % it shows 100 throughout.
TEST(LoadingSequenceTest, TheBarShowsTheComponentsShareThenTheSceneLoad) {
    StartupSession game;
    engine::Settings::SetString("Language", "English");
    const std::vector<float> shown = BarDuringTheSceneLoad(game);
    ASSERT_FALSE(shown.empty());
    for (float percentage : shown) EXPECT_FLOAT_EQ(percentage, 100.0f);
}

// After the language reload the clock has loaded already: the component wait is skipped, the
// components add nothing and the bar follows the scene load alone.
TEST(LoadingSequenceTest, AfterTheLanguageReloadTheBarFollowsTheSceneLoadAlone) {
    StartupSession game;
    const std::vector<float> shown = BarDuringTheSceneLoad(game);
    ASSERT_FALSE(shown.empty());
    EXPECT_LT(shown.front(), 100.0f);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
}

class LoadableComponentsTest : public ::testing::Test {
protected:
    LoadableComponentsTest() {
        engine::GameObject& object = engine::GameObject::Create("Manager");
        object.SetActive(false);
        manager_ = &object.AddComponent<MainLoadingManager>();
        first_ = &engine::GameObject::Create("First").AddComponent<LoadingComponent>();
        second_ = &engine::GameObject::Create("Second").AddComponent<LoadingComponent>();
        manager_->_loadableComponents = {{engine::Ref<LoadingComponent>(*first_), 60, false},
                                         {engine::Ref<LoadingComponent>(*second_), 40, false},
                                         {engine::Ref<LoadingComponent>(), 30, false}};
        object.SetActive(true);
    }

    StartupSession game_;
    MainLoadingManager* manager_ = nullptr;
    LoadingComponent* first_ = nullptr;
    LoadingComponent* second_ = nullptr;
};

// An entry without a component never holds the start-up and adds nothing to the bar.
TEST_F(LoadableComponentsTest, SixtyThenFortyPercentAndAMissingComponentThatNeverHolds) {
    first_->OnLoadedInvoke();
    manager_->HandleLoadableComponents();
    EXPECT_EQ(manager_->LoadableComponentsPercentage(), 60);
    EXPECT_FLOAT_EQ(MainLoadingManager::ShownPercentage(), 60.0f);
    EXPECT_FALSE(manager_->LoadableComponentsLoaded());

    second_->OnLoadedInvoke();
    manager_->HandleLoadableComponents();
    EXPECT_EQ(manager_->LoadableComponentsPercentage(), 100);
    EXPECT_TRUE(manager_->LoadableComponentsLoaded());
}

TEST(LoadingSequenceTest, AnInstalledVersionOlderThanTheRequiredOneNeverGetsPast) {
    StartupSession game;
    engine::Settings::SetString("Language", "English");
    game.analytics().values["RequierdVer"] = "99.0";
    game.Start();
    ASSERT_TRUE(game.RunUntil([&game] { return Step(game) == "VersionCheck"; }, 10.0));
    game.Run(2.0);
    const auto dialogue = game.Dump()["ui"]["dialogue"];
    ASSERT_TRUE(dialogue.is_object());
    EXPECT_EQ(dialogue["message_key"], "dialog_popup_version_is_old");
    EXPECT_TRUE(engine::UiTestDriver::Click("Popups/Dialogue/Panel/Buttons/Confirm"));
    game.Run(6.0);
    EXPECT_TRUE(game.LogContains("opening the store page https://play.google.com/"));
    EXPECT_EQ(Step(game), "VersionCheck");
    EXPECT_TRUE(MainLoadingManager::Loading());
}

// The remote configuration may never be readable (no analytics service reached): the wait
// for the required version ends, says so, and the start-up goes on without the check.
TEST(LoadingSequenceTest, ARequiredVersionThatNeverComesIsWaitedForTenSecondsThenSkipped) {
    StartupSession game;
    engine::Settings::SetString("Language", "English");
    game.analytics().ready = false;
    game.Start();
    game.Run(9.0);
    EXPECT_EQ(Step(game), "RequiredVersion");
    ASSERT_TRUE(game.RunUntilPlaying(10.0));
    EXPECT_TRUE(game.LogContains("no required version from the remote configuration after 10 s"));
    EXPECT_TRUE(game.Dump()["startup"]["requiredVersion"].is_null());
}

// With nobody to answer for the player the sign-in panel stays until a button is pressed;
// the Google button with the network lost brings the login-failed dialogue and leaves the
// panel up.
TEST(LoadingSequenceTest, TheGoogleButtonWithTheNetworkLostShowsLoginFailedAndKeepsThePanel) {
    GameConfig config = StartupSession::Config();
    config.accountAnswer = AccountStatus::None;
    StartupSession game(config);
    engine::Settings::SetString("Language", "English");
    game.gameServices().signInWorks = false;
    game.Start();
    ASSERT_TRUE(game.RunUntil([&game] { return game.manager() && game.manager()->LoginPanelShown(); }, 5.0));
    game.Run(1.0);
    ASSERT_TRUE(engine::UiTestDriver::Click("Loading/LoginPanel/Google"));
    game.Run(1.5);
    const auto dump = game.Dump();
    ASSERT_TRUE(dump["ui"]["dialogue"].is_object());
    EXPECT_EQ(dump["ui"]["dialogue"]["message_key"], "dialog_popup_login_failed");
    EXPECT_EQ(dump["startup"]["step"], "Account");
    EXPECT_TRUE(game.manager()->LoginPanelShown());
    EXPECT_EQ(PlayerAccountManager::GetPlayerAccountLoginStatus(), AccountStatus::None);

    // The player may then choose to play as a guest.
    ASSERT_TRUE(engine::UiTestDriver::Click("Popups/Dialogue/Panel/Buttons/Confirm"));
    game.Run(1.0);
    ASSERT_TRUE(engine::UiTestDriver::Click("Loading/LoginPanel/Guest"));
    EXPECT_TRUE(game.RunUntilPlaying());
}

TEST(LoadingSequenceTest, AGoogleSignInThatWorksStoresTheAccountAndGoesOn) {
    GameConfig config = StartupSession::Config();
    config.accountAnswer = AccountStatus::Google;
    StartupSession game(config);
    engine::Settings::SetString("Language", "English");
    game.Start();
    ASSERT_TRUE(game.RunUntilPlaying());
    EXPECT_EQ(PlayerAccountManager::GetPlayerAccountLoginStatus(), AccountStatus::Google);
    EXPECT_TRUE(game.LogContains("GooglePlayServices Logged Successfully"));
}

}  // namespace
}  // namespace game::test
