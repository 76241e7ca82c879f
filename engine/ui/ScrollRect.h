#pragma once

#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>

namespace engine {

// Scrolls a content rectangle inside a viewport (its own rectangle unless one is set) by
// dragging, on the enabled axes. The content is held inside the viewport: its edges never
// come away from the viewport's. normalizedPosition is 0 at the left and bottom, 1 at the
// right and top; a content no larger than the viewport sits at the left and top.
class ScrollRect final : public ComponentOf<ScrollRect, PointerHandler> {
public:
    // A copied widget drives the parts of its own copy.
    void RemapReferences(const CloneMap& map) override {
        content_ = map.Remap(content_);
        viewport_ = map.Remap(viewport_);
    }

    // The settings are layout settings: a change has the content clamped again.
    const Ref<RectTransform>& content() const { return content_; }
    void SetContent(Ref<RectTransform> content);
    const Ref<RectTransform>& viewport() const { return viewport_; }
    void SetViewport(Ref<RectTransform> viewport);
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool horizontal);
    bool vertical() const { return vertical_; }
    void SetVertical(bool vertical);

    glm::vec2 normalizedPosition() const;
    // Clamped to 0..1 on each axis; only the enabled axes move.
    void SetNormalizedPosition(glm::vec2 position);
    // Brings the content back inside the viewport (after a layout changed its size).
    void ClampContent();

    bool TakesDrag() const override { return true; }
    void OnDrag(const PointerEventData& event) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    // The position a content no larger than the viewport rests at, per axis.
    static constexpr glm::vec2 kRestingPosition{0.0f, 1.0f};

    const RectTransform* ViewRect() const;
    bool IsAxisEnabled(int axis) const { return axis == 0 ? horizontal_ : vertical_; }

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
};

}  // namespace engine
