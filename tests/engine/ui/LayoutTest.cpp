/*
 * Checks where layout groups place their children and when a canvas does that work. A shared
 * fixture builds one group with children and reads their corners back as insets, which the
 * placement tests compare after a frame or a forced rebuild. A second fixture counts the canvas's
 * layout passes: it lets the layout come to rest first, so passes counted afterwards belong to the
 * change under test. A table of changes then runs through the same steps of change, settle and
 * compare.
 */
#include "UiFixture.h"

#include "engine/core/Objects.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <functional>
#include <ostream>
#include <vector>

namespace engine {
namespace {

// A group and its children, with the children's top-left corners read back as insets
// from the group's top-left corner (x rightwards, y downwards).
class LayoutTest : public UiTest {
protected:
    // Call this once per test, since children_ grows and Inset measures against the latest group.
    // The starting offsets are scattered, so children left where they were created do not pass for
    // laid out ones.
    RectTransform& MakeGroup(glm::vec2 size, int children, glm::vec2 childSize = {40, 30}) {
        GameObject& canvas = MakeCanvas("Canvas");
        group_ = &MakeRect("Group", canvas, {0, 0}, size);
        for (int i = 0; i < children; ++i) {
            RectTransform& child = MakeRect("Item" + std::to_string(i), group_->gameObject(), glm::vec2(i * 7, i * 3), childSize);
            child.SetPivot({0.25f, 0.75f});  // layout must not depend on the children's pivots
            children_.push_back(&child);
        }
        return *group_;
    }

    // Screen y grows upwards, so the distance down from the top is the group's max minus the
    // child's max. Reading edges rather than positions makes the result independent of pivots.
    glm::vec2 Inset(int child) const {
        const Rect group = group_->screenRect();
        const Rect rect = children_[static_cast<std::size_t>(child)]->screenRect();
        return {rect.min().x - group.min().x, group.max().y - rect.max().y};
    }

