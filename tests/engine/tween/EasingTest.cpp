/*
 * Checks the easing curves by evaluating them at fixed points of progress. The first test sweeps a
 * hand-written list of eases for what they share: fixed ends, clamped progress and a name that
 * parses back. The second compares values between the ends with precomputed numbers, which is
 * where one curve mistaken for another would show.
 */
#include "engine/tween/Easing.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Nothing derives this list from the enum, so a new ease is not swept by the first test until it
// is added here.
constexpr Ease kAll[] = {
    Ease::Linear,    Ease::InQuad,    Ease::OutQuad,     Ease::InOutQuad,  Ease::InCubic,
    Ease::OutCubic,  Ease::InOutCubic, Ease::InSine,     Ease::OutSine,    Ease::InOutSine,
    Ease::InBack,    Ease::OutBack,   Ease::InOutBack,   Ease::InBounce,   Ease::OutBounce,
    Ease::InOutBounce, Ease::InElastic, Ease::OutElastic, Ease::InOutElastic,
};

TEST(EasingTest, EveryEaseStartsAtZeroEndsAtOneAndHasAName) {
    for (Ease ease : kAll) {
        SCOPED_TRACE(std::string(Easing::Name(ease)));
        EXPECT_NEAR(Easing::Evaluate(ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Easing::Evaluate(ease, 1.0f), 1.0f, 1e-6f);
        EXPECT_EQ(Easing::Evaluate(ease, -3.0f), Easing::Evaluate(ease, 0.0f)) << "progress is clamped";
        EXPECT_EQ(Easing::Evaluate(ease, 7.0f), Easing::Evaluate(ease, 1.0f)) << "progress is clamped";
        EXPECT_EQ(Easing::Parse(Easing::Name(ease)), ease);
    }
    EXPECT_EQ(Easing::Parse("OutQuint"), std::nullopt);
    EXPECT_EQ(Easing::kDefault, Ease::OutQuad);
}

TEST(EasingTest, KnownValuesOnTheWay) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // In and Out variants mirror each other as Out(t) = 1 - In(1 - t): InBounce at 0.5 is 1 -
    // 0.765625 = 0.234375. InOut runs the In curve at double speed and half height first:
    // InOutQuad at 0.25 is 0.5 * 0.5 / 2 = 0.125.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.5f, 0.5f},
        // Back overshoots by about a tenth of the distance.
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InOutElastic, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f) << Easing::Name(c.ease) << " at " << c.t;
    }
}

}  // namespace
}  // namespace engine
