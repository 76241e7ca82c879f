#include "EffectScene.h"

#include "engine/core/GameObject.h"
#include "game/powerups/BiggerJackpot.h"
#include "game/powerups/CoinShower.h"
#include "game/powerups/CoinTower.h"
#include "game/powerups/LongDozer.h"
#include "game/powerups/Shake.h"
#include "game/powerups/Walls.h"
#include "game/table/Dozer.h"
#include "game/table/JackpotManager.h"

#include <functional>
#include <string>
#include <vector>

namespace game::test {
namespace {

// A "playing" flag kept as the power-up manager keeps it: asked of the effects at every start
// and whenever one stops.
class EffectStackingTest : public EffectScene {
protected:
    void SetUp() override {
        EffectScene::SetUp();
        effects = engine::FindObjectsOfType<PowerUpScript>();
        recompute = engine::Action<>::Of([this] { Recompute(); });
        PowerUpScript::EffectStopped->Add(recompute);
    }

public:
    void Start(PowerUpScript& effect, int& completions) {
        effect.Play(Counting(completions));
        Recompute();
    }
    void Recompute() {
        playing = false;
        for (const PowerUpScript* effect : effects) playing = playing || effect->IsRunning();
    }
    bool AnyRunning() const {
        for (const PowerUpScript* effect : effects) {
            if (effect->IsRunning()) return true;
        }
        return false;
    }
    // Frames until no effect runs; false if the flag ever disagreed with the effects.
    bool RunToTheEnd(double seconds) {
        bool agreed = true;
        RunUntil([&] {
            agreed = agreed && playing == AnyRunning();
            return !AnyRunning();
        }, seconds);
        return agreed && !playing;
    }