    RectTransform* group_ = nullptr;
    std::vector<RectTransform*> children_;
};

// Expected insets of children 0, 2 and 3. Together they show the corner where filling starts, its
// direction and where it wraps.
struct CornerCase {
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    glm::vec2 first, third, fourth;
};

class GridCorners : public LayoutTest, public ::testing::WithParamInterface<CornerCase> {};

// Five 100-unit cells in three columns: two rows, the second one short.
TEST_P(GridCorners, FillFromTheStartCornerAlongTheStartAxis) {
    const CornerCase& c = GetParam();
    GridLayoutGroup& grid = MakeGroup({300, 200}, 5).gameObject().AddComponent<GridLayoutGroup>();
    grid.SetCellSize({100, 100});
    grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetConstraintCount(3);
    grid.SetStartCorner(c.corner);
    grid.SetStartAxis(c.axis);
    Frame();

    // From the upper right along rows, the first cell is at x = 200, the third at 0, and the
    // fourth wraps to (200, 100). Along columns from the upper left, two cells fill a column, so
    // the third starts the next one at (100, 0).
    EXPECT_EQ(Inset(0), c.first);
    EXPECT_EQ(Inset(2), c.third);
    EXPECT_EQ(Inset(3), c.fourth);
    // The grid imposes its cell size on the children, which were made 40 x 30.
    EXPECT_EQ(children_[0]->rect().size, glm::vec2(100, 100));
}

using Corner = GridLayoutGroup::Corner;
using Axis = GridLayoutGroup::Axis;
INSTANTIATE_TEST_SUITE_P(
    Cases, GridCorners,
    ::testing::Values(CornerCase{Corner::UpperLeft, Axis::Horizontal, {0, 0}, {200, 0}, {0, 100}},
                      CornerCase{Corner::UpperRight, Axis::Horizontal, {200, 0}, {0, 0}, {200, 100}},
                      CornerCase{Corner::LowerLeft, Axis::Horizontal, {0, 100}, {200, 100}, {0, 0}},
                      CornerCase{Corner::LowerRight, Axis::Horizontal, {200, 100}, {0, 100}, {200, 0}},
                      // Columns first: two cells per column, three columns.
                      CornerCase{Corner::UpperLeft, Axis::Vertical, {0, 0}, {100, 0}, {100, 100}},
                      CornerCase{Corner::UpperRight, Axis::Vertical, {200, 0}, {100, 0}, {100, 100}}));

TEST_F(LayoutTest, FlexibleGridWrapsAtItsWidthAndCentresWithSpacing) {
    GridLayoutGroup& grid = MakeGroup({330, 400}, 4).gameObject().AddComponent<GridLayoutGroup>();
    grid.SetCellSize({100, 50});
    grid.SetSpacing({10, 5});
    grid.SetChildAlignment(ChildAlignment::UpperCenter);
    Frame();
    // Three cells and two gaps are exactly 320 wide: three columns, 5 units each side.
    EXPECT_EQ(Inset(0), glm::vec2(5, 0));
    // Columns are 110 apart, so the third starts at 5 + 220 = 225. A fourth would need 430 units
    // of width, so that child wraps to y = 50 + 5 = 55.
    EXPECT_EQ(Inset(2), glm::vec2(225, 0));
    EXPECT_EQ(Inset(3), glm::vec2(5, 55));
}

TEST_F(LayoutTest, VerticalGroupSkipsInactiveChildrenAndKeepsPaddingAndSpacing) {
    VerticalLayoutGroup& column = MakeGroup({200, 500}, 3).gameObject().AddComponent<VerticalLayoutGroup>();
    // The first padding value is the left inset and the third the top one.
    column.SetPadding({10, 0, 20, 0});
    column.SetSpacing(5);
    children_[1]->gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(Inset(0), glm::vec2(10, 20));
    // 20 of padding, one child of 30 and one gap of 5 make 55; counting the inactive child would
    // add another 35.
    EXPECT_EQ(Inset(2), glm::vec2(10, 55)) << "the inactive child leaves no gap";
    EXPECT_EQ(children_[2]->rect().size, glm::vec2(40, 30)) << "sizes are the children's own";
}

TEST_F(LayoutTest, HorizontalGroupCanShareItsWidthAndAlignChildren) {
    HorizontalLayoutGroup& row = MakeGroup({320, 100}, 3).gameObject().AddComponent<HorizontalLayoutGroup>();
    row.SetSpacing(10);
    row.SetChildControlWidth(true);
    row.SetChildAlignment(ChildAlignment::LowerRight);
    Frame();
    // The two gaps take 20 of the 320 units and the rest is shared equally: 300 / 3 = 100. Height
    // is not controlled, so it stays 30 and the lower alignment puts the children at 100 - 30 =
    // 70.
    EXPECT_EQ(children_[0]->rect().size, glm::vec2(100, 30));
    EXPECT_EQ(Inset(0), glm::vec2(0, 70));
    EXPECT_EQ(Inset(2), glm::vec2(220, 70));
}

TEST_F(LayoutTest, FitterGrowsTheGroupAroundItsChildren) {
    RectTransform& list = MakeGroup({200, 10}, 4);
    VerticalLayoutGroup& column = list.gameObject().AddComponent<VerticalLayoutGroup>();
    column.SetSpacing(10);
    column.SetPadding({0, 0, 5, 5});
    list.gameObject().AddComponent<ContentSizeFitter>().SetFitHeight(true);
    Frame();
    // Four children, three gaps and 5 of padding at top and bottom make 160. The width is not
    // fitted and stays 200.
    EXPECT_EQ(list.rect().size, glm::vec2(200, 4 * 30 + 3 * 10 + 10));
    EXPECT_EQ(Inset(3), glm::vec2(0, 5 + 3 * 40));
}

TEST_F(LayoutTest, ForceRebuildLaysOutAtOnceAndOnlyActiveGroupsCount) {
    RectTransform& group = MakeGroup({200, 200}, 2);
    VerticalLayoutGroup& column = group.gameObject().AddComponent<VerticalLayoutGroup>();
    // No frame runs in this test, so the positions can come only from the forced rebuild.
    LayoutRebuilder::ForceRebuild(group);
    EXPECT_EQ(Inset(1), glm::vec2(0, 30));

    column.SetEnabled(false);
    children_[1]->SetAnchoredPosition({0, 0});
    LayoutRebuilder::ForceRebuild(group);
    EXPECT_NE(Inset(1), glm::vec2(0, 30)) << "a disabled group leaves its children alone";
}

TEST_F(LayoutTest, GridRefusesACountBelowOne) {
    GridLayoutGroup& grid = MakeGroup({100, 100}, 3).gameObject().AddComponent<GridLayoutGroup>();
    grid.SetConstraint(GridLayoutGroup::Constraint::FixedRowCount);
    grid.SetConstraintCount(0);
    // The refused count is replaced by 1 rather than kept. The single row then runs past the 100
    // wide group instead of wrapping, with the third cell at x = 200.
    EXPECT_EQ(grid.constraintCount(), 1);
    EXPECT_TRUE(runtime_.LogContains("constraint count 0"));
    Frame();
    EXPECT_EQ(Inset(2), glm::vec2(200, 0)) << "one row of three";
}

// The interface pass lays a canvas out only after a change that matters, and then until
// the layout has settled (a pass that moved something is followed by one that confirms).
class LayoutPassTest : public LayoutTest {
public:
    // Frames until a frame lays nothing out; the passes that took.
    std::uint64_t Settle() {
        // Each frame is compared with the count just before it, and the first one that adds no
        // pass ends the wait. The total includes the confirming pass, so callers check for at
        // least one pass, not an exact number. Ten frames without rest count as a failure, which
        // keeps a layout that never settles from hanging the test.
        const std::uint64_t before = canvas_->layoutPasses();
        for (int i = 0; i < 10; ++i) {
            const std::uint64_t passes = canvas_->layoutPasses();
            Frame();
            if (canvas_->layoutPasses() == passes) return passes - before;
        }
        ADD_FAILURE() << "the layout never settles";
        return 0;
    }

