#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Positions closer than this (in pixels) count as the same; keeps clamping from nudging
// the content by rounding noise every frame.
constexpr float kPixelTolerance = 0.01f;
}  // namespace

glm::vec2 ScrollRect::normalizedPosition() const {
    const RectTransform* view = ViewRect();
    const RectTransform* content = content_.Get();
    if (!view || !content) return kRestingPosition;
    const Rect viewArea = view->screenRect();
    const Rect contentArea = content->screenRect();
    glm::vec2 position = kRestingPosition;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = contentArea.size[axis] - viewArea.size[axis];
        if (hidden > kPixelTolerance) position[axis] = (viewArea.position[axis] - contentArea.position[axis]) / hidden;
    }
    return position;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    const RectTransform* view = ViewRect();
    RectTransform* content = content_.Get();
    if (!view || !content || std::isnan(position.x) || std::isnan(position.y)) return;
    const Rect viewArea = view->screenRect();
    const Rect contentArea = content->screenRect();
    glm::vec2 move{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        if (!IsAxisEnabled(axis)) continue;
        const float hidden = contentArea.size[axis] - viewArea.size[axis];
        const float fraction = hidden > kPixelTolerance ? std::clamp(position[axis], 0.0f, 1.0f) : kRestingPosition[axis];
        const float wantedMin = viewArea.position[axis] - fraction * hidden;
        move[axis] = wantedMin - contentArea.position[axis];
    }
    if (std::abs(move.x) > kPixelTolerance || std::abs(move.y) > kPixelTolerance) content->MoveByScreenDelta(move);
}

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
