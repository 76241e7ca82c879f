/*
 * Checks the slider, the toggle, the image fill and the text alignment names. Sliders and toggles
 * are driven both through their setters and through pointer events at screen points, and their
 * listeners append to a vector, so one comparison covers the order, the values and the absence of
 * extra notifications. Bad numbers are fed in on purpose to show that they are clamped or refused.
 * The alignment test needs no runtime and walks through the vertical bands by their bit values.
 */
#include "UiFixture.h"

#include "engine/ui/RtlText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextAlignment.h"
#include "engine/ui/Toggle.h"

#include <cmath>
#include <vector>

namespace engine {
namespace {

using WidgetsTest = UiTest;

// `set` is the value given and `expected` the value read back after the range and rounding have
// been applied.
struct SliderCase {
    float min, max;
    bool whole;
    float set, expected;
};

class SliderValues : public UiTest, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderValues, AreClampedAndRounded) {
    const SliderCase& c = GetParam();
    Slider& slider = MakeRect("Slider", MakeCanvas("Canvas"), {0, 0}, {100, 20}).gameObject().AddComponent<Slider>();
    // The range and rounding are in place before the value is set, so the value is judged against
    // the final settings.
    slider.SetMinValue(c.min);
    slider.SetMaxValue(c.max);
    slider.SetWholeNumbers(c.whole);
    slider.SetValue(c.set);
    EXPECT_FLOAT_EQ(slider.value(), c.expected);
}

// Rounding must not leave the range: 12.7 ends at 10. Between 0.2 and 0.8 there is no whole
// number, so 0.5 stays as it is. With the bounds reversed, 5 and 1, setting 9 gives 5.
INSTANTIATE_TEST_SUITE_P(Cases, SliderValues,
                         ::testing::Values(SliderCase{0, 1, false, 0.55f, 0.55f},
                                           SliderCase{0, 1, false, 1.5f, 1.0f},
                                           SliderCase{0, 1, false, -3.0f, 0.0f},
                                           SliderCase{0, 10, true, 3.4f, 3.0f},
                                           SliderCase{0, 10, true, 3.5f, 4.0f},
                                           SliderCase{0, 10, true, 12.7f, 10.0f},
                                           SliderCase{0.5f, 2.5f, true, 0.6f, 1.0f},
                                           SliderCase{0.2f, 0.8f, true, 0.5f, 0.5f},
                                           SliderCase{5, 1, false, 9.0f, 5.0f}));

TEST_F(WidgetsTest, SliderNotifiesRealChangesAndRefusesNaN) {
    Slider& slider = MakeRect("Slider", MakeCanvas("Canvas"), {0, 0}, {100, 20}).gameObject().AddComponent<Slider>();
    std::vector<float> heard;
    slider.onValueChanged().Add(Action<float>::Of([&heard](float value) { heard.push_back(value); }));
    // Traced through the default range of 0 to 1: 0.25 is heard, its repeat is not, 7 is heard as
    // 1, and 2 clamps to the same 1 and stays quiet. The silent set stores 0.5, NaN leaves that
    // alone, and lowering the maximum to 0.4 pulls the value down, which is heard.
    slider.SetValue(0.25f);
    slider.SetValue(0.25f);
    slider.SetValue(7.0f);
    slider.SetValue(2.0f);
    slider.SetValueWithoutNotify(0.5f);
    slider.SetValue(std::nanf(""));
    slider.SetMaxValue(0.4f);
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 1.0f, 0.4f})) << "same value, clamped-to-same and silent sets stay quiet";
    EXPECT_FLOAT_EQ(slider.value(), 0.4f);
    EXPECT_TRUE(runtime_.LogContains("value is not a number"));
}

