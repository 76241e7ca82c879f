/*
 * Checks how injected touches, mouse states and key presses become the input that game code polls.
 * The fixture adds an InputSystem to a Runtime; tests inject events into it, run a frame, and read
 * the result through the static Input functions. Injected events wait for the next frame, so the
 * state read between two frames stays the same. The last test leaves the system out and checks the
 * defaults.
 */
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

class InputTest : public ::testing::Test {
protected:
    InputTest() : input_(runtime_.AddModule(std::make_unique<InputSystem>())) {}

    void Frame() { runtime_.Frame(1.0f / 60.0f); }

    // Must stay declared before input_, which is a reference to the module this runtime owns and
    // is initialised from it.
    Runtime runtime_;
    InputSystem& input_;
};

TEST_F(InputTest, TouchGoesThroughItsPhasesAndDisappears) {
    input_.InjectTouchDown(3, {10, 20});
    EXPECT_EQ(Input::touchCount(), 0) << "an injected touch waits for the next frame";

    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(10, 20));

    // No event arrives in this frame, yet the touch stays listed: a finger that is down is
    // reported until it lifts.
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    input_.InjectTouchMove(3, {15, 25});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(15, 25));

    input_.InjectTouchMove(3, {15, 25});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary) << "a move to the same place is no move";

    input_.InjectTouchUp(3);
    Frame();
    // A lifted touch is still listed for one frame, with its last position, so that polling code
    // can see Ended. It is gone a frame later.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(15, 25));

    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// Finger 7 comes first although 2 is the lower id, so an index is not a finger id. Indices also
// shift: once 7 has gone, finger 2 moves from index 1 to 0.
TEST_F(InputTest, TwoFingersAreListedInTheOrderTheyWentDown) {
    input_.InjectTouchDown(7, {1, 1});
    Frame();
    input_.InjectTouchDown(2, {2, 2});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

    input_.InjectTouchUp(7);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
}

// Three events for one finger arrive together, but a touch can show only one phase per frame. They
// are spread over three frames as Began, Ended and Began, so a quick tap is not lost.
TEST_F(InputTest, TapWithinOneFrameStillShowsBeganThenEnded) {
    input_.InjectTouchDown(0, {5, 5});
    input_.InjectTouchUp(0);
    input_.InjectTouchDown(0, {6, 6});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1) << "the second press follows the first lift";
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(6, 6));
}

TEST_F(InputTest, CancelledTouchShowsCanceledOnce) {
    input_.InjectTouchDown(1, {0, 0});
    Frame();
    input_.InjectTouchCancel(1);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// A move or lift does not create a touch; only a finger that went down is listed.
TEST_F(InputTest, StrayMoveAndLiftOfUnknownFingersAreIgnored) {
    input_.InjectTouchMove(4, {1, 1});
    input_.InjectTouchUp(5);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// Moving with the button up changes only the mouse position; a touch with finger id 0 exists while
// the button is held, plus the frame that shows the release.
TEST_F(InputTest, MouseStandsInForFingerZero) {
    input_.InjectMouse({100, 200}, false);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 200));
    EXPECT_FALSE(Input::GetMouseButton(0));

    input_.InjectMouse({110, 210}, true);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(110, 210));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(1));

    input_.InjectMouse({120, 220}, true);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(120, 220));

    // Position and button change in the same event. The touch goes straight to Ended at the new
    // place, with no Moved frame before it.
    input_.InjectMouse({130, 230}, false);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(130, 230)) << "released where the button went up";
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));

    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

// Like touches, the key press is held until the next frame, and it is cleared by the one after
// without a release event.
TEST_F(InputTest, BackKeyIsDownForOneFrame) {
    input_.InjectBackKey();
    EXPECT_FALSE(Input::BackKeyDown());
    Frame();
    EXPECT_TRUE(Input::BackKeyDown());
    Frame();
    EXPECT_FALSE(Input::BackKeyDown());
}

TEST_F(InputTest, BadScreenSizeAndBadTouchIndexAreRefused) {
    EXPECT_EQ(Input::ScreenSize(), glm::vec2(1080, 1920));
    input_.SetScreenSize({720, 1280});
    EXPECT_EQ(Input::ScreenSize(), glm::vec2(720, 1280));
    // A zero width is refused as a whole: the height isn't taken either, and the last good size
    // stays.
    input_.SetScreenSize({0, 1280});
    EXPECT_EQ(Input::ScreenSize(), glm::vec2(720, 1280));
    EXPECT_TRUE(runtime_.LogContains("screen size"));

    // With no touches listed, index 0 is already out of range. The touch returned has finger id 0,
    // which a real touch can also have, so callers must check touchCount first.
    Touch none = Input::GetTouch(0);
    EXPECT_EQ(none.fingerId, 0);
    EXPECT_TRUE(runtime_.LogContains("GetTouch(0) out of range"));
}

// No InputSystem is added here, so the static functions have to fall back to "nothing pressed" and
// the default screen size.
TEST(InputWithoutSystem, ReportsNoInput) {
    Runtime runtime;
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::BackKeyDown());
    EXPECT_EQ(Input::ScreenSize(), glm::vec2(1080, 1920));
}

}  // namespace
}  // namespace engine
