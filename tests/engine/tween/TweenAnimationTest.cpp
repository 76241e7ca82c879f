/*
 * Drives the tween component through its playback controls and through enabling and disabling its
 * object, then reads back what it wrote to the transform or the widgets. Time passes only in Run,
 * in frames of 0.1 s, so a call followed directly by a check shows its immediate effect. The
 * movements are linear from x = 0 to x = 10 in one second, which makes x ten times the seconds
 * played.
 */
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "TweenTestFixture.h"

namespace engine {
namespace {

constexpr float kEpsilon = 1e-4f;

class TweenAnimationTest : public TweenTestFixture {
protected:
    static TweenAnimation::Settings MoveSettings(bool autoPlay) {
        TweenAnimation::Settings settings;
        settings.kind = TweenAnimation::Kind::Move;
        settings.from = {0, 0, 0, 0};
        settings.to = {10, 0, 0, 0};
        settings.duration = 1.0f;
        settings.ease = Ease::Linear;
        settings.autoPlay = autoPlay;
        return settings;
    }

    // Animations added through here share one counter, so a test with two of them expects the sum
    // of their completions.
    TweenAnimation& Add(TweenAnimation::Settings settings) {
        auto& animation = object_.AddComponent<TweenAnimation>(settings);
        animation.onComplete().Add(Action<>::Of([this] { ++completions_; }));
        return animation;
    }

    float X() const { return object_.transform().position().x; }

    GameObject& object_ = GameObject::Create("Animated");
    int completions_ = 0;
};

TEST_F(TweenAnimationTest, PlayPauseRewindAndPlayAgain) {
    object_.transform().SetPosition({-5, 0, 0});
    TweenAnimation& animation = Add(MoveSettings(false));
    Run(0.5f);
    EXPECT_EQ(X(), -5.0f) << "no auto play";

    animation.Play();
    EXPECT_EQ(X(), 0.0f) << "starts from its own start value";
    Run(0.5f);
    EXPECT_NEAR(X(), 5.0f, kEpsilon);

    animation.Pause();
    EXPECT_FALSE(animation.IsPlaying());
    Run(0.5f);
    EXPECT_NEAR(X(), 5.0f, kEpsilon);

    // Play after Pause carries on from x = 5, so half a second is enough to finish; a fresh start
    // would only get back to 5.
    animation.Play();
    Run(0.5f);
    EXPECT_EQ(X(), 10.0f);
    EXPECT_EQ(completions_, 1);

    animation.Rewind();
    EXPECT_EQ(X(), 0.0f);
    EXPECT_FALSE(animation.IsPlaying());
    Run(0.5f);
    EXPECT_EQ(X(), 0.0f) << "a rewound animation waits";

    animation.Play();
    Run(0.3f);
    EXPECT_NEAR(X(), 3.0f, kEpsilon);
    // Restart drops the 0.3 s already played: 0.2 s later x is 2, where resuming would give 5.
    animation.Restart();
    Run(0.2f);
    EXPECT_NEAR(X(), 2.0f, kEpsilon);
}

TEST_F(TweenAnimationTest, AutoPlayRestartsOnEveryEnable) {
    TweenAnimation::Settings settings = MoveSettings(true);
    settings.delay = 0.2f;
    settings.loops = 2;
    settings.loopType = LoopType::Yoyo;
    Add(settings);
    // The delay takes 0.2 s and the remaining 0.5 s covers half of the first loop.
    Run(0.7f);
    EXPECT_NEAR(X(), 5.0f, kEpsilon);

    object_.SetActive(false);
    Run(0.5f);
    EXPECT_NEAR(X(), 5.0f, kEpsilon) << "a hidden animation stops";
    object_.SetActive(true);
    EXPECT_EQ(X(), 0.0f);
    // Enabling starts the whole run anew: 0.2 s of delay plus two loops of 1 s. The interrupted
    // first run never completed, so the counter ends at 1.
    Run(2.2f);
    EXPECT_EQ(X(), 0.0f) << "back where it started after the yoyo";
    EXPECT_EQ(completions_, 1);
}

TEST_F(TweenAnimationTest, FadePrefersTheCanvasGroupAndColorTakesTheGraphic) {
    auto& group = object_.AddComponent<CanvasGroup>();
    auto& image = object_.AddComponent<Image>();
    // A fade reads its alpha from the first component of from and to. autoPlay is left at its
    // default here, and both animations start by themselves.
    TweenAnimation::Settings fade;
    fade.kind = TweenAnimation::Kind::Fade;
    fade.from = {1, 0, 0, 0};
    fade.to = {0, 0, 0, 0};
    fade.duration = 0.5f;
    Add(fade);
    TweenAnimation::Settings color;
    color.kind = TweenAnimation::Kind::Color;
    color.from = {1, 1, 1, 1};
    color.to = {0, 1, 0, 1};
    color.duration = 0.5f;
    Add(color);
    Run(0.5f);
    EXPECT_EQ(group.alpha(), 0.0f);
    EXPECT_EQ(image.color(), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(completions_, 2);
}

TEST_F(TweenAnimationTest, WidgetKindWithoutAWidgetLogsAndDoesNothing) {
    TweenAnimation::Settings fade;
    fade.kind = TweenAnimation::Kind::Fade;
    TweenAnimation& animation = Add(fade);
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_TRUE(runtime_.LogContains("TweenAnimation on \"Animated\": a fade needs a graphic"));
    // With no widget to fade there is nothing to rewind, and the call must still be harmless.
    animation.Rewind();
    Run(1.0f);
    EXPECT_EQ(completions_, 0);
}

}  // namespace
}  // namespace engine
