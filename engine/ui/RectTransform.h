#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

#include <glm/vec2.hpp>

namespace engine {

class Canvas;

// Where an interface object sits inside its parent's rectangle, in canvas units. The
// anchors are fractions of the parent's rectangle (min = max pins a point, min < max
// stretches); the pivot is the fraction of this rectangle that anchoredPosition places,
// relative to the anchor point chosen by the pivot; sizeDelta is the size beyond what the
// anchors span. The object's Transform contributes its local scale (x, y) only.
//
// A root canvas's own rectangle is the whole screen in canvas units, whatever its fields
// say. A RectTransform with no parent RectTransform and no canvas lays itself out in the
// screen, one unit per pixel.
class RectTransform final : public ComponentOf<RectTransform> {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 anchoredPosition() const { return anchoredPosition_; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    // Anchors, pivot and size are what layout depends on: a change marks the canvas for
    // layout (LayoutRebuilder). The position is not: moving a rectangle lays out nothing.
    void SetAnchorMin(glm::vec2 anchor);
    void SetAnchorMax(glm::vec2 anchor);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 pivot);
    void SetAnchoredPosition(glm::vec2 position) { anchoredPosition_ = position; }
    void SetSizeDelta(glm::vec2 size);
    // Sets sizeDelta so that the rectangle is `size` long on `axis`, anchors unchanged.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // This rectangle in its own space: the pivot is the origin.
    Rect rect() const;
    // Where the pivot sits in the parent's space (the parent's pivot is its origin).
    glm::vec2 localPosition() const;
    // Moves the pivot to `position` in the parent's space, through anchoredPosition.
    void SetLocalPosition(glm::vec2 position);
    // Moves the object by a distance in screen pixels.
    void MoveByScreenDelta(glm::vec2 pixels);

    // This rectangle in screen pixels, origin bottom-left as touches are.
    Rect screenRect() const;
    glm::vec2 LocalToScreen(glm::vec2 local) const;
    glm::vec2 ScreenToLocal(glm::vec2 screen) const;

    // The parent's RectTransform, or null for the root of a tree.
    RectTransform* parentRectTransform() const;
    // The root canvas above (or on) this object, or null.
    Canvas* rootCanvas() const;

    // Joining, leaving or moving in a tree changes the layout around this rectangle.
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;
    void OnTransformChildrenChanged() override;

private:
    // Stores `value` in `field`; a change marks the canvas for layout.
    void SetLayoutValue(glm::vec2& field, glm::vec2 value);
    // The canvas when this is the root canvas's own rectangle, else null.
    Canvas* DrivingCanvas() const;
    // The parent's rectangle in the parent's space.
    Rect ParentRect() const;
    glm::vec2 AnchorReference(const Rect& parent) const;
    glm::vec2 ParentToScreen(glm::vec2 point) const;
    glm::vec2 ScreenToParent(glm::vec2 screen) const;
    glm::vec2 localScale() const;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f};
};

}  // namespace engine
