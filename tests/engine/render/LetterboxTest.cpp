/*
 * Checks how a portrait picture is fitted into a window of any shape and how window points map
 * onto the game's screen. Fit gives the largest centred viewport with the portrait aspect, and
 * WindowToScreen measures a point against that viewport, turning y over because window points
 * count from the top and screen pixels from the bottom.
 */
#include "engine/render/Letterbox.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct FitCase {
    glm::ivec2 window;
    Viewport expected;
};

class LetterboxFitTest : public testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFitTest, KeepsThePortraitPictureCentred) {
    const FitCase& c = GetParam();
    EXPECT_EQ(Letterbox::Fit(c.window), c.expected);
}

// For 1920 x 1080 the height decides: 1080 * 540 / 960 = 607.5, rounded to 608, and (1920 - 608) /
// 2 = 656 is the left bar. For 540 x 1200 the width decides, leaving (1200 - 960) / 2 = 120 at
// each end. A window with no width or no height gives an empty viewport.
INSTANTIATE_TEST_SUITE_P(Windows, LetterboxFitTest,
                         testing::Values(FitCase{{540, 960}, {0, 0, 540, 960}},       // the default: no bars
                                         FitCase{{1920, 1080}, {656, 0, 608, 1080}},  // landscape: bars left and right
                                         FitCase{{540, 1200}, {0, 120, 540, 960}},    // taller: bars above and below
                                         FitCase{{541, 960}, {0, 0, 540, 960}},       // one spare column is a bar
                                         FitCase{{0, 960}, {}},                      // minimised
                                         FitCase{{540, 0}, {}}));

TEST(LetterboxTest, EveryFitHasThePortraitAspect) {
    for (glm::ivec2 window : {glm::ivec2{333, 777}, glm::ivec2{1000, 1000}, glm::ivec2{3840, 2160}, glm::ivec2{17, 5000}}) {
        const Viewport view = Letterbox::Fit(window);
        EXPECT_LE(view.width, window.x);
        EXPECT_LE(view.height, window.y);
        EXPECT_TRUE(view.width == window.x || view.height == window.y) << "as large as fits";
        // Whole pixels cannot hit the aspect exactly: a width off by one pixel shifts the ratio by
        // 1 / height, which is the tolerance.
        EXPECT_NEAR(static_cast<float>(view.width) / static_cast<float>(view.height), Letterbox::kPortraitAspect,
                    1.0f / static_cast<float>(view.height));
    }
}

TEST(LetterboxTest, WindowPointsBecomeScreenPixelsFromTheBottomLeft) {
    // A landscape window: the picture is 608 wide from x = 656; the screen is 1080 x 1920.
    const glm::ivec2 window{1920, 1080};
    const glm::vec2 screen{1080.0f, 1920.0f};
    const Viewport view = Letterbox::Fit(window);
    auto toScreen = [&](glm::vec2 point) { return Letterbox::WindowToScreen(point, window, screen); };
    const glm::vec2 topLeft = toScreen({static_cast<float>(view.x), 0.0f});
    EXPECT_NEAR(topLeft.x, 0.0f, 1e-3f);
    EXPECT_NEAR(topLeft.y, 1920.0f, 1e-3f) << "the window's top is the screen's top";
    const glm::vec2 centre = toScreen({960.0f, 540.0f});
    EXPECT_NEAR(centre.x, 540.0f, 2.0f);
    EXPECT_NEAR(centre.y, 960.0f, 1e-3f);
    const glm::vec2 bottomRight = toScreen({static_cast<float>(view.x + view.width), 1080.0f});
    EXPECT_NEAR(bottomRight.x, 1080.0f, 1e-3f);
    EXPECT_NEAR(bottomRight.y, 0.0f, 1e-3f);
    // Points on the bars are not clamped to the edge: (100 - 656) / 608 * 1080 is about -988, so a
    // caller can tell a press outside the picture.
    EXPECT_LT(toScreen({100.0f, 540.0f}).x, 0.0f) << "a press on the left bar is off the screen";
    EXPECT_GT(toScreen({1900.0f, 540.0f}).x, 1080.0f) << "and on the right bar too";
}

TEST(LetterboxTest, AMinimisedWindowMapsNowhereInParticular) {
    const glm::vec2 point = Letterbox::WindowToScreen({10.0f, 10.0f}, {0, 0}, {1080.0f, 1920.0f});
    EXPECT_EQ(point, glm::vec2(0.0f));
}

}  // namespace
}  // namespace engine
