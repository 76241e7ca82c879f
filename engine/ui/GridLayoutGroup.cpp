/*
 * Computes a grid in three steps: how many cells the constraint allows, how many of them the
 * children use, and where each child's cell lies. Arrange() moves nothing itself; it returns
 * insets and a required size, which ApplyLayout() in the base class turns into child positions.
 * Setters go through SetSetting(), so a changed value requests a new layout.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Rounds up for a non-negative value and a positive divisor: 7 by 3 gives (7 + 2) / 3 = 3.
int CeilDivide(int value, int by) { return (value + by - 1) / by; }
}  // namespace

// A value outside 0..3 leaves the old corner in place, because Arrange() decodes the number with %
// 2 and / 2.
void GridLayoutGroup::SetStartCorner(Corner corner) {
    const int value = static_cast<int>(corner);
    if (value < 0 || value > 3) {
        Log::Error("GridLayoutGroup '{}': start corner {} is not one of 0..3", gameObject().name(), value);
        return;
    }
    SetSetting(startCorner_, corner);
}

// CellCounts() divides by this count, so zero must not get in.
void GridLayoutGroup::SetConstraintCount(int count) {
    if (count < 1) {
        Log::Error("GridLayoutGroup '{}': constraint count {} raised to 1", gameObject().name(), count);
        count = 1;
    }
    SetSetting(constraintCount_, count);
}

glm::ivec2 GridLayoutGroup::CellCounts(int count) const {
    switch (constraint_) {
        case Constraint::FixedColumnCount: return {constraintCount_, CeilDivide(count, constraintCount_)};
        case Constraint::FixedRowCount: return {CeilDivide(count, constraintCount_), constraintCount_};
        case Constraint::Flexible: break;
    }
    // As many whole cells as fit, and at least one: a tiny group still shows its children.
    const glm::vec2 inner = ownSize() - glm::vec2(padding().horizontal(), padding().vertical());
    // n cells take n * cellSize + (n - 1) * spacing, so one spacing is added to the inner size
    // before dividing. Inner 320, cell 100 and spacing 10 give 330.001 / 110, which is 3 cells.
    const glm::vec2 pitch = cellSize_ + spacing_;
    glm::ivec2 counts{1};
    for (int axis = 0; axis < 2; ++axis) {
        // With no positive pitch, further cells take no more room and the division below would be
        // meaningless, so one line takes all children.
        if (pitch[axis] <= 0.0f) {
            counts[axis] = count;
            continue;
        }
        // The tolerance keeps a group sized for exactly n cells from fitting n - 1.
        const float fit = std::floor((inner[axis] + spacing_[axis] + 0.001f) / pitch[axis]);
        // The cap by count is applied as a float, so a huge fit is cut down before the conversion
        // to int.
        counts[axis] = std::max(1, static_cast<int>(std::min(fit, static_cast<float>(count))));
    }
    return counts;
}

GridLayoutGroup::Arrangement GridLayoutGroup::Arrange() const {
    const std::vector<RectTransform*> children = LayoutChildren();
    Arrangement arrangement;
    const int count = static_cast<int>(children.size());
    if (count == 0) {
        arrangement.requiredSize = {padding().horizontal(), padding().vertical()};
        return arrangement;
    }

    const glm::ivec2 cells = CellCounts(count);
    const bool rowsFirst = startAxis_ == Axis::Horizontal;
    // Cells along the start axis before wrapping, then the grid trimmed to what is used.
    const int perLine = std::max(1, rowsFirst ? cells.x : cells.y);
    // Lines follow from the child count alone: 7 children at 3 per line make 3 lines, even if the
    // group has no room for them.
    const int lines = CeilDivide(count, perLine);
    const glm::ivec2 used = rowsFirst ? glm::ivec2(std::min(perLine, count), lines)
                                      : glm::ivec2(lines, std::min(perLine, count));

    const glm::vec2 required = glm::vec2(used) * cellSize_ + glm::vec2(used - 1) * spacing_;
    const glm::vec2 inner = ownSize() - glm::vec2(padding().horizontal(), padding().vertical());
    // If the grid is larger than the group, the free space is negative and a centred grid sticks
    // out equally on both sides.
    const glm::vec2 start = glm::vec2(padding().left, padding().top) + (inner - required) * alignmentFraction();
    const int corner = static_cast<int>(startCorner_);
    const bool fromRight = corner % 2 == 1;
    const bool fromBottom = corner / 2 == 1;

    for (int i = 0; i < count; ++i) {
        glm::ivec2 cell = rowsFirst ? glm::ivec2(i % perLine, i / perLine) : glm::ivec2(i / perLine, i % perLine);
        // Mirroring inside the used grid keeps a short last line at the start corner: with 5
        // children in 3 columns from UpperRight, child 3 goes from column 0 to column 2.
        if (fromRight) cell.x = used.x - 1 - cell.x;
        if (fromBottom) cell.y = used.y - 1 - cell.y;
        const glm::vec2 inset = start + glm::vec2(cell) * (cellSize_ + spacing_);
        arrangement.placements.push_back({children[static_cast<std::size_t>(i)], inset, cellSize_});
    }
    arrangement.requiredSize = required + glm::vec2(padding().horizontal(), padding().vertical());
    return arrangement;
}

}  // namespace engine