    std::vector<PowerUpScript*> effects;
    engine::Action<> recompute;
    bool playing = false;
};

struct StackCase {
    std::string name;
    // Starts the effects, counting each start's completions in its own slot.
    std::function<void(EffectStackingTest&, std::vector<int>&)> start;
    std::vector<int> completions;
};

std::string CaseName(const ::testing::TestParamInfo<StackCase>& param) { return param.param.name; }

class EffectStackingCases : public EffectStackingTest, public ::testing::WithParamInterface<StackCase> {};

// Each start's action is called once, or never when a restart replaced it; the flag is true
// exactly while some effect runs, and false at the end.
TEST_P(EffectStackingCases, EveryEndIsCalledOnceAndTheFlagFollowsTheEffects) {
    const StackCase& c = GetParam();
    std::vector<int> completions(c.completions.size(), 0);
    c.start(*this, completions);
    EXPECT_TRUE(RunToTheEnd(120.0));
    EXPECT_EQ(completions, c.completions);
}

void ShowerTwice(EffectStackingTest& test, std::vector<int>& done) {
    test.Start(test.Effect<CoinShower>(), done[0]);
    test.scene.Run(1.0);
    test.Start(test.Effect<CoinShower>(), done[1]);
}

void WallsAndJackpot(EffectStackingTest& test, std::vector<int>& done) {
    test.Start(test.Effect<Walls>(), done[0]);
    test.Start(test.Effect<BiggerJackpot>(), done[1]);
}

void ShowerInsideTheWalls(EffectStackingTest& test, std::vector<int>& done) {
    test.Start(test.Effect<Walls>(), done[0]);
    test.scene.Run(2.0);
    test.Start(test.Effect<CoinShower>(), done[1]);
}

// The tower is held back on its own, so that it is still building when the long pusher's
// tower starts: that restart drops the first tower's action.
void LongPusherOverARunningTower(EffectStackingTest& test, std::vector<int>& done) {
    BoolVariable hold{"TowerHold", false};
    hold.SetInitialValue(true);
    CoinTower& tower = test.Effect<CoinTower>();
    const engine::Ref<BoolVariable> shared = tower.gamePlayPause;
    tower.gamePlayPause = &hold;
    test.Start(tower, done[0]);
    LongDozer& longDozer = test.Effect<LongDozer>();
    test.Start(longDozer, done[1]);
    test.RunUntil([&longDozer] { return !longDozer.IsRunning(); }, 20.0);
    EXPECT_TRUE(tower.IsRunning());
    tower.gamePlayPause = shared;
}

INSTANTIATE_TEST_SUITE_P(Effects, EffectStackingCases,
                         ::testing::Values(StackCase{"ShowerTwice", ShowerTwice, {0, 1}},
                                           StackCase{"WallsAndJackpot", WallsAndJackpot, {1, 1}},
                                           StackCase{"ShowerInsideTheWalls", ShowerInsideTheWalls, {1, 1}},
                                           StackCase{"LongPusherOverATower", LongPusherOverARunningTower, {0, 1}}),
                         CaseName);

struct StopCase {
    std::string name;
    std::function<PowerUpScript&(EffectStackingTest&)> effect;
    // How long the effect runs before it is stopped.
    double seconds;
    // True when what the effect changed is back.
    std::function<bool(PowerUpScript&)> restored;
};

std::string StopName(const ::testing::TestParamInfo<StopCase>& param) { return param.param.name; }

class EffectStoppedEarly : public EffectStackingTest, public ::testing::WithParamInterface<StopCase> {};

// Disabled midway (as when its scene goes), an effect puts back what it changed, calls no
// action and no longer counts as running.
TEST_P(EffectStoppedEarly, ItPutsBackWhatItChanged) {
    const StopCase& c = GetParam();
    PowerUpScript& effect = c.effect(*this);
    int completions = 0;
    Start(effect, completions);
    scene.Run(c.seconds);
    ASSERT_TRUE(effect.IsRunning());
    ASSERT_FALSE(c.restored(effect));
    effect.gameObject().SetActive(false);
    EXPECT_TRUE(c.restored(effect));
    EXPECT_FALSE(playing);
    scene.Run(1.0);
    EXPECT_EQ(completions, 0);
}

template <class T>
PowerUpScript& Of(EffectStackingTest& test) {
    return test.Effect<T>();
}

bool PusherRestored(PowerUpScript& stopped) {
    const auto& effect = static_cast<LongDozer&>(stopped);
    const Dozer& dozer = *effect._dozer.Get();
    return dozer.CoinPusherMovementThreshold == effect.DefaultThreshold() &&
           MeshMaterial::Of(*dozer.PusherRenderer) == dozer.MainPusherMaterial;
}

bool WallsDown(PowerUpScript& stopped) {
    const auto& walls = static_cast<Walls&>(stopped);
    return walls.Height() == 0.0f && !walls._walls->activeSelf();
}

bool JackpotDefault(PowerUpScript& stopped) { return !static_cast<BiggerJackpot&>(stopped)._jackpotManager->IsBig(); }

INSTANTIATE_TEST_SUITE_P(Effects, EffectStoppedEarly,
                         ::testing::Values(StopCase{"LongDozer", Of<LongDozer>, 0.8, PusherRestored},
                                           StopCase{"Walls", Of<Walls>, 3.0, WallsDown},
                                           StopCase{"BiggerJackpot", Of<BiggerJackpot>, 1.0, JackpotDefault}),
                         StopName);

// A shake's charging pause cut short leaves the charge display on.
TEST_F(EffectStackingTest, AShakeStoppedInItsChargingPauseLeavesTheDisplayOn) {
    Shake& shake = Effect<Shake>();
    shake._shakePowerUpPower->NewValue(90);
    int completions = 0;
    shake.Play(Counting(completions));
    ASSERT_TRUE(shake.InChargingPause());
    shake.gameObject().SetActive(false);
    EXPECT_TRUE(shake.isVisualHandlerActive);
    shake.gameObject().SetActive(true);
    shake._shakePowerUpPower->NewValue(40);
    EXPECT_TRUE(*Shake::ShakeIsReady);
}

}  // namespace
}  // namespace game::test
