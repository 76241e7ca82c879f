/*
 * Checks which interface element receives a press and what the press then does. Most tests lay
 * overlapping buttons on a canvas, press at a canvas position converted by Screen, and compare
 * click counters. Pointer calls go straight to the event system, except in the test that injects
 * touches into the input and steps frames. The last test adds a scroll view, where one gesture has
 * to be either a click or a drag.
 */
#include "UiFixture.h"

#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

#include <vector>

namespace engine {
namespace {

using EventSystemTest = UiTest;

// What table code sees from its Update when a finger comes down.
class OverInterfaceProbe final : public ComponentOf<OverInterfaceProbe> {
public:
    // Records one answer per new touch, in the frame where the touch begins; later frames of the
    // same touch add nothing.
    void Update() override {
        if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began) {
            seen.push_back(EventSystem::Current()->IsPointerOverGameObject());
        }
    }
    std::vector<bool> seen;
};

TEST_F(EventSystemTest, TheTopMostTargetTakesThePress) {
    GameObject& canvas = MakeCanvas("Canvas");
    int under = 0, over = 0, parent = 0, child = 0;
    MakeButton("Under", canvas, {0, 0}, {200, 200}, under);
    MakeButton("Over", canvas, {0, 0}, {200, 200}, over);
    Button& outer = MakeButton("Outer", canvas, {400, 0}, {200, 200}, parent);
    MakeButton("Inner", outer.gameObject(), {0, 0}, {50, 50}, child);

    Tap(Screen({0, 0}));
    Tap(Screen({400, 0}));
    // The outer button spans x 300 to 500 and the inner one 375 to 425, so 480 hits the parent
    // beside its child.
    Tap(Screen({480, 0}));

    EXPECT_EQ(under, 0) << "a later sibling is drawn over an earlier one";
    EXPECT_EQ(over, 1);
    EXPECT_EQ(child, 1) << "a child is drawn over its parent";
    EXPECT_EQ(parent, 1) << "the parent still takes presses outside the child";
}

TEST_F(EventSystemTest, CanvasesStackBySortingOrderNotCreationOrder) {
    int popup = 0, hud = 0;
    // The popups are created first but sort higher, so going by creation order would send the
    // presses to the Hud.
    GameObject& popups = MakeCanvas("Popups", 10);
    GameObject& main = MakeCanvas("Hud", 0);
    MakeButton("Shop", main, {0, 0}, {100, 100}, hud);
    MakeButton("Coins", main, {300, 0}, {100, 100}, hud);
    // A backdrop takes presses without reacting: the interface under it is unreachable.
    MakeImage("Backdrop", popups, {0, 0}, {1080, 1920});
    MakeButton("Close", popups, {0, 0}, {100, 100}, popup);

    Tap(Screen({0, 0}));
    // Only the backdrop lies over Coins at this point. It has no click action, yet the press must
    // not reach the button.
    Tap(Screen({300, 0}));

    EXPECT_EQ(popup, 1);
    EXPECT_EQ(hud, 0);
    EXPECT_TRUE(events_.IsPointerOverGameObject(Screen({300, 0})));
}

TEST_F(EventSystemTest, GraphicsThatAreNoTargetsLetPressesThrough) {
    GameObject& canvas = MakeCanvas("Canvas");
    int clicks = 0;
    // Three images cover the button, each exempt for a different reason: no raycast target,
    // disabled component, inactive object.
    MakeButton("Button", canvas, {0, 0}, {200, 200}, clicks);
    MakeImage("Label", canvas, {0, 0}, {200, 200}).SetRaycastTarget(false);
    MakeImage("Hidden", canvas, {0, 0}, {200, 200}).SetEnabled(false);
    MakeImage("Closed", canvas, {0, 0}, {200, 200}).gameObject().SetActive(false);

    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, CanvasGroupsBlockAndDisableSubtrees) {
    GameObject& canvas = MakeCanvas("Canvas");
    int below = 0, inside = 0, kept = 0;
    MakeButton("Below", canvas, {0, 0}, {200, 200}, below);
    RectTransform& panel = MakeRect("Panel", canvas, {0, 0}, {1080, 1920});
    CanvasGroup& group = panel.gameObject().AddComponent<CanvasGroup>();
    MakeButton("Inside", panel.gameObject(), {0, 0}, {200, 200}, inside);
    Button& keeper = MakeButton("Kept", panel.gameObject(), {300, 0}, {200, 200}, kept);
    // Kept sits in the same panel but ignores its parent groups, so the changes to the panel's
    // group below must not affect it.
    keeper.gameObject().AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);

