/*
 * Checks where rectangles land on the screen and how a canvas scales to fit it. Two tables drive
 * parameterised tests, one for anchors, pivots and sizes and one for screen sizes and scale modes,
 * while the single tests cover the root canvas, local scale, moves in pixels and refused settings.
 * Each test builds a canvas tree through the fixture, sets fields, then reads the computed result
 * back. Rectangles are compared as a lower-left corner and a size in pixels, with y growing
 * upwards.
 */
#include "UiFixture.h"

#include <cmath>

namespace engine {
namespace {

using RectTransformTest = UiTest;

// The inputs are in canvas units; `screen` is the expected result in pixels. `what` is printed
// when a case fails.
struct AnchorCase {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect screen;
};

class AnchorMath : public UiTest, public ::testing::WithParamInterface<AnchorCase> {};

// The parent is a 400 x 200 panel whose lower-left corner is at pixel (100, 300).
TEST_P(AnchorMath, PlacesTheRectInsideItsParent) {
    const AnchorCase& c = GetParam();
    GameObject& canvas = MakeCanvas("Canvas");
    RectTransform& panel = MakeRect("Panel", canvas, {0, 0}, {400, 200});
    // With both anchors and the pivot at the lower-left corner, the anchored position is the
    // panel's own corner in pixels, so the expected values in the table can be worked out by hand.
    panel.SetAnchors({0, 0}, {0, 0});
    panel.SetPivot({0, 0});
    panel.SetAnchoredPosition({100, 300});
    RectTransform& rect = MakeRect("Child", panel.gameObject(), c.anchoredPosition, c.sizeDelta);
    rect.SetAnchors(c.anchorMin, c.anchorMax);
    rect.SetPivot(c.pivot);

    EXPECT_EQ(rect.screenRect(), c.screen) << c.what;
}

// Size is the anchor span plus sizeDelta, and the pivot sits at its fraction of the span plus
// anchoredPosition. In the stretched case the span is 400 x 200, so the size is 380 x 180 around
// (300, 400), which puts the corner at (110, 310). In the top-right case the pivot is at (500,
// 500) - (5, 5) = (495, 495), and taking off 60 x 40 gives (435, 455).
INSTANTIATE_TEST_SUITE_P(
    Cases, AnchorMath,
    ::testing::Values(
        AnchorCase{"centred, fixed size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {{250, 375}, {100, 50}}},
        AnchorCase{"centred, offset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 50}, {{260, 355}, {100, 50}}},
        AnchorCase{"stretched with a 10-unit margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {{110, 310}, {380, 180}}},
        AnchorCase{"top-right corner, pivot on its own top-right", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {60, 40}, {{435, 455}, {60, 40}}},
        AnchorCase{"bottom-left, pivot bottom-left", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {60, 40}, {{100, 300}, {60, 40}}},
        AnchorCase{"bottom strip, stretched across", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 30}, {{100, 310}, {400, 30}}},
        AnchorCase{"pivot moves the rect, not the anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 50}, {{300, 350}, {100, 50}}}));

TEST_F(RectTransformTest, TheCanvasCoversTheScreenWhateverItsFields) {
    GameObject& canvas = MakeCanvas("Canvas");
    RectTransform& root = *canvas.GetComponent<RectTransform>();
    // Neither value may show in the result: the root rectangle comes from the screen, not from its
    // own fields.
    root.SetSizeDelta({5, 5});
    root.SetAnchoredPosition({300, 300});
    EXPECT_EQ(root.screenRect(), (Rect{{0, 0}, {1080, 1920}}));
}

TEST_F(RectTransformTest, LocalScaleScalesAroundThePivotAndReachesTheChildren) {
    GameObject& canvas = MakeCanvas("Canvas");
    RectTransform& panel = MakeRect("Panel", canvas, {0, 0}, {200, 100});
    panel.transform().SetLocalScale({2, 0.5f, 1});
    RectTransform& child = MakeRect("Child", panel.gameObject(), {50, 0}, {20, 20});

    // The pivot stays at the screen centre (540, 960) while 200 x 100 becomes 400 x 50, so the
    // corner is (340, 935). The child's offset of 50 doubles to 100, which puts its centre at
    // (640, 960), and its 20 x 20 becomes 40 x 10.
    EXPECT_EQ(panel.screenRect(), (Rect{{340, 935}, {400, 50}}));
    EXPECT_EQ(child.screenRect(), (Rect{{620, 955}, {40, 10}}));
    EXPECT_EQ(child.ScreenToLocal(child.LocalToScreen({3, -4})), glm::vec2(3, -4));
}

TEST_F(RectTransformTest, MovingByScreenPixelsAccountsForScale) {
    GameObject& canvas = MakeCanvas("Canvas");
    RectTransform& panel = MakeRect("Panel", canvas, {0, 0}, {200, 100});
    panel.transform().SetLocalScale({2, 2, 1});
    RectTransform& child = MakeRect("Child", panel.gameObject(), {0, 0}, {20, 20});
    child.MoveByScreenDelta({40, -10});
    // The anchored position is in the parent's units, so the pixel delta is divided by the
    // parent's scale: 40 / 2 = 20 and -10 / 2 = -5.
    EXPECT_EQ(child.anchoredPosition(), glm::vec2(20, -5));
}

// `match` weighs the two screen ratios: 0 follows the width, 1 the height. `factor` is the
// expected number of pixels per canvas unit.
struct ScaleCase {
    glm::vec2 screen;
    Canvas::ScaleMode mode;
    float match;
    float factor;
};

class CanvasScale : public UiTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScale, FitsTheReferenceResolutionToTheScreen) {
    const ScaleCase& c = GetParam();
    input_.SetScreenSize(c.screen);
    GameObject& object = MakeCanvas("Canvas");
    Canvas& canvas = *object.GetComponent<Canvas>();
    canvas.SetScaleMode(c.mode);
    canvas.SetMatchWidthOrHeight(c.match);
    // Set in every case, so the ScaleWithScreenSize cases also show that this factor is ignored in
    // that mode.
    canvas.SetConstantScaleFactor(1.5f);

    EXPECT_NEAR(canvas.scaleFactor(), c.factor, 1e-4f);
    const glm::vec2 size = canvas.size();
    // The canvas size is in canvas units, so multiplying by the factor must give the screen back,
    // whichever mode is used.
    EXPECT_NEAR(size.x * c.factor, c.screen.x, 1e-2f);
    EXPECT_NEAR(size.y * c.factor, c.screen.y, 1e-2f);
    // A reference-sized rectangle shows at the reference size times the factor.
    RectTransform& full = MakeRect("Full", object, {0, 0}, Canvas::kReferenceResolution);
    EXPECT_NEAR(full.screenRect().height(), 1920 * c.factor, 1e-2f);
}

// For 1080 x 2400 the ratios to the reference are 1 and 1.25, so match 0 gives 1 and match 1 gives
// 1.25.
INSTANTIATE_TEST_SUITE_P(Cases, CanvasScale,
                         ::testing::Values(ScaleCase{{1080, 1920}, Canvas::ScaleMode::ScaleWithScreenSize, 0, 1},
                                           ScaleCase{{2160, 3840}, Canvas::ScaleMode::ScaleWithScreenSize, 0, 2},
                                           ScaleCase{{1080, 2400}, Canvas::ScaleMode::ScaleWithScreenSize, 0, 1},
                                           ScaleCase{{1080, 2400}, Canvas::ScaleMode::ScaleWithScreenSize, 1, 1.25f},
                                           // Twice as wide, half as tall: the log blend keeps 1.
                                           ScaleCase{{2160, 960}, Canvas::ScaleMode::ScaleWithScreenSize, 0.5f, 1},
                                           ScaleCase{{720, 1280}, Canvas::ScaleMode::ConstantPixelSize, 0, 1.5f}));

TEST_F(RectTransformTest, OutOfRangeCanvasSettingsAreRefused) {
    Canvas& canvas = *MakeCanvas("Canvas").GetComponent<Canvas>();
    canvas.SetMatchWidthOrHeight(7);
    EXPECT_EQ(canvas.matchWidthOrHeight(), 1.0f);
    // NaN is refused and the earlier 1 stays in place.
    canvas.SetMatchWidthOrHeight(std::nanf(""));
    EXPECT_EQ(canvas.matchWidthOrHeight(), 1.0f);
    // A zero width would make the width ratio a division by zero, so the whole pair is refused
    // with a log line and the default stays.
    canvas.SetReferenceResolution({0, 1920});
    EXPECT_EQ(canvas.referenceResolution(), Canvas::kReferenceResolution);
    EXPECT_TRUE(runtime_.LogContains("reference resolution"));
}

}  // namespace
}  // namespace engine
