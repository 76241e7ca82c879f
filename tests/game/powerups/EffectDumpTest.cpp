/*
 * Checks the effects section of the dump twice in one scene: first idle, then one second after
 * three effects were started together. The expected values are mostly read from the live effects,
 * so tuning the data seldom breaks the test.
 */
#include "EffectScene.h"

#include "game/powerups/CoinShower.h"
#include "game/powerups/EffectsDump.h"
#include "game/powerups/LongDozer.h"
#include "game/powerups/Walls.h"

namespace game::test {
namespace {

class EffectDumpTest : public EffectScene {};

// The running effects with what is left of each, and what they change on the table.
TEST_F(EffectDumpTest, TheSectionShowsTheRunningEffectsAndWhatTheyChange) {
    nlohmann::ordered_json idle = EffectsDump::Section();
    EXPECT_EQ(idle["running"], nlohmann::ordered_json::array());
    EXPECT_EQ(idle["wallsHeight"], 0.0f);
    EXPECT_EQ(idle["pusherThreshold"], idle["pusherThresholdDefault"]);
    EXPECT_EQ(idle["jackpotSize"], "default");
    EXPECT_EQ(idle["shake"]["fullCharge"], 90);
    EXPECT_EQ(idle["shake"]["chargingPause"], false);

    Walls& walls = Effect<Walls>();
    CoinShower& shower = Effect<CoinShower>();
    int completions = 0;
    walls.Play(Counting(completions));
    shower.Play(Counting(completions));
    Effect<LongDozer>().Play(Counting(completions));
    scene.Run(1.0);
    const nlohmann::ordered_json running = EffectsDump::Section();
    ASSERT_EQ(running["running"].size(), 3u);
    // Looks an entry up by name, so the test does not depend on the order in which the running
    // effects are listed.
    const auto named = [&running](const std::string& name) {
        for (const auto& effect : running["running"]) {
            if (effect["name"] == name) return effect["remaining"];
        }
        // An absent effect gives a null value, which equals none of the objects expected below.
        return nlohmann::ordered_json();
    };
    EXPECT_EQ(named("Walls"), (nlohmann::ordered_json{{"strokes", walls.StrokesUp()}}));
    EXPECT_EQ(named("CoinShower"), (nlohmann::ordered_json{{"coins", shower.Remaining()["coins"]}}));
    // At most the full amount may be left, as the bound is one above it.
    EXPECT_LT(named("CoinShower")["coins"].get<int>(), shower._amount + 1);
    EXPECT_EQ(named("LongDozer"), (nlohmann::ordered_json{{"strokes", 1}}));
    EXPECT_EQ(running["wallsHeight"], walls._wallsHigh);
    EXPECT_LT(running["pusherThreshold"].get<float>(), running["pusherThresholdDefault"].get<float>());
}

}  // namespace
}  // namespace game::test
