/*
 * Derives rectangles and positions on demand from anchors, pivot, size delta and anchored
 * position, so nothing computed is cached here. Sizes are resolved up the parent chain, and points
 * are converted up or down it one parent at a time, until a root canvas or an object without a
 * parent RectTransform ends the chain. A root canvas takes its size and scale from the Canvas
 * instead of its own anchors. Changes to size, anchors or pivot mark the layout, while
 * SetLocalPosition() does not.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {
namespace {
// Division that maps a collapsed axis (scale 0) to 0 instead of infinity.
glm::vec2 SafeDivide(glm::vec2 value, glm::vec2 by) {
    return {by.x == 0.0f ? 0.0f : value.x / by.x, by.y == 0.0f ? 0.0f : value.y / by.y};
}
}  // namespace

void RectTransform::SetAnchorMin(glm::vec2 anchor) { SetLayoutValue(anchorMin_, anchor); }

void RectTransform::SetAnchorMax(glm::vec2 anchor) { SetLayoutValue(anchorMax_, anchor); }

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    SetLayoutValue(anchorMin_, min);
    SetLayoutValue(anchorMax_, max);
}

void RectTransform::SetPivot(glm::vec2 pivot) { SetLayoutValue(pivot_, pivot); }

void RectTransform::SetSizeDelta(glm::vec2 size) { SetLayoutValue(sizeDelta_, size); }

// Solves the size formula in rect() for sizeDelta. With a parent 400 wide, anchors 0 and 0.5 and a
// wanted width of 150, the delta is 150 - 200 = -50.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    glm::vec2 sizeDelta = sizeDelta_;
    sizeDelta[i] = size - (anchorMax_[i] - anchorMin_[i]) * ParentRect().size[i];
    SetLayoutValue(sizeDelta_, sizeDelta);
}

void RectTransform::OnEnable() { LayoutRebuilder::MarkForRebuild(*this); }

void RectTransform::OnDisable() { LayoutRebuilder::MarkForRebuild(*this); }

void RectTransform::OnTransformParentChanged() { LayoutRebuilder::MarkForRebuild(*this); }

void RectTransform::OnTransformChildrenChanged() { LayoutRebuilder::MarkForRebuild(*this); }

void RectTransform::SetLayoutValue(glm::vec2& field, glm::vec2 value) {
    // Layout groups write the same values again on each pass; without this test every pass would
    // request another.
    if (field == value) return;
    field = value;
    LayoutRebuilder::MarkForRebuild(*this);
}

Rect RectTransform::rect() const {
    glm::vec2 size;
    if (const Canvas* canvas = DrivingCanvas()) {
        size = canvas->size();
    } else {
        size = (anchorMax_ - anchorMin_) * ParentRect().size + sizeDelta_;
    }
    // The local origin is the pivot, so the lower-left corner lies at minus pivot times size.
    return {-pivot_ * size, size};
}

glm::vec2 RectTransform::localPosition() const {
    if (const Canvas* canvas = DrivingCanvas()) return pivot_ * canvas->size();
    return AnchorReference(ParentRect()) + anchoredPosition_;
}

void RectTransform::SetLocalPosition(glm::vec2 position) {
    if (DrivingCanvas()) {
        Log::Error("RectTransform '{}': a canvas covers the screen and cannot be moved", gameObject().name());
        return;
    }
    anchoredPosition_ = position - AnchorReference(ParentRect());
}

// Going through screen space accounts for canvas scale and scaled parents: under an unscaled chain
// with a canvas factor of 2, 10 pixels move the object 5 units.
void RectTransform::MoveByScreenDelta(glm::vec2 pixels) {
    const glm::vec2 from = ParentToScreen(localPosition());
    SetLocalPosition(ScreenToParent(from + pixels));
}

Rect RectTransform::screenRect() const {
    const Rect local = rect();
    // A negative scale swaps the corners, so they are put in order again.
    return Rect::FromCorners(LocalToScreen(local.min()), LocalToScreen(local.max()));
}

glm::vec2 RectTransform::LocalToScreen(glm::vec2 local) const {
    // Adding the pivot offset measures the point from the canvas's lower-left corner before
    // scaling to pixels.
    if (const Canvas* canvas = DrivingCanvas()) return (local + pivot_ * canvas->size()) * canvas->scaleFactor();
    return ParentToScreen(localPosition() + localScale() * local);
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screen) const {
    if (const Canvas* canvas = DrivingCanvas()) return screen / canvas->scaleFactor() - pivot_ * canvas->size();
    // Undoes LocalToScreen() in reverse order: parents first, then position, then scale.
    return SafeDivide(ScreenToParent(screen) - localPosition(), localScale());
}

RectTransform* RectTransform::parentRectTransform() const {
    // Ends the chain at a root canvas, even if its object has a parent.
    if (DrivingCanvas()) return nullptr;
    GameObject* parent = gameObject().parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* top = nullptr;
    for (const GameObject* node = &gameObject(); node; node = node->parent()) {
        // The climb goes on after a match, so the outermost canvas wins over nested ones.
        if (Canvas* canvas = node->GetComponent<Canvas>()) top = canvas;
    }
    return top;
}

Canvas* RectTransform::DrivingCanvas() const {
    Canvas* canvas = GetComponent<Canvas>();
    return canvas && canvas->isRootCanvas() ? canvas : nullptr;
}

Rect RectTransform::ParentRect() const {
    if (const RectTransform* parent = parentRectTransform()) return parent->rect();
    // Without a parent RectTransform the screen in pixels acts as the parent, matching
    // ParentToScreen(), which then returns points unchanged.
    return {glm::vec2(0.0f), Input::ScreenSize()};
}

glm::vec2 RectTransform::AnchorReference(const Rect& parent) const {
    const glm::vec2 low = parent.position + anchorMin_ * parent.size;
    const glm::vec2 high = parent.position + anchorMax_ * parent.size;
    // With stretched anchors the reference lies between them by the pivot's share: a parent
    // spanning 0 to 400, anchors 0.25 and 0.75 and pivot 0.5 give 200.
    return low + (high - low) * pivot_;
}

glm::vec2 RectTransform::ParentToScreen(glm::vec2 point) const {
    const RectTransform* parent = parentRectTransform();
    return parent ? parent->LocalToScreen(point) : point;
}

glm::vec2 RectTransform::ScreenToParent(glm::vec2 screen) const {
    const RectTransform* parent = parentRectTransform();
    return parent ? parent->ScreenToLocal(screen) : screen;
}

glm::vec2 RectTransform::localScale() const { return glm::vec2(transform().localScale()); }

}  // namespace engine
