#pragma once

#include "engine/ui/LayoutGroup.h"

#include <glm/vec2.hpp>

namespace engine {

// Children in a grid of equal cells, filled from the start corner along the start axis.
// Right-to-left layouts start from a right corner.
class GridLayoutGroup final : public ComponentOf<GridLayoutGroup, LayoutGroup> {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint {
        // As many columns and rows as the group's size holds.
        Flexible = 0,
        FixedColumnCount = 1,
        FixedRowCount = 2,
    };

    glm::vec2 cellSize() const { return cellSize_; }
    void SetCellSize(glm::vec2 size) { SetSetting(cellSize_, size); }
    glm::vec2 spacing() const { return spacing_; }
    void SetSpacing(glm::vec2 spacing) { SetSetting(spacing_, spacing); }
    Corner startCorner() const { return startCorner_; }
    void SetStartCorner(Corner corner);
    Axis startAxis() const { return startAxis_; }
    void SetStartAxis(Axis axis) { SetSetting(startAxis_, axis); }
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint constraint) { SetSetting(constraint_, constraint); }
    int constraintCount() const { return constraintCount_; }
    // At least 1.
    void SetConstraintCount(int count);

    Arrangement Arrange() const override;

private:
    // Columns and rows the constraint allows for `count` children (before trimming).
    glm::ivec2 CellCounts(int count) const;

    glm::vec2 cellSize_{100.0f};
    glm::vec2 spacing_{0.0f};
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine
