/*
 * Follows one long pusher stroke from start to finish, through the lowered threshold, the changed
 * material, the return to normal and the coin tower that comes after. The fixture finds the effect
 * and its pusher and counts dropped coins through a static event. Plate positions are sampled once
 * a frame, so reaches are compared with a tolerance measured in frame steps.
 */
#include "EffectScene.h"

#include "engine/core/Transform.h"
#include "game/powerups/CoinTower.h"
#include "game/powerups/LongDozer.h"
#include "game/table/CoinDropSystem.h"
#include "game/table/Dozer.h"

#include <algorithm>

namespace game::test {
namespace {

class EffectLongDozerTest : public EffectScene {
protected:
    void SetUp() override {
        EffectScene::SetUp();
        longDozer = &Effect<LongDozer>();
        dozer = longDozer->_dozer.Get();
        ASSERT_NE(dozer, nullptr);
        dropped = engine::Action<>::Of([this] { ++coinsDropped; });
        CoinDropSystem::CoinDroped->Add(dropped);
    }
    float PlateZ() const { return dozer->transform().position().z; }
    MeshMaterial Look() const { return MeshMaterial::Of(*dozer->PusherRenderer); }
    float Lowered() const { return longDozer->DefaultThreshold() - longDozer->_dozerTresholdAddedValue; }
    // The frontmost plate z until the plate has turned back from the front end.
    float NextStrokeReach() {
        // The front is at smaller z, hence the minimum. The first wait passes at once if the plate
        // is already going forward; the second follows it to the turn.
        float reach = PlateZ();
        RunUntil([this, &reach] {
            reach = std::min(reach, PlateZ());
            return dozer->IsCoinPusherGoingForward();
        }, 10.0);
        RunUntil([this, &reach] {
            reach = std::min(reach, PlateZ());
            return !dozer->IsCoinPusherGoingForward();
        }, 10.0);
        return reach;
    }

    LongDozer* longDozer = nullptr;
    Dozer* dozer = nullptr;
    engine::Action<> dropped;
    int coinsDropped = 0;
    int completions = 0;
};

// One stroke reaches the lowered threshold in the power-up's look; then the pusher is itself
// again (threshold, look, the next stroke's reach) and the tower falls 2.5 s later.
TEST_F(EffectLongDozerTest, OneLongStrokeThenTheTowerAndAllIsRestored) {
    // The distance the plate covers in one frame, which is the unit of the tolerances below.
    const float step = dozer->_coinPusherSpeed * TableScene::kFrame;
    longDozer->Play(Counting(completions));
    EXPECT_EQ(dozer->CoinPusherMovementThreshold, Lowered());
    ASSERT_TRUE(RunUntil([this] { return dozer->IsCoinPusherGoingForward() && !dozer->IsResting(); }, 10.0));
    EXPECT_EQ(Look(), longDozer->_activeMaterial);
    const float reach = NextStrokeReach();
    EXPECT_LT(reach, Lowered() + step);
    EXPECT_GT(reach, Lowered() - 2.0f * step);
    EXPECT_EQ(dozer->CoinPusherMovementThreshold, longDozer->DefaultThreshold());
    EXPECT_EQ(Look(), dozer->MainPusherMaterial);
    // The tower has not dropped anything yet, so the later count is the tower's alone.
    EXPECT_EQ(coinsDropped, 0);
    ASSERT_TRUE(RunUntil([this] { return completions == 1; }, LongDozer::kTowerDelay + 0.5));
    CoinTower& tower = *longDozer->_coinTowerPowerup.Get();
    scene.Run(1.0);
    EXPECT_EQ(coinsDropped, static_cast<int>(tower._coinTowerSample->children().size()));
    // A second long stroke would reach below this bound and fail here.
    EXPECT_GT(NextStrokeReach(), longDozer->DefaultThreshold() - 2.0f * step);
}

}  // namespace
}  // namespace game::test