    group.SetBlocksRaycasts(false);
    Tap(Screen({0, 0}));
    EXPECT_EQ(below, 1) << "a group that blocks no raycasts is transparent to presses";
    EXPECT_EQ(inside, 0);
    Tap(Screen({300, 0}));
    EXPECT_EQ(kept, 1) << "a group that ignores its parents is not made transparent by them";

    group.SetBlocksRaycasts(true);
    // The two settings act apart: blocking decides whether a press stops here, interactable
    // whether the button reacts. Blocking without being interactable swallows the press, so
    // neither Inside nor Below counts.
    group.SetInteractable(false);
    Tap(Screen({0, 0}));
    EXPECT_EQ(inside, 0) << "inside a non-interactable group the button does nothing";
    EXPECT_EQ(below, 1) << "but it still takes the press";
    EXPECT_TRUE(events_.IsPointerOverGameObject(Screen({0, 0})));
    Tap(Screen({300, 0}));
    EXPECT_EQ(kept, 2);

    // The group still says non-interactable, but once disabled it no longer applies and the button
    // works again.
    group.SetEnabled(false);
    Tap(Screen({0, 0}));
    EXPECT_EQ(inside, 1) << "a disabled group has no say";
}

TEST_F(EventSystemTest, NonInteractableButtonSwallowsThePress) {
    GameObject& canvas = MakeCanvas("Canvas");
    int below = 0, greyed = 0;
    MakeButton("Below", canvas, {0, 0}, {200, 200}, below);
    MakeButton("Greyed", canvas, {0, 0}, {200, 200}, greyed).SetInteractable(false);
    Tap(Screen({0, 0}));
    EXPECT_EQ(greyed, 0);
    EXPECT_EQ(below, 0);
}

// One press and release in canvas positions, with the number of clicks expected on the button at
// the origin. The second button at x = 300 must never count.
struct ClickCase {
    const char* what;
    glm::vec2 down, up;
    int clicks;
};

class ClickRelease : public UiTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickRelease, FiresOnlyOnReleaseOverThePressedButton) {
    const ClickCase& c = GetParam();
    GameObject& canvas = MakeCanvas("Canvas");
    int clicks = 0, other = 0;
    MakeButton("Button", canvas, {0, 0}, {200, 200}, clicks);
    MakeButton("Other", canvas, {300, 0}, {200, 200}, other);

    events_.PointerDown(4, Screen(c.down));
    EXPECT_EQ(clicks, 0) << "nothing fires on the press itself";
    events_.PointerMove(4, Screen(c.up));
    events_.PointerUp(4, Screen(c.up));
    // The first release ends the press, so a repeated one finds nothing to click and the count
    // stays at 1.
    events_.PointerUp(4, Screen(c.up));

