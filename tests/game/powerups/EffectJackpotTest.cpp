#include "EffectScene.h"

#include "engine/core/Transform.h"
#include "game/powerups/BiggerJackpot.h"
#include "game/table/Dozer.h"
#include "game/table/Jackpot.h"
#include "game/table/JackpotManager.h"

#include <algorithm>
#include <cmath>

namespace game::test {
namespace {

class EffectJackpotTest : public EffectScene {};

// The target sweeps wider (and is bigger) for executeTime pusher strokes, then as before.
TEST_F(EffectJackpotTest, TheBiggerJackpotSweepsWiderForItsStrokes) {
    BiggerJackpot& bigger = Effect<BiggerJackpot>();
    JackpotManager& jackpot = *bigger._jackpotManager.Get();
    Dozer& dozer = *bigger._dozer.Get();
    const engine::Transform& target = jackpot._jackPot->transform();
    float widest = 0.0f;
    int strokes = 0;
    const auto stroke = engine::Action<>::Of([&] {
        if (bigger.IsRunning()) ++strokes;
    });
    dozer.DozerRestarted.Add(stroke);
    int completions = 0;
    bigger.Play(Counting(completions));
    EXPECT_TRUE(jackpot.IsBig());
    ASSERT_TRUE(RunUntil([&] {
        widest = std::max(widest, std::abs(target.localPosition().x));
        return !bigger.IsRunning();
    }, 60.0));
    EXPECT_EQ(strokes, static_cast<int>(bigger.executeTime));
    EXPECT_GT(widest, 0.5f * jackpot._defaultjackPotMovementRange + 0.1f);
    EXPECT_FALSE(jackpot.IsBig());
    EXPECT_EQ(completions, 1);
    // Back to the default sweep once the target has come in from the wide end.
    scene.Run(8.0);
    float after = 0.0f;
    RunUntil([&] {
        after = std::max(after, std::abs(target.localPosition().x));
        return false;
    }, 8.0);
    EXPECT_LT(after, 0.5f * jackpot._defaultjackPotMovementRange + 0.1f);
}

}  // namespace
}  // namespace game::test