TEST_F(WidgetsTest, SliderFollowsTheFingerAndMovesItsFill) {
    GameObject& canvas = MakeCanvas("Canvas");
    RectTransform& area = MakeRect("Volume", canvas, {0, 0}, {200, 40});
    area.gameObject().AddComponent<Image>();
    Slider& slider = area.gameObject().AddComponent<Slider>();
    RectTransform& fill = MakeRect("Fill", area.gameObject(), {0, 0}, {0, 0});
    slider.SetFillRect(fill);
    slider.SetMaxValue(10);

    // The slider is 200 wide and centred, so x -50 is (-50 + 100) / 200 = 0.25 of the range of 10,
    // giving 2.5. In the same way x 60 gives 0.8, so 8; the y of 5 plays no part.
    events_.PointerDown(0, Screen({-50, 0}));
    EXPECT_FLOAT_EQ(slider.value(), 2.5f);
    events_.PointerMove(0, Screen({60, 5}));
    EXPECT_FLOAT_EQ(slider.value(), 8.0f);
    // The finger is now far outside the slider, yet the drag goes on and the value stops at the
    // maximum.
    events_.PointerMove(0, Screen({400, 0}));
    events_.PointerUp(0, Screen({400, 0}));
    EXPECT_FLOAT_EQ(slider.value(), 10.0f);
    EXPECT_EQ(fill.anchorMax().x, 1.0f);

    slider.SetValue(3);
    // The fill's right anchor is the value as a share of the range, 3 / 10, so the fill stretches
    // with the slider without a size of its own.
    EXPECT_FLOAT_EQ(fill.anchorMax().x, 0.3f);
    slider.SetInteractable(false);
    // This point would give 9.5 if the slider took it, so an unchanged 3 proves that the tap was
    // ignored.
    Tap(Screen({90, 0}));
    EXPECT_FLOAT_EQ(slider.value(), 3.0f) << "a non-interactable slider ignores the finger";
}

TEST_F(WidgetsTest, ToggleFlipsOnClickAndShowsItsCheck) {
    GameObject& canvas = MakeCanvas("Canvas");
    RectTransform& box = MakeRect("Sound", canvas, {0, 0}, {80, 80});
    box.gameObject().AddComponent<Image>();
    Toggle& toggle = box.gameObject().AddComponent<Toggle>();
    Image& check = MakeImage("Check", box.gameObject(), {0, 0}, {40, 40});
    // The check lies over the middle of the box, exactly where the test taps, so it must let the
    // pointer through to the toggle.
    check.SetRaycastTarget(false);
    toggle.SetGraphic(check);
    std::vector<bool> heard;
    toggle.onValueChanged().Add(Action<bool>::Of([&heard](bool on) { heard.push_back(on); }));
    EXPECT_FALSE(check.IsEnabled());

    Tap(Screen({0, 0}));
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(check.IsEnabled());
    Tap(Screen({0, 0}));
    // Changes the state without a notification, so the list below ends with the second tap.
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(WidgetsTest, ImageFillIsClamped) {
    Image& image = MakeImage("Bar", MakeCanvas("Canvas"), {0, 0}, {10, 10});
    image.SetFillAmount(1.7f);
    EXPECT_EQ(image.fillAmount(), 1.0f);
    image.SetFillAmount(-0.2f);
    EXPECT_EQ(image.fillAmount(), 0.0f);
    // NaN compares false with everything, so it needs care beyond an ordinary range check.
    image.SetFillAmount(std::nanf(""));
    EXPECT_EQ(image.fillAmount(), 0.0f);
}

// An alignment is a vertical band bit combined with a horizontal flag. Left is 1, so TopLeft is
// 256 + 1 = 257 and TopRight is 257 + 3 = 260.
TEST(TextAlignmentTest, NamesRoundTripAndRightIsLeftPlusThreeInEveryBand) {
    const int bands[] = {256, 512, 1024, 2048, 4096, 8192};
    for (int band : bands) {
        const auto left = TextAlignmentFromValue(band | TextAlignmentFlags::Left);
        // Stops here if the value is unknown, because the next line dereferences the optional.
        ASSERT_TRUE(left) << band;
        const std::string_view leftName = TextAlignmentName(*left);
        EXPECT_NE(leftName.find("Left"), std::string_view::npos) << leftName;
        EXPECT_EQ(TextAlignmentFromName(leftName), left);

        const auto right = TextAlignmentFromValue(static_cast<int>(*left) + 3);
        ASSERT_TRUE(right) << leftName;
        const std::string_view rightName = TextAlignmentName(*right);
        // Cuts the four letters of "Left" off the end and adds "Right", so "TopLeft" must pair
        // with "TopRight".
        EXPECT_EQ(std::string(rightName), std::string(leftName.substr(0, leftName.size() - 4)) + "Right");

        const std::string_view centre = TextAlignmentName(static_cast<TextAlignment>(band | TextAlignmentFlags::Center));
        EXPECT_EQ(centre.find("Left"), std::string_view::npos);
        EXPECT_EQ(centre.find("Right"), std::string_view::npos) << "centred labels are never mirrored";
    }
    EXPECT_EQ(static_cast<int>(TextAlignment::TopLeft), 257);
    EXPECT_EQ(TextAlignmentName(TextAlignment::MidlineRight), "MidlineRight");
    EXPECT_FALSE(TextAlignmentFromValue(257 + 6)) << "no alignment between Right and Justified";
    // Names are matched with their exact case.
    EXPECT_FALSE(TextAlignmentFromName("topleft"));
}

}  // namespace
}  // namespace engine
