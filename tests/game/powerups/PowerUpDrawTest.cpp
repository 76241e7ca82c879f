#include "engine/core/Runtime.h"
#include "game/powerups/PowerUpDraw.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace game {
namespace {

TEST(PowerUpDrawTest, TheDrawFollowsTheRunningSumAndGivesZeroWithoutWeights) {
    engine::Runtime runtime(3);
    EXPECT_EQ(PowerUpDraw::Select({0, 0, 0}), 0);
    EXPECT_EQ(PowerUpDraw::Select({}), 0);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(PowerUpDraw::Select({0, 0, 7, 0}), 2);
}

// Once only the loose rule applies, the draw is among what it accepts, by weight; with
// nothing of weight that it accepts the pick ends empty instead of drawing forever.
TEST(PowerUpDrawTest, APickAlwaysEndsAndTheLooseDrawKeepsTheOdds) {
    engine::Runtime runtime(5);
    const std::vector<int> weights = {5, 1, 3, 0};
    const auto never = [](int) { return false; };
    const auto notFirst = [](int index) { return index != 0; };
    std::array<int, 4> counts{};
    for (int i = 0; i < 4000; ++i) {
        const auto pick = PowerUpDraw::Pick(weights, 3, never, notFirst);
        ASSERT_TRUE(pick.has_value());
        ++counts[static_cast<std::size_t>(*pick)];
    }
    EXPECT_EQ(counts[0], 0);
    EXPECT_EQ(counts[3], 0) << "a weight of 0 is never drawn";
    EXPECT_NEAR(counts[2] / static_cast<double>(counts[1]), 3.0, 0.45);

    EXPECT_FALSE(PowerUpDraw::Pick(weights, 3, never, [](int index) { return index == 3; }));
    EXPECT_FALSE(PowerUpDraw::Pick({0, 0}, 2, [](int) { return true; }, [](int) { return true; }));
    EXPECT_EQ(PowerUpDraw::Pick({0, 4, 0}, 2, [](int index) { return index == 1; }, never), 1)
        << "a strict try that is accepted ends the pick";
}

}  // namespace
}  // namespace game
