/*
 * Steps a Runtime by hand, one frame at a time, and checks what the CustomLerp and
 * CustomAnimations calls write to labels, images and sliders. A test makes its widgets, starts
 * animations on them, runs frames, then reads the widgets back. Ends are counted through `done`,
 * so a test can tell an animation that finished from one that was cut off with its widget. The
 * lifetime tests destroy or hide objects while animations run, and then run more frames than those
 * animations had left.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RtlText.h"
#include "engine/ui/Slider.h"
#include "game/foundation/CustomAnimations.h"
#include "game/foundation/CustomLerp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::test {
namespace {

// The tests count an animation's length in frames of this step: a time of 0.2 takes 20 frames,
// which is a third of a second here and not 0.2. Delays are checked in seconds instead.
constexpr float kFrame = 1.0f / 60.0f;

// Objects are created through a static call that takes no runtime, so the fixture holds one that
// is alive before the first Make and until after the test body.
class AnimationTest : public ::testing::Test {
protected:
    // The returned widget is a component of the new object, so the reference dangles once a test
    // has destroyed that object.
    template <class Widget>
    Widget& Make(const std::string& name) {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.AddComponent<engine::RectTransform>();
        return object.AddComponent<Widget>();
    }

    // Each action made here has the same key and adds to the same counter, so two animations that
    // both finish bring `done` to 2.
    engine::Action<> CountDone() { return engine::Action<>::Keyed(&done, 1, [this] { ++done; }); }

    // The label's text after each frame, until it stops changing or `frames` have run.
    std::vector<std::string> Texts(const engine::RtlText& label, int frames) {
        // The text before the first frame is entry 0, so the list is never empty and back() can be
        // called on it. Only changes are added after that; the frames keep running when the text
        // has settled, so an animation shorter than `frames` has also ended on return.
        std::vector<std::string> texts{label.text()};
        for (int i = 0; i < frames; ++i) {
            runtime.Frame(kFrame);
            if (label.text() != texts.back()) texts.push_back(label.text());
        }
        return texts;
    }

    engine::Runtime runtime;
    int done = 0;
};

// No frame runs in this test, so both the value and the ThenDo call must come from Lerp itself.
TEST_F(AnimationTest, ATimeOfZeroWritesTheFinalValueWithinTheCall) {
    auto& image = Make<engine::Image>("QuestProgress");
    CustomLerp::Lerp(image, 0.0f, 0.6f, 0.0f, CountDone());
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.6f);
    EXPECT_EQ(done, 1);
}

// At time 0.1 the progress rises by about a tenth per frame, so 0 to 100 takes about ten steps of
// 10. The 20 frames run here leave room for the end.
TEST_F(AnimationTest, AWholeNumberCounterRisesByAboutTenPerFrameAndEndsExactly) {
    auto& label = Make<engine::RtlText>("Coins");
    CustomLerp::Lerp(false, label, 0.0f, 100.0f, 0.1f, CountDone());
    EXPECT_EQ(label.text(), "0") << "the first value is written within the call";
    const std::vector<std::string> texts = Texts(label, 20);
    ASSERT_GE(texts.size(), 10u);
    EXPECT_EQ(texts.back(), "100");
    // The last step is left out because it may be shorter, when the value is set to its exact end.
    // The margin of one on either side allows for the rounding of each text to a whole number.
    for (std::size_t i = 1; i + 1 < texts.size(); ++i) {
        const int step = std::stoi(texts[i]) - std::stoi(texts[i - 1]);
        EXPECT_TRUE(step >= 9 && step <= 11) << texts[i - 1] << " -> " << texts[i];
    }
    EXPECT_EQ(done, 1);
}

TEST_F(AnimationTest, TextOverloadsFormatTheirFinalValue) {
    struct Case {
        const char* name;
        std::function<void(engine::RtlText&)> start;
        const char* final;
    };
    // The argument lists pick the overloads: no leading bool gives the decimal text, true a
    // fractional counter and false a whole one. A suffix stands before the number, and arrays are
    // joined by the separator, with 100 staying as it is while 0 rises to 10.
    const Case cases[] = {
        {"decimal", [](engine::RtlText& t) { CustomLerp::Lerp(t, 0.0f, 2.5f, 0.05f, engine::Action<>::Of([] {})); },
         "2.5"},
        {"float counter", [](engine::RtlText& t) { CustomLerp::Lerp(true, t, 1.0f, 0.25f, 0.05f); }, "0.25"},
        {"suffix first", [](engine::RtlText& t) { CustomLerp::Lerp(false, t, 0.0f, 40.0f, 0.05f, {}, "x"); }, "x40"},
        {"array", [](engine::RtlText& t) { CustomLerp::Lerp(false, t, {0.0f, 100.0f}, {10.0f, 100.0f}, '/', 0.05f); },
         "10/100"},
    };
    for (const Case& c : cases) {
        auto& label = Make<engine::RtlText>(c.name);
        c.start(label);
        EXPECT_EQ(Texts(label, 10).back(), c.final) << c.name;
    }
}

// The first check comes at 0.25 s, inside the delay, and proves that the start value 5 is not
// written early. The second comes at 0.55 s, well past the 0.3 s delay and the five frames, about
// 0.08 s, that the count itself takes.
TEST_F(AnimationTest, ADelayedCounterWritesNothingUntilItsDelayHasPassed) {
    auto& label = Make<engine::RtlText>("Score");
    label.SetText("old");
    CustomLerp::Lerp(false, label, 5.0f, 9.0f, 0.05f, CountDone(), 0.3f);
    runtime.RunFor(0.25, kFrame);
    EXPECT_EQ(label.text(), "old");
    runtime.RunFor(0.3, kFrame);
    EXPECT_EQ(label.text(), "9");
    EXPECT_EQ(done, 1);
}

TEST_F(AnimationTest, SliderAndPlainValueAnimationsReachTheirEnd) {
    auto& slider = Make<engine::Slider>("LevelBar");
    CustomLerp::Lerp(slider, 0.0f, 0.8f, 0.2f, CountDone());
    // With the extra number in front, the slider serves only as the owner of a timing: it still
    // reads 0 after this call and ends at 0.8, the end of the call above, not at 1.
    CustomLerp::Lerp(slider, 3.0f, 0.0f, 1.0f, 0.2f, CountDone());
    EXPECT_EQ(slider.value(), 0.0f);
    runtime.RunFor(10 * kFrame, kFrame);
    EXPECT_GT(slider.value(), 0.0f);
    EXPECT_LT(slider.value(), 0.8f);
    EXPECT_EQ(done, 0) << "time 0.2 takes 20 frames";
    runtime.RunFor(15 * kFrame, kFrame);
    EXPECT_FLOAT_EQ(slider.value(), 0.8f);
    EXPECT_EQ(done, 2);
}

// A scene reload destroys the counters while their animations run: the animations must end
// without touching them (the sanitizer build checks) and without calling ThenDo.
TEST_F(AnimationTest, AnAnimationWhoseWidgetIsDestroyedEndsQuietly) {
    auto& label = Make<engine::RtlText>("Gems");
    auto& image = Make<engine::Image>("Bar");
    CustomLerp::Lerp(false, label, 0.0f, 50.0f, 0.2f, CountDone());
    CustomLerp::Lerp(image, 0.0f, 1.0f, 0.2f, CountDone());
    // Three of the 20 frames have run, so both animations are under way when their objects go.
    runtime.RunFor(3 * kFrame, kFrame);
    engine::DestroyImmediate(label.gameObject());
    engine::DestroyImmediate(image.gameObject());
    // Checked before another frame runs, so the routines must end inside DestroyImmediate and not
    // at their next step.
    EXPECT_EQ(runtime.routines().Count(), 0u) << "ended with their widgets";
    runtime.RunFor(30 * kFrame, kFrame);
    EXPECT_EQ(done, 0);
}

// Reads a label's text as its object goes, at the end of the frame of its Destroy call.
class LastWords : public engine::ComponentOf<LastWords> {
public:
    // Keeps pointers to both arguments, so the label and the string must still exist when the
    // object is destroyed. Here the label is on the same object.
    LastWords(const engine::RtlText& label, std::string& said) : label_(&label), said_(&said) {}
    void OnDestroy() override { *said_ = label_->text(); }

private:
    const engine::RtlText* label_;
    std::string* said_;
};

TEST_F(AnimationTest, AHiddenCounterKeepsCountingAndADestroyedOneStopsInTheDestroyCall) {
    auto& hidden = Make<engine::RtlText>("Coins");
    auto& doomed = Make<engine::RtlText>("Score");
    std::string lastShown;
    doomed.gameObject().AddComponent<LastWords>(doomed, lastShown);
    CustomLerp::Lerp(false, hidden, 0.0f, 10.0f, 0.05f, CountDone());
    CustomLerp::Lerp(false, doomed, 0.0f, 10.0f, 0.05f, CountDone());
    hidden.gameObject().SetActive(false);
    // Destroy leaves the object in place until the end of the next frame, so a routine that still
    // ran in that frame could write to the label. At time 0.05 its first step would show about 2
    // in place of 0.
    engine::Destroy(doomed.gameObject());
    runtime.Frame(kFrame);
    EXPECT_EQ(lastShown, "0") << "no write after the Destroy call, not even in that frame";
    runtime.RunFor(10 * kFrame, kFrame);
    EXPECT_EQ(hidden.text(), "10");
    EXPECT_EQ(done, 1);
}

// The owner is a bare object without a widget; its end alone must stop the timing, although
// nothing would be written to it.
TEST_F(AnimationTest, APlainTimingEndsWithItsOwner) {
    engine::GameObject& panel = engine::GameObject::Create("Panel");
    CustomLerp::Lerp(panel, 0.0f, 0.0f, 1.0f, 0.05f, CountDone());
    engine::DestroyImmediate(panel);
    runtime.RunFor(10 * kFrame, kFrame);
    EXPECT_EQ(done, 0);
}

TEST_F(AnimationTest, CountersShowEveryDigitOfLargeWholeNumbers) {
    auto& coins = Make<engine::RtlText>("Coins");
    // Between 2^26 and 2^27 neighbouring floats are 8 apart, so 123456789 would round to
    // 123456792. The texts on the way must stay within the range too, not only the last one.
    const int from = 123456700;
    const int to = 123456789;
    CustomLerp::Lerp(false, coins, from, to, 0.05f, CountDone());
    for (const std::string& text : Texts(coins, 10)) {
        const long value = std::stol(text);
        EXPECT_TRUE(value >= from && value <= to) << text;
    }
    EXPECT_EQ(coins.text(), "123456789") << "a float would show 123456792";

    auto& level = Make<engine::RtlText>("Level");
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold; it would come out as
    // 16777216, so the array overload has to keep doubles as well.
    CustomLerp::Lerp(false, level, {0.0, 16777216.0}, {16777217.0, 16777217.0}, '/', 0.05f);
    EXPECT_EQ(Texts(level, 10).back(), "16777217/16777217");
}

// Float arithmetic leaves a value a hair off the number meant (the last step of an
// animation of time 1 stops at a progress of 0.99999934); a counter never shows that.
TEST_F(AnimationTest, AFloatCounterShowsNoRoundingNoise) {
    auto& multiplier = Make<engine::RtlText>("Multiplier");
    // In float, 1 - 0.8 is slightly below 0.2. Each of the 100 steps adds 0.8 / 100 = 0.008, so a
    // clean text has at most three decimals, as in "0.208", which is five characters; noise would
    // make it longer.
    CustomLerp::Lerp(true, multiplier, 1.0f - 0.8f, 1.0f, 1.0f, CountDone());
    const std::vector<std::string> texts = Texts(multiplier, 110);
    EXPECT_EQ(texts.front(), "0.2");
    EXPECT_EQ(texts.back(), "1");
    for (const std::string& text : texts) EXPECT_LE(text.size(), 5u) << text << " is not a step of 0.008";
    EXPECT_EQ(done, 1);
}

TEST_F(AnimationTest, TextPopScalesUpAndBackToOne) {
    runtime.AddModule(std::make_unique<engine::TweenSystem>());
    auto& label = Make<engine::RtlText>("Coins");
    CustomAnimations::TextPopAnimation(label, 1.2f, 0.2f, 0.0f);
    float largest = 1.0f;
    for (int i = 0; i < 30; ++i) {
        runtime.Frame(kFrame);
        // The peak can fall between two frames, so the largest scale seen need only come near 1.2,
        // while the scale at rest must be 1 again.
        largest = std::max(largest, label.transform().localScale().x);
    }
    EXPECT_GT(largest, 1.15f);
    EXPECT_FLOAT_EQ(label.transform().localScale().x, 1.0f);

    auto& doomed = Make<engine::RtlText>("Doomed");
    CustomAnimations::TextPopAnimation(doomed, 1.2f, 0.2f, 0.05f);
    // The label goes before any frame has run, so whatever the pop had started must end with it
    // and leave no routine behind.
    engine::DestroyImmediate(doomed.gameObject());
    runtime.RunFor(0.5, kFrame);
    EXPECT_EQ(runtime.routines().Count(), 0u);
}

}  // namespace
}  // namespace game::test