    EXPECT_EQ(clicks, c.clicks) << c.what;
    EXPECT_EQ(other, 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, ClickRelease,
                         ::testing::Values(ClickCase{"down and up on it", {0, 0}, {50, 50}, 1},
                                           ClickCase{"released on empty space", {0, 0}, {0, 500}, 0},
                                           ClickCase{"released on another button", {0, 0}, {300, 0}, 0},
                                           ClickCase{"pressed elsewhere, released on it", {0, 500}, {0, 0}, 0},
                                           ClickCase{"pressed on another, released on it", {300, 0}, {0, 0}, 0}));

TEST_F(EventSystemTest, ACancelledTouchNeverClicks) {
    GameObject& canvas = MakeCanvas("Canvas");
    int clicks = 0;
    MakeButton("Button", canvas, {0, 0}, {200, 200}, clicks);
    events_.PointerDown(0, Screen({0, 0}));
    // The cancel forgets the press, so the release that follows on the same spot has no pressed
    // button to match.
    events_.PointerCancel(0);
    events_.PointerUp(0, Screen({0, 0}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, TouchesFromInputAreRoutedAndTableCodeCanAskFirst) {
    GameObject& canvas = MakeCanvas("Canvas");
    int clicks = 0;
    MakeButton("Button", canvas, {0, 0}, {200, 200}, clicks);
    OverInterfaceProbe& table = GameObject::Create("Table").AddComponent<OverInterfaceProbe>();

    input_.InjectTouchDown(0, Screen({0, 0}));
    // Each injected change gets a frame of its own, so the touch is seen to begin before it ends.
    // The probe then has one entry for each of the two touches.
    Frame();
    input_.InjectTouchUp(0);
    Frame();
    input_.InjectTouchDown(0, Screen({0, 600}));
    Frame();
    input_.InjectTouchUp(0);
    Frame();

    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(table.seen, (std::vector<bool>{true, false})) << "over the button, then over the table";
}

TEST_F(EventSystemTest, DraggingAListScrollsItAndLetsTheButtonGo) {
    GameObject& canvas = MakeCanvas("Canvas");
    // The view spans y -200 to 200 and the content is 1000 tall, which leaves 600 units to scroll.
    // Anchored and pivoted at its top-left corner, the content starts level with the view's top.
    RectTransform& view = MakeRect("List", canvas, {0, 0}, {400, 400});
    view.gameObject().AddComponent<Image>();
    view.gameObject().AddComponent<RectMask>();
    ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
    RectTransform& content = MakeRect("Content", view.gameObject(), {0, 0}, {400, 1000});
    content.SetAnchors({0, 1}, {0, 1});
    content.SetPivot({0, 1});
    scroll.SetContent(content);
    scroll.SetHorizontal(false);
    int clicks = 0, hiddenClicks = 0;
    Button& row = MakeButton("Row", content.gameObject(), {0, 0}, {400, 100}, clicks);
    row.GetComponent<RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
    row.GetComponent<RectTransform>()->SetAnchoredPosition({0, -50});
    Button& far = MakeButton("Far", content.gameObject(), {0, 0}, {400, 100}, hiddenClicks);
    far.GetComponent<RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
    // Far fills the units 500 to 600 below the content's top, outside the 400 unit view before any
    // scrolling.
    far.GetComponent<RectTransform>()->SetAnchoredPosition({0, -550});
    Frame();
    EXPECT_EQ(scroll.normalizedPosition().y, 1.0f) << "a list starts at its top";

    events_.PointerDown(0, Screen({0, 150}));
    // The finger and the row both move up by 100, so the release is still over the pressed row.
    // The drag itself has to cancel the click.
    events_.PointerMove(0, Screen({0, 250}));
    events_.PointerUp(0, Screen({0, 250}));
    EXPECT_EQ(clicks, 0) << "a drag is no click";
    EXPECT_FLOAT_EQ(content.screenRect().max().y, Screen({0, 300}).y);
    EXPECT_FLOAT_EQ(scroll.normalizedPosition().y, 1.0f - 100.0f / 600.0f);

    // After scrolling by 100, Far spans y -300 to -200, just below the view's lower edge. The tap
    // is on the row, and the mask alone keeps it from counting.
    Tap(Screen({0, -260}));
    EXPECT_EQ(hiddenClicks, 0) << "a row scrolled out of the view takes no press";

    events_.PointerDown(0, Screen({0, 0}));
    // Far more than the 500 units left to scroll, to show that the movement is clamped.
    events_.PointerMove(0, Screen({0, 5000}));
    events_.PointerUp(0, Screen({0, 5000}));
    EXPECT_FLOAT_EQ(scroll.normalizedPosition().y, 0.0f) << "the content stops at its bottom edge";
    EXPECT_FLOAT_EQ(content.screenRect().min().y, view.screenRect().min().y);
}

}  // namespace
}  // namespace engine
