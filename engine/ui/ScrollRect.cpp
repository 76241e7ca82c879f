/*
 * Scrolls by comparing the screen rectangles of content and viewport. Reading the position turns
 * their offset into a fraction per axis, and writing it turns a fraction back into a pixel move of
 * the content. A drag moves the content freely, then clamps it by reading the position and writing
 * it back. Changed settings and enabling or disabling move nothing themselves; they mark the
 * object for layout.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Positions closer than this (in pixels) count as the same; keeps clamping from nudging
// the content by rounding noise every frame.
constexpr float kPixelTolerance = 0.01f;
}  // namespace

void ScrollRect::SetContent(Ref<RectTransform> content) {
    if (content == content_) return;
    content_ = std::move(content);
    LayoutRebuilder::MarkForRebuild(*this);
}

void ScrollRect::SetViewport(Ref<RectTransform> viewport) {
    if (viewport == viewport_) return;
    viewport_ = std::move(viewport);
    LayoutRebuilder::MarkForRebuild(*this);
}

void ScrollRect::SetHorizontal(bool horizontal) {
    if (horizontal == horizontal_) return;
    horizontal_ = horizontal;
    LayoutRebuilder::MarkForRebuild(*this);
}

void ScrollRect::SetVertical(bool vertical) {
    if (vertical == vertical_) return;
    vertical_ = vertical;
    LayoutRebuilder::MarkForRebuild(*this);
}

void ScrollRect::OnEnable() { LayoutRebuilder::MarkForRebuild(*this); }

void ScrollRect::OnDisable() { LayoutRebuilder::MarkForRebuild(*this); }

glm::vec2 ScrollRect::normalizedPosition() const {
    const RectTransform* view = ViewRect();
    const RectTransform* content = content_.Get();
    if (!view || !content) return kRestingPosition;
    const Rect viewArea = view->screenRect();
    const Rect contentArea = content->screenRect();
    glm::vec2 position = kRestingPosition;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = contentArea.size[axis] - viewArea.size[axis];
        // With a viewport from 0 to 100 and a content from -50 to 250, 200 pixels are hidden and
        // the position is 50 / 200 = 0.25. The result is not clamped, so a content dragged too far
        // reads below 0 or above 1.
        if (hidden > kPixelTolerance) position[axis] = (viewArea.position[axis] - contentArea.position[axis]) / hidden;
    }
    return position;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    const RectTransform* view = ViewRect();
    RectTransform* content = content_.Get();
    // NaN is turned away here because std::clamp would pass it through into the move.
    if (!view || !content || std::isnan(position.x) || std::isnan(position.y)) return;
    const Rect viewArea = view->screenRect();
    const Rect contentArea = content->screenRect();
    glm::vec2 move{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        if (!IsAxisEnabled(axis)) continue;
        const float hidden = contentArea.size[axis] - viewArea.size[axis];
        const float fraction = hidden > kPixelTolerance ? std::clamp(position[axis], 0.0f, 1.0f) : kRestingPosition[axis];
        // For a content smaller than the viewport hidden is negative: heights 60 and 100 give -40,
        // and the resting fraction 1 puts the bottom edge 40 pixels up, so the tops meet.
        const float wantedMin = viewArea.position[axis] - fraction * hidden;
        move[axis] = wantedMin - contentArea.position[axis];
    }
    if (std::abs(move.x) > kPixelTolerance || std::abs(move.y) > kPixelTolerance) content->MoveByScreenDelta(move);
}

// Works because reading may give a fraction outside 0..1, which writing then limits.
void ScrollRect::ClampContent() { SetNormalizedPosition(normalizedPosition()); }

void ScrollRect::OnDrag(const PointerEventData& event) {
    RectTransform* content = content_.Get();
    if (!content) return;
    const glm::vec2 move{horizontal_ ? event.delta.x : 0.0f, vertical_ ? event.delta.y : 0.0f};
    content->MoveByScreenDelta(move);
    ClampContent();
}

const RectTransform* ScrollRect::ViewRect() const {
    if (const RectTransform* view = viewport_.Get()) return view;
    return GetComponent<RectTransform>();
}

}  // namespace engine
