#include "EffectScene.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "game/foundation/IntVariable.h"
#include "game/foundation/PowerUpType.h"
#include "game/powerups/Shake.h"
#include "game/table/TableManager.h"
#include "services/analytics/ScriptedAnalytics.h"

#include <optional>
#include <vector>

namespace game::test {
namespace {

class EffectShakeTest : public EffectScene {
protected:
    void SetUp() override {
        EffectScene::SetUp();
        analytics = &engine::GameObject::Create("Analytics").AddComponent<services::ScriptedAnalytics>();
        shake = &Effect<Shake>();
        charge = shake->_shakePowerUpPower.Get();
        ASSERT_NE(charge, nullptr);
        shake->_requiredXpToFillShakePowerUp->NewValue(90);
        used = engine::Action<int>::Of([this](int stage) { stages.push_back(stage); });
        Shake::ShakeUsed->Add(used);
    }
    // The value of the last "Powerups:Shake:UsedLevel" event.
    std::optional<double> UsedLevel() const {
        std::optional<double> value;
        for (const auto& event : analytics->events()) {
            if (event.value("name", "") == "Powerups:Shake:UsedLevel") value = event["value"].get<double>();
        }
        return value;
    }
    // The upward speed a coin at rest in the air gets from a shake of the table.
    float UpwardKick(engine::Rigidbody& body) const { return body.velocity().y; }

    services::ScriptedAnalytics* analytics = nullptr;
    Shake* shake = nullptr;
    IntVariable* charge = nullptr;
    engine::Action<int> used;
    std::vector<int> stages;
    int completions = 0;
};

struct ChargeCase {
    int charge;
    bool ready;
    int stage;       // capped
    double analytic;  // not capped
};

class EffectShakeByCharge : public EffectShakeTest, public ::testing::WithParamInterface<ChargeCase> {};

// A full charge of 90: a third is 30, which is not yet ready; each third reached is a stage
// (the analytics value is not capped), and the force is the base and a step per stage.
TEST_P(EffectShakeByCharge, ReadinessStageAndForceFollowTheThirdsReached) {
    const ChargeCase& c = GetParam();
    charge->NewValue(c.charge);
    EXPECT_EQ(*Shake::ShakeIsReady, c.ready);
    EXPECT_EQ(shake->_shakePowerUpButton->interactable(), c.ready);
    if (!c.ready) return;
    engine::GameObject& coin = scene.PlaceCoin({0.0f, 3.0f, -1.0f});
    auto& body = *coin.GetComponent<engine::Rigidbody>();
    shake->Play(Counting(completions));
    EXPECT_EQ(completions, 1) << "the shake ends at once";
    EXPECT_EQ(stages, std::vector<int>{c.stage});
    EXPECT_EQ(UsedLevel(), c.analytic);
    const float force = shake->_basePower + shake->_diffrenceBetweenEachStage * static_cast<float>(c.stage);
    EXPECT_NEAR(UpwardKick(body), TableManager::kShakeDirection.y * force / body.mass(), 1e-3f);
    EXPECT_EQ(charge->RuntimeValue(), 0);
    EXPECT_FALSE(*Shake::ShakeIsReady);
}

INSTANTIATE_TEST_SUITE_P(FullChargeNinety, EffectShakeByCharge,
                         ::testing::Values(ChargeCase{30, false, 0, 0}, ChargeCase{31, true, 1, 1},
                                           ChargeCase{60, true, 2, 2}, ChargeCase{90, true, 3, 3},
                                           ChargeCase{150, true, 3, 5}));

// After a shake the charge rests at 0 for the charging pause: what is won meanwhile is
// dropped, and the display comes back on.
TEST_F(EffectShakeTest, TheChargingPauseDropsWhatIsWonAndEnds) {
    charge->NewValue(90);
    shake->Play(Counting(completions));
    EXPECT_TRUE(shake->InChargingPause());
    charge->AddNewValue(50);
    EXPECT_FALSE(*Shake::ShakeIsReady) << "the display is off during the pause";
    scene.Run(shake->_sleepTime + 0.1);
    EXPECT_FALSE(shake->InChargingPause());
    EXPECT_EQ(charge->RuntimeValue(), 0);
    charge->AddNewValue(40);
    EXPECT_TRUE(*Shake::ShakeIsReady);
}

// A bought shake is the full stage whatever the charge, which stays; it works during the
// charging pause too.
TEST_F(EffectShakeTest, AFreeShakeIsTheFullStageAndLeavesTheCharge) {
    charge->NewValue(90);
    shake->Play(Counting(completions));
    charge->NewValue(12);
    shake->FreePlay(Counting(completions));
    EXPECT_EQ(stages, (std::vector<int>{3, 3}));
    EXPECT_EQ(charge->RuntimeValue(), 12);
    EXPECT_EQ(completions, 2);
}

// A full charge below three (say from a damaged save) would make a stage divide by zero: the
// start value is taken, with a log line.
TEST_F(EffectShakeTest, AFullChargeBelowThreeTakesTheStartValue) {
    shake->_requiredXpToFillShakePowerUp->NewValue(2);
    shake->_onInitializeForTheFirstTime->Raise();
    EXPECT_EQ(shake->_requiredXpToFillShakePowerUp->RuntimeValue(), shake->_requiredXpToFillShakePowerUpInitValue);
    EXPECT_TRUE(scene.runtime().LogContains("a full charge of 2 is below 3"));
    charge->NewValue(100);
    shake->Play(Counting(completions));
    EXPECT_EQ(stages, std::vector<int>{3});
}

// The button starts the shake as every power-up starts, on the power-up start channel, and
// only once it is ready.
TEST_F(EffectShakeTest, TheButtonAsksForTheShakeOnceReady) {
    std::vector<int> asked;
    const auto ask = engine::Action<int>::Of([&asked](int type) { asked.push_back(type); });
    shake->_activatePowerUp->RegisterFunction(ask);
    charge->NewValue(20);
    shake->_shakePowerUpButton->onClick().Raise();
    charge->NewValue(40);
    shake->_shakePowerUpButton->onClick().Raise();
    EXPECT_EQ(asked, std::vector<int>{static_cast<int>(PowerUpType::Shake)});
}

}  // namespace
}  // namespace game::test
