/*
 * Checks that a shared pause flag is held by object rather than by call. Holders are added to and
 * taken from the flag's set, and the flag turns false when the set empties through a release. The
 * fixture builds the runtime before the two holder objects and loads the flag last, in the
 * constructor body.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "game/foundation/BoolVariable.h"
#include "game/ui/GamePlayPauseHolds.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

class GamePlayPauseHoldsTest : public ::testing::Test {
protected:
    GamePlayPauseHoldsTest() { pause.OnLoad(); }

    engine::Runtime runtime;
    BoolVariable pause{"GamePlayPause", false};
    engine::GameObject& dialogue = engine::GameObject::Create("Dialogue");
    engine::GameObject& reward = engine::GameObject::Create("RewardPopup");
};

TEST_F(GamePlayPauseHoldsTest, ThePauseLastsUntilTheLastHolderReleasesIt) {
    GamePlayPauseHolds::Hold(pause, dialogue);
    GamePlayPauseHolds::Hold(pause, reward);
    GamePlayPauseHolds::Hold(pause, dialogue);
    EXPECT_EQ(GamePlayPauseHolds::Count(pause), 2) << "holding twice is one hold";
    // One release undoes both holds of the dialogue, so only the reward still keeps the flag true.
    GamePlayPauseHolds::Release(pause, dialogue);
    EXPECT_TRUE(pause.RuntimeValue());
    GamePlayPauseHolds::Release(pause, reward);
    EXPECT_FALSE(pause.RuntimeValue());
}

TEST_F(GamePlayPauseHoldsTest, ReleasingWithoutHoldingChangesNothing) {
    pause.SetTrue();
    GamePlayPauseHolds::Release(pause, dialogue);
    EXPECT_TRUE(pause.RuntimeValue()) << "a pause set by someone else stays";
}

TEST_F(GamePlayPauseHoldsTest, ADestroyedHolderNoLongerCounts) {
    GamePlayPauseHolds::Hold(pause, dialogue);
    GamePlayPauseHolds::Hold(pause, reward);
    // The reward is destroyed without a release, so the dialogue becomes the last holder.
    engine::DestroyImmediate(reward);
    EXPECT_EQ(GamePlayPauseHolds::Count(pause), 1);
    GamePlayPauseHolds::Release(pause, dialogue);
    EXPECT_FALSE(pause.RuntimeValue());
}

}  // namespace
}  // namespace game::test
