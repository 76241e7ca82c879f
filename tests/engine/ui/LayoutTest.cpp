#include "UiFixture.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <vector>

namespace engine {
namespace {

// A group and its children, with the children's top-left corners read back as insets
// from the group's top-left corner (x rightwards, y downwards).
class LayoutTest : public UiTest {
protected:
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

    glm::vec2 Inset(int child) const {
        const Rect group = group_->screenRect();
        const Rect rect = children_[static_cast<std::size_t>(child)]->screenRect();
        return {rect.min().x - group.min().x, group.max().y - rect.max().y};
    }

    RectTransform* group_ = nullptr;
    std::vector<RectTransform*> children_;
};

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

    EXPECT_EQ(Inset(0), c.first);
    EXPECT_EQ(Inset(2), c.third);
    EXPECT_EQ(Inset(3), c.fourth);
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
    EXPECT_EQ(Inset(2), glm::vec2(225, 0));
    EXPECT_EQ(Inset(3), glm::vec2(5, 55));
}

TEST_F(LayoutTest, VerticalGroupSkipsInactiveChildrenAndKeepsPaddingAndSpacing) {
    VerticalLayoutGroup& column = MakeGroup({200, 500}, 3).gameObject().AddComponent<VerticalLayoutGroup>();
    column.SetPadding({10, 0, 20, 0});
    column.SetSpacing(5);
    children_[1]->gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(Inset(0), glm::vec2(10, 20));
    EXPECT_EQ(Inset(2), glm::vec2(10, 55)) << "the inactive child leaves no gap";
    EXPECT_EQ(children_[2]->rect().size, glm::vec2(40, 30)) << "sizes are the children's own";
}

TEST_F(LayoutTest, HorizontalGroupCanShareItsWidthAndAlignChildren) {
    HorizontalLayoutGroup& row = MakeGroup({320, 100}, 3).gameObject().AddComponent<HorizontalLayoutGroup>();
    row.SetSpacing(10);
    row.SetChildControlWidth(true);
    row.SetChildAlignment(ChildAlignment::LowerRight);
    Frame();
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
    EXPECT_EQ(list.rect().size, glm::vec2(200, 4 * 30 + 3 * 10 + 10));
    EXPECT_EQ(Inset(3), glm::vec2(0, 5 + 3 * 40));
}

TEST_F(LayoutTest, ForceRebuildLaysOutAtOnceAndOnlyActiveGroupsCount) {
    RectTransform& group = MakeGroup({200, 200}, 2);
    VerticalLayoutGroup& column = group.gameObject().AddComponent<VerticalLayoutGroup>();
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
    EXPECT_EQ(grid.constraintCount(), 1);
    EXPECT_TRUE(runtime_.LogContains("constraint count 0"));
    Frame();
    EXPECT_EQ(Inset(2), glm::vec2(200, 0)) << "one row of three";
}

}  // namespace
}  // namespace engine
