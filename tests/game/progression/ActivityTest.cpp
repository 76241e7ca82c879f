#include "../ui/InterfaceScene.h"
#include "OfferFakes.h"
#include "ProgressionFakes.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "game/foundation/GameEvent.h"
#include "game/progression/IdleAdManager.h"
#include "game/progression/PlayerActivityManager.h"

#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include <functional>
#include <string>

namespace game::test {
namespace {

// A shorter idle time than the game's, so that a test sees it pass.
constexpr int kIdleSeconds = 2;

class ActivityTest : public ::testing::Test {
protected:
    ActivityTest() { ads = &engine::GameObject::Create("Ads").AddComponent<ScriptedAds>(ScriptedAds::Ending::KeepsPlaying); }

    PlayerActivityManager& activity() const { return *engine::FindObjectOfType<PlayerActivityManager>(); }
    IdleAdManager& idle() const { return *engine::FindObjectOfType<IdleAdManager>(); }
    BoolVariable& flag(const char* name) { return *scene.table().assets().Get<BoolVariable>(name); }

    InterfaceScene scene{true};
    ScriptedAds* ads = nullptr;
};

// Players hate forced ads: the game's data leaves the idle ad off, however long the player
// leaves the table alone.
TEST_F(ActivityTest, TheIdleAdIsOffByDefault) {
    EXPECT_FALSE(idle()._idleAdEnabled);
    idle()._timerCapForIdleAd = kIdleSeconds;
    scene.table().Run(3.0 * kIdleSeconds);
    EXPECT_EQ(ads->idleAds, 0);
    EXPECT_EQ(idle().IdleTimer(), 0.0f);
}

// Switched on, it asks the ads service for its idle ad once the time has passed without a
// touch, then both timers start again; a touch starts the idle time again.
TEST_F(ActivityTest, SwitchedOnTheIdleAdComesAfterItsTimeWithoutATouch) {
    idle()._idleAdEnabled = true;
    idle()._timerCapForIdleAd = kIdleSeconds;
    scene.table().Run(kIdleSeconds - 0.5);
    EXPECT_EQ(ads->idleAds, 0);
    scene.table().TouchDown(0, glm::vec3(0.0f, 0.0f, 3.0f));
    scene.Frame();
    EXPECT_EQ(idle().IdleTimer(), 0.0f);
    scene.table().TouchUp(0);
    scene.table().Run(kIdleSeconds - 0.5);
    EXPECT_EQ(ads->idleAds, 0) << "the touch started the time again";
    scene.table().Run(1.0);
    EXPECT_EQ(ads->idleAds, 1);
    EXPECT_LT(idle().IdleTimer(), 1.0f);
    EXPECT_LT(activity().DeactivityTimer(), 1.0f);
    EXPECT_TRUE(scene.table().runtime().LogContains("the idle ad"));
}

// The activity time counts only while the game runs for the player; a watched ad starts it
// again, and it starts again past its bound.
TEST_F(ActivityTest, TheActivityTimeCountsOnlyWhileTheGameRunsForThePlayer) {
    const struct {
        const char* name;
        std::function<void(bool)> hold;
    } holds[] = {
        {"the gameplay pause", [this](bool on) { flag("GamePlayPause").SetRuntimeValue(on); }},
        {"a power-up", [this](bool on) { flag("PowerupPlaying").SetRuntimeValue(on); }},
        {"no coins", [this](bool on) { scene.variable("PlayerCoins").NewValue(on ? 0 : 50); }},
    };
    for (const auto& hold : holds) {
        activity().ResetDeactivityTimer();
        scene.table().Run(1.0);
        EXPECT_GT(activity().DeactivityTimer(), 0.9f) << hold.name;
        hold.hold(true);
        const float held = activity().DeactivityTimer();
        scene.table().Run(1.0);
        EXPECT_FLOAT_EQ(activity().DeactivityTimer(), held) << hold.name;
        hold.hold(false);
    }
    scene.table().assets().Get<GameEvent>("OnWatchAnAd")->Raise();
    EXPECT_EQ(activity().DeactivityTimer(), 0.0f);
    activity()._timerForPlayerDeactivity = 2;
    scene.table().Run(2.5);
    EXPECT_LT(activity().DeactivityTimer(), 1.0f) << "past its bound it starts again";
}

}  // namespace
}  // namespace game::test
