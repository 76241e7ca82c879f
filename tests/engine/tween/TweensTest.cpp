/*
 * Exercises the tween shortcuts and the handles they return, from the first frame to completion,
 * kill or the loss of the target. A tween is created on a transform, a widget or an owner object,
 * configured by chained calls and then advanced by the runtime's frames in Run. Checks made
 * between two Run calls therefore see exactly what a call does before the next frame. The last
 * test builds its own runtime, because the fixture's one already has a tween system.
 */
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RtlText.h"
#include "TweenTestFixture.h"

#include <cmath>
#include <vector>

namespace engine {
namespace {

constexpr float kEpsilon = 1e-4f;

class TweensTest : public TweenTestFixture {
protected:
    // The base fixture is built first, so the runtime and its tween system exist before the object
    // is created.
    TweensTest() : object_(GameObject::Create("Target")) {}

    float X() const { return object_.transform().position().x; }
    // Linear easing keeps expected positions simple: x moves by the distance times the elapsed
    // share of the duration.
    Tween MoveX(float end, float duration) {
        return Tweens::Move(object_.transform(), {end, 0, 0}, duration).SetEase(Ease::Linear);
    }

    GameObject& object_;
};

TEST_F(TweensTest, MovesWithTheDefaultEaseAndEndsExactlyOnTheEndValue) {
    Tween tween = Tweens::Move(object_.transform(), {10, 0, 0}, 1.0f);
    Run(0.5f);
    // Out-quad is 1 - (1 - t)^2, so at t = 0.5 it has covered 0.75 of the 10 units.
    EXPECT_NEAR(X(), 7.5f, kEpsilon) << "out-quad at half time";
    EXPECT_TRUE(tween.IsActive());
    Run(0.5f);
    EXPECT_EQ(object_.transform().position(), glm::vec3(10, 0, 0));
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(tweens_.ActiveCount(), 0);
}

TEST_F(TweensTest, TransformShortcutsWriteTheirOwnValues) {
    GameObject& parent = GameObject::Create("Parent");
    // The parent's offset tells local from world space: a local move to y = 4 must end at (100, 4,
    // 0) in the world.
    parent.transform().SetPosition({100, 0, 0});
    object_.SetParent(&parent, false);
    Tweens::LocalMove(object_.transform(), {0, 4, 0}, 1.0f);
    Tweens::Scale(object_.transform(), 3.0f, 1.0f);
    Run(1.0f);
    EXPECT_EQ(object_.transform().localPosition(), glm::vec3(0, 4, 0));
    EXPECT_EQ(object_.transform().position(), glm::vec3(100, 4, 0));
    EXPECT_EQ(object_.transform().localScale(), glm::vec3(3));
}

TEST_F(TweensTest, RotationTakesTheShortWayUnlessToldOtherwise) {
    object_.transform().SetEulerAngles({0, 0, 350});
    // The short way is 20 degrees forwards, so half of it lands on 360, where right points along
    // +x. The long way would be at 180 by then, with right.x at -1.
    Tweens::Rotate(object_.transform(), {0, 0, 10}, 1.0f).SetEase(Ease::Linear);
    Run(0.5f);
    const glm::vec3 right = object_.transform().right();
    EXPECT_NEAR(right.x, 1.0f, 1e-4f) << "350 -> 10 passes through 0";
    EXPECT_NEAR(right.y, 0.0f, 1e-4f) << "350 -> 10 passes through 0";
    Run(0.5f);
    EXPECT_NEAR(object_.transform().eulerAngles().z, 10.0f, 1e-3f);

    object_.transform().SetLocalEulerAngles({0, 0, 0});
    Tweens::LocalRotate(object_.transform(), {0, 0, 720}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    // 0.4 of 720 degrees is 288. Reducing the end value to the equivalent angle 0 would leave
    // nothing to turn.
    Run(0.4f);
    EXPECT_NEAR(object_.transform().localEulerAngles().z, 288.0f, 1e-2f) << "two turns in a second";
}

TEST_F(TweensTest, DelayWaitsAndReadsTheStartValueWhenItEnds) {
    MoveX(10, 1.0f).SetDelay(0.5f);
    Run(0.3f);
    EXPECT_EQ(X(), 0.0f);
    // Moving the target during the delay shows when the start is read: 0.5 s of delay and 0.5 s of
    // movement give 2 + (10 - 2) / 2 = 6.
    object_.transform().SetPosition({2, 0, 0});
    Run(0.7f);
    EXPECT_NEAR(X(), 6.0f, kEpsilon) << "half way from where it was when the delay ended";
}

TEST_F(TweensTest, LoopsRestartYoyoAndIncremental) {
    struct Case {
        LoopType type;
        float at;
        float expected;
    };
    // At 1.3 s the second loop is 0.3 done: Restart gives 3, Yoyo runs backwards to 10 - 3 = 7.
    // Incremental starts its second loop at 10, so 1.5 s gives 10 + 5 = 15.
    const Case cases[] = {
        {LoopType::Restart, 1.3f, 3.0f},     {LoopType::Restart, 2.0f, 10.0f},
        {LoopType::Yoyo, 0.5f, 5.0f},        {LoopType::Yoyo, 1.3f, 7.0f},
        {LoopType::Yoyo, 2.0f, 0.0f},        {LoopType::Incremental, 1.5f, 15.0f},
        {LoopType::Incremental, 2.0f, 20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loop type " << static_cast<int>(c.type) << " at " << c.at);
        object_.transform().SetPosition({0, 0, 0});
        int completions = 0;
        Tween tween = MoveX(10, 1.0f).SetLoops(2, c.type).OnComplete([&completions] { ++completions; });
        Run(c.at);
        EXPECT_NEAR(X(), c.expected, kEpsilon);
        EXPECT_EQ(completions, c.at >= 2.0f ? 1 : 0);
        // Cases that stop before 2 s leave a live tween behind. It would keep moving the shared
        // object in the next case, and its action refers to a counter that ends with this
        // iteration.
        tween.Kill();
    }
}

TEST_F(TweensTest, InfiniteLoopsNeverComplete) {
    bool completed = false;
    Tween tween = MoveX(10, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&completed] { completed = true; });
    // An even number of finished yoyo loops means the current one runs forwards: 10 * 0.2 / 0.5 =
    // 4.
    Run(10.2f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_NEAR(X(), 4.0f, kEpsilon) << "20 loops done, 0.2 s into the next one forwards";
}

TEST_F(TweensTest, OnCompleteRunsOnceAfterTheFinalValue) {
    std::vector<float> seen;
    MoveX(10, 0.3f).OnComplete([this, &seen] { seen.push_back(X()); });
    // Running well past the end gives a repeated completion the chance to show as a second entry.
    Run(2.0f);
    EXPECT_EQ(seen, std::vector<float>{10.0f});
}

TEST_F(TweensTest, CompletionActionCanChainTheNextTween) {
    Tween second;
    // The action runs inside the frame that ends the first tween. The new tween starts from x = 10
    // and must not move yet in that frame, hence the exact 10 below.
    MoveX(10, 0.5f).OnComplete([this, &second] { second = MoveX(0, 0.5f); });
    Run(0.5f);
    EXPECT_EQ(X(), 10.0f);
    EXPECT_TRUE(second.IsActive());
    Run(0.5f);
    EXPECT_NEAR(X(), 0.0f, kEpsilon);
}

TEST_F(TweensTest, GameTimeStopsWithTheTimeScaleButRealTimeDoesNot) {
    GameObject& other = GameObject::Create("Real time");
    Time::SetTimeScale(0.0f);
    MoveX(10, 1.0f);
    // SetUpdate(true) puts this tween on unscaled time, so it advances while the time scale is
    // zero.
    Tweens::Move(other.transform(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Run(0.5f);
    EXPECT_EQ(X(), 0.0f);
    EXPECT_NEAR(other.transform().position().x, 5.0f, kEpsilon);

    Time::SetTimeScale(0.5f);
    // One real second at half scale is 0.5 s of game time, and the earlier frames at scale zero
    // added nothing.
    Run(1.0f);
    EXPECT_NEAR(X(), 5.0f, kEpsilon);
}

TEST_F(TweensTest, PauseHoldsAndPlayResumes) {
    Tween tween = MoveX(10, 1.0f);
    Run(0.3f);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    Run(1.0f);
    EXPECT_NEAR(X(), 3.0f, kEpsilon);
    tween.Play();
    Run(0.2f);
    EXPECT_NEAR(X(), 5.0f, kEpsilon);
}

TEST_F(TweensTest, KillByTargetStopsOnlyThatTargetsTweens) {
    GameObject& other = GameObject::Create("Other");
    MoveX(10, 1.0f);
    Tweens::Scale(object_.transform(), 2.0f, 1.0f);
    Tweens::Move(other.transform(), {10, 0, 0}, 1.0f);
    Run(0.5f);
    const glm::vec3 scale = object_.transform().localScale();

    // Kill returns how many tweens it stopped, here the move and the scale on the same transform.
    EXPECT_EQ(Tweens::Kill(object_.transform()), 2);
    Run(1.0f);
    EXPECT_LT(X(), 10.0f);
    EXPECT_EQ(object_.transform().localScale(), scale);
    EXPECT_EQ(other.transform().position().x, 10.0f);
    EXPECT_EQ(Tweens::Kill(object_), 0);
}

TEST_F(TweensTest, KillWithCompleteJumpsToTheEndAndRunsTheAction) {
    int completions = 0;
    // Three yoyo loops run forwards, back and forwards, so completing ends at 10; with two loops
    // the end would be the start value 0.
    Tween tween = MoveX(10, 1.0f).SetLoops(3, LoopType::Yoyo).OnComplete([&completions] { ++completions; });
    Run(0.2f);
    tween.Kill(true);
    EXPECT_EQ(X(), 10.0f) << "the end of the last (forward) loop";
    EXPECT_EQ(completions, 1);
    // The handle has outlived its tween, so a second completing kill must not run the action
    // again.
    tween.Kill(true);
    Run(1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweensTest, DestroyedTargetStopsQuietly) {
    bool completed = false;
    Tween tween = MoveX(10, 1.0f).OnComplete([&completed] { completed = true; });
    Run(0.2f);
    Destroy(object_);
    EXPECT_FALSE(tween.IsActive()) << "from the Destroy call on";
    Run(2.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(completed);
    // Configuring and completing through a handle whose target is gone must neither fail nor run
    // the action.
    tween.SetEase(Ease::InBack).Kill(true);
    EXPECT_FALSE(completed);
}

TEST_F(TweensTest, DestroyedWidgetStopsQuietly) {
    auto& group = object_.AddComponent<CanvasGroup>();
    Tween tween = Tweens::Fade(group, 0.0f, 1.0f);
    // No frame has run yet, so the tween loses its widget before its first step.
    DestroyImmediate(object_);
    EXPECT_FALSE(tween.IsActive());
    Run(1.0f);
    EXPECT_EQ(tweens_.ActiveCount(), 0);
}

TEST_F(TweensTest, FadesAndColoursWriteWidgets) {
    auto& group = object_.AddComponent<CanvasGroup>();
    GameObject& icon = GameObject::Create("Icon");
    auto& image = icon.AddComponent<Image>();
    image.SetColor({1, 0, 0, 1});
    GameObject& label = GameObject::Create("Label");
    auto& text = label.AddComponent<RtlText>();

    Tweens::Fade(group, 0.0f, 1.0f).SetEase(Ease::Linear);
    // The image starts at alpha 1, so half way to 0.5 is 0.75, while the group is half way from 1
    // to 0.
    Tweens::Fade(image, 0.5f, 1.0f).SetEase(Ease::Linear);
    Tweens::Color(text, {0, 0, 1, 0.5f}, 1.0f).SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_NEAR(group.alpha(), 0.5f, kEpsilon);
    EXPECT_NEAR(image.color().a, 0.75f, kEpsilon);
    EXPECT_EQ(glm::vec3(image.color()), glm::vec3(1, 0, 0)) << "a fade leaves the colour alone";
    Run(0.5f);
    EXPECT_EQ(group.alpha(), 0.0f);
    EXPECT_EQ(text.color(), glm::vec4(0, 0, 1, 0.5f));
    EXPECT_EQ(Tweens::Kill(image), 0) << "finished tweens are gone";
}

TEST_F(TweensTest, GenericTweenBelongsToItsOwner) {
    float value = 1.0f;
    // The getter supplies the start value 1 and the setter receives each new one; half way to 3 is
    // 2. The owner takes no part in the values but decides the lifetime: killing by it, or
    // destroying it, ends the tween.
    Tween tween = Tweens::To<float>(
                      object_, [&value] { return value; }, [&value](const float& v) { value = v; }, 3.0f, 1.0f)
                      .SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_NEAR(value, 2.0f, kEpsilon);
    EXPECT_EQ(Tweens::Kill(object_), 1);
    EXPECT_FALSE(tween.IsActive());

    GameObject& panel = GameObject::Create("Panel");
    float alpha = 0.0f;
    Tweens::To<float>(panel, [&alpha] { return alpha; }, [&alpha](const float& v) { alpha = v; }, 1.0f, 1.0f);
    Run(0.2f);
    const float before = alpha;
    Destroy(panel);
    Run(1.0f);
    EXPECT_EQ(alpha, before) << "no write after the owner's Destroy call, not even in that frame";
}

TEST_F(TweensTest, ZeroOrBadDurationEndsOnTheNextFrame) {
    for (float duration : {0.0f, -1.0f, std::nanf("")}) {
        object_.transform().SetPosition({0, 0, 0});
        int completions = 0;
        // Endless loops over no time could never finish, so a duration that is not positive ends
        // the tween after one step despite SetLoops(-1). The exact end value and a single
        // completion are required for all three inputs.
        MoveX(10, duration).SetLoops(-1).OnComplete([&completions] { ++completions; });
        runtime_.Frame(kFrame);
        EXPECT_EQ(X(), 10.0f) << duration;
        EXPECT_EQ(completions, 1) << duration;
    }
    EXPECT_TRUE(runtime_.LogContains("Tweens: duration nan refused"));
}

// A plain test without the fixture, which would add a tween system. Chained setters and Kill must
// accept the empty handle, so callers need no check of their own.
TEST(TweensWithoutSystem, LogAndReturnAnEmptyHandle) {
    Runtime runtime;
    GameObject& object = GameObject::Create("Target");
    Tween tween = Tweens::Move(object.transform(), {1, 0, 0}, 1.0f).SetEase(Ease::Linear).SetLoops(2);
    EXPECT_FALSE(tween.IsActive());
    tween.Kill(true);
    EXPECT_TRUE(runtime.LogContains("no tween system"));
    EXPECT_FALSE(Tween().IsActive());
}

}  // namespace
}  // namespace engine
