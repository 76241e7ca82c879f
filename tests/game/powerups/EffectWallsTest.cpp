#include "EffectScene.h"

#include "engine/core/GameObject.h"
#include "game/foundation/IntVariable.h"
#include "game/powerups/Walls.h"
#include "game/scenes/AutoPlayer.h"
#include "game/table/Dozer.h"
#include "game/table/SideTablesCollider.h"

#include <algorithm>

namespace game::test {
namespace {

class EffectWallsTest : public EffectScene {
protected:
    void SetUp() override {
        EffectScene::SetUp();
        walls = &Effect<Walls>();
        dozer = walls->_dozer.Get();
        ASSERT_NE(dozer, nullptr);
        scene.assets().Get<IntVariable>("WallsBonusStrokes")->NewValue(2);
        dozer->DozerRestarted.Add(engine::Action<>::Of([this] {
            if (Up()) ++strokesUp;
        }));
        lost = engine::Action<>::Of([this] {
            if (Up()) ++lostWhileUp;
        });
        SideTablesCollider::CoinLost->Add(lost);
    }
    bool Up() const { return walls->Height() >= walls->_wallsHigh; }
    engine::GameObject& WallsObject() const { return *walls->_walls.Get(); }

    Walls* walls = nullptr;
    Dozer* dozer = nullptr;
    engine::Action<> lost;
    int strokesUp = 0;
    int lostWhileUp = 0;
    int completions = 0;
};

// Base 4 and bonus 2 in data: seven strokes at full height, and with a player tapping coins
// all over the table meanwhile, nothing goes off a side.
TEST_F(EffectWallsTest, TheWallsStayUpBasePlusBonusPlusOneStrokesAndNothingFallsOffASide) {
    engine::GameObject::Create("Player").AddComponent<AutoPlayer>()._tapsPerSecond = 4.0f;
    EXPECT_FALSE(WallsObject().activeSelf());
    walls->Play(Counting(completions));
    EXPECT_TRUE(WallsObject().activeSelf());
    ASSERT_TRUE(RunUntil([this] { return !walls->IsRunning(); }, 120.0));
    EXPECT_EQ(walls->StrokesUp(), walls->_wallsExecuteTimeDurationBaseValueBasedOnDozerMove + 2 + 1);
    EXPECT_EQ(strokesUp, walls->StrokesUp());
    EXPECT_EQ(lostWhileUp, 0);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(WallsObject().activeSelf());
    EXPECT_EQ(walls->Height(), 0.0f);
}

// Rising is a move through the physics step: a coin whose rim lies over a wall goes up with
// the wall instead of finding the wall inside it.
TEST_F(EffectWallsTest, RisingWallsLiftACoinWhoseRimLiesOverThem) {
    scene.ClearTable();
    const engine::GameObject& left = *WallsObject().children().front();
    const glm::vec3 wall = left.transform().position();
    engine::GameObject& coin = scene.PlaceCoin({wall.x + 0.2f, 0.05f, wall.z});
    scene.Run(1.0);
    const float resting = coin.transform().position().y;
    walls->Play(Counting(completions));
    float highest = resting;
    for (int frame = 0; frame < 60; ++frame) {
        scene.Frame();
        highest = std::max(highest, coin.transform().position().y);
    }
    EXPECT_GT(highest, resting + 0.1f);
}

// Started again while up, the walls stay up (not back to 0 under the coins) and count their
// strokes afresh; the first start's action is never called.
TEST_F(EffectWallsTest, StartedAgainWhileUpTheWallsStayUpAndCountAfresh) {
    int first = 0;
    walls->Play(Counting(first));
    ASSERT_TRUE(RunUntil([this] { return Up(); }, 5.0));
    ASSERT_TRUE(RunUntil([this] { return walls->Remaining()["strokes"] == walls->StrokesUp() - 1; }, 30.0));
    walls->Play(Counting(completions));
    scene.Frame();
    EXPECT_TRUE(Up());
    EXPECT_EQ(walls->Remaining()["strokes"], walls->StrokesUp());
    strokesUp = 0;
    ASSERT_TRUE(RunUntil([this] { return !walls->IsRunning(); }, 120.0));
    EXPECT_EQ(strokesUp, walls->StrokesUp());
    EXPECT_EQ(first, 0);
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace game::test