    // Open to the table of changes below.
    using LayoutTest::children_;
    using LayoutTest::group_;
    using UiTest::input_;
    VerticalLayoutGroup* column_ = nullptr;
    Canvas* canvas_ = nullptr;

protected:
    // Building the group itself causes passes. Settling here keeps them out of the counts that the
    // tests take.
    LayoutPassTest() {
        column_ = &MakeGroup({200, 500}, 3).gameObject().AddComponent<VerticalLayoutGroup>();
        canvas_ = group_->rootCanvas();
        Settle();
    }
};

TEST_F(LayoutPassTest, AnUnchangedLayoutIsNotLaidOutAgain) {
    const std::uint64_t passes = canvas_->layoutPasses();
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(canvas_->layoutPasses(), passes);

    // Changes layout does not depend on: a moved child stays where it was put.
    children_[0]->SetAnchoredPosition({500, 500});
    children_[1]->transform().SetLocalScale(glm::vec3(2.0f));
    // Writing back the current value must not count as a change, and the same goes for the size
    // below.
    column_->SetSpacing(column_->spacing());
    children_[2]->SetSizeDelta(children_[2]->sizeDelta());
    Frame();
    EXPECT_EQ(canvas_->layoutPasses(), passes);
    EXPECT_EQ(children_[0]->anchoredPosition(), glm::vec2(500, 500));
}

// One row of the table: a change, then the child to look at and the inset it should have once the
// layout has settled.
struct LayoutChange {
    const char* name;
    // Makes the change; may add the child it then checks to the test's children.
    std::function<void(LayoutPassTest&)> change;
    // An index into children_, looked up after the change has run, so it may name a child that the
    // change appended.
    int child;
    glm::vec2 inset;
};

// GoogleTest finds this by argument lookup and prints the name for a failing case; without it the
// parameter would appear as raw bytes.
void PrintTo(const LayoutChange& change, std::ostream* out) { *out << change.name; }

class LayoutChanges : public LayoutPassTest, public ::testing::WithParamInterface<LayoutChange> {};

TEST_P(LayoutChanges, AreLaidOutAndThenSettle) {
    const LayoutChange& c = GetParam();
    c.change(*this);
    // At least one pass proves that the change was noticed. The inset is then read from the
    // settled layout: with the second child 50 tall, for example, the third sits at 30 + 50 = 80.
    EXPECT_GE(Settle(), 1u);
    EXPECT_EQ(Inset(c.child), c.inset);
}

// Three 40 x 30 children in a 200 x 500 column: the third sits 60 down.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutChanges,
    ::testing::Values(
        LayoutChange{"spacing", [](LayoutPassTest& test) { test.column_->SetSpacing(10); }, 2, {0, 80}},
        LayoutChange{"padding", [](LayoutPassTest& test) { test.column_->SetPadding({5, 0, 7, 0}); }, 2, {5, 67}},
        LayoutChange{"alignment",
                     [](LayoutPassTest& test) { test.column_->SetChildAlignment(ChildAlignment::LowerLeft); }, 2,
                     {0, 470}},
        LayoutChange{"child size", [](LayoutPassTest& test) { test.children_[1]->SetSizeDelta({40, 50}); }, 2, {0, 80}},
        LayoutChange{"child deactivated",
                     [](LayoutPassTest& test) { test.children_[1]->gameObject().SetActive(false); }, 2, {0, 30}},
        LayoutChange{"child destroyed", [](LayoutPassTest& test) { Destroy(test.children_[0]->gameObject()); }, 2,
                     {0, 30}},
        LayoutChange{"child moved away",
                     [](LayoutPassTest& test) { test.children_[0]->gameObject().SetParent(nullptr); }, 2, {0, 30}},
        LayoutChange{"child added",
                     [](LayoutPassTest& test) {
                         GameObject& row = GameObject::Create("Row", &test.group_->gameObject());
                         // The new child has to be appended to the list, because Inset finds it
                         // there as number 3, below three rows of 30.
                         test.children_.push_back(&row.AddComponent<RectTransform>());
                     },
                     3, {0, 90}},
        LayoutChange{"group turned back on",
                     [](LayoutPassTest& test) {
                         test.column_->SetEnabled(false);
                         // The layout must settle with the group off, so that the child can then
                         // be moved away freely. Turning the group on has to bring it back to 60
                         // without any other change.
                         test.Settle();
                         test.children_[2]->SetAnchoredPosition({300, 300});
                         test.column_->SetEnabled(true);
                     },
                     2, {0, 60}},
        LayoutChange{"screen size",
                     [](LayoutPassTest& test) {
                         // A column as tall as the screen, its children at the bottom.
                         test.group_->SetAnchors({0, 0}, {0, 1});
                         test.group_->SetSizeDelta({200, 0});
                         test.column_->SetChildAlignment(ChildAlignment::LowerLeft);
                         // The new anchors and alignment cause passes of their own. Settling first
                         // leaves the screen size as the only change that the test's count can
                         // see.
                         test.Settle();
                         // The width stays at the reference and the height doubles to 3840, so the
                         // last 30 unit row starts at 3810.
                         test.input_.SetScreenSize(Canvas::kReferenceResolution * glm::vec2(1, 2));
                     },
                     2, {0, 2 * 1920 - 30}}));

}  // namespace
}  // namespace engine
