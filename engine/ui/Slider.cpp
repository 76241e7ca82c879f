/*
 * Keeps a number within two bounds and mirrors it in the anchors of the fill and handle. Changes
 * to the value, the bounds or the rounding go through Set, which limits the number, stores it,
 * redraws and then may raise the event. Pointer input becomes a fraction of the slider's screen
 * rectangle, then a value, and takes the same path. Direction affects just the conversion between
 * fractions and screen positions, never the stored value.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::SetMinValue(float value) {
    if (std::isnan(value)) {
        Log::Error("Slider '{}': minimum is not a number", gameObject().name());
        return;
    }
    minValue_ = value;
    // Running the stored value through Set again pulls it inside the new bound; it also redraws,
    // since the fraction shifts even when the value stays.
    Set(value_, true);
}

void Slider::SetMaxValue(float value) {
    if (std::isnan(value)) {
        Log::Error("Slider '{}': maximum is not a number", gameObject().name());
        return;
    }
    maxValue_ = value;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
}

void Slider::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::SetValue(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero.
    if (maxValue_ == minValue_) return 0.0f;
    return (value_ - minValue_) / (maxValue_ - minValue_);
}

void Slider::SetNormalizedValue(float fraction) {
    if (std::isnan(fraction)) {
        Log::Error("Slider '{}': normalized value is not a number", gameObject().name());
        return;
    }
    // Bounds 10 and 20 with fraction 0.25 give 12.5. With the bounds swapped the same fraction
    // gives 17.5, since 0 stands for minValue_ even when it is the larger.
    Set(minValue_ + (maxValue_ - minValue_) * std::clamp(fraction, 0.0f, 1.0f), true);
}

void Slider::SetFillRect(Ref<RectTransform> fill) {
    fillRect_ = std::move(fill);
    UpdateVisuals();
}

void Slider::SetHandleRect(Ref<RectTransform> handle) {
    handleRect_ = std::move(handle);
    UpdateVisuals();
}

void Slider::OnPointerDown(const PointerEventData& event) {
    Selectable::OnPointerDown(event);
    // Checked again here because the base class accepts the press even when the control may not
    // react.
    if (IsInteractable()) SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEventData& event) {
    if (IsInteractable()) SetFromPointer(event.position);
}

void Slider::Set(float value, bool notify) {
    if (std::isnan(value)) {
        Log::Error("Slider '{}': value is not a number", gameObject().name());
        return;
    }
    const float clamped = Clamped(value);
    // Compared after limiting, so pushing past a bound the value already sits on raises nothing.
    const bool changed = clamped != value_;
    value_ = clamped;
    UpdateVisuals();
    // Raised last, so a handler that reads the slider finds the new value and anchors in place.
    if (changed && notify) onValueChanged_.Raise(value_);
}

float Slider::Clamped(float value) const {
    // Bounds set in either order still bound the value.
    const float low = std::min(minValue_, maxValue_);
    const float high = std::max(minValue_, maxValue_);
    const float clamped = std::clamp(value, low, high);
    // Bounds with no whole number between them leave nothing to round to.
    if (!wholeNumbers_ || std::ceil(low) > std::floor(high)) return clamped;
    // Rounding can leave the bounds, hence the second clamp: with bounds 0.4 and 2.6, the value
    // 2.6 rounds to 3 and is brought back to 2, and 0.4 rounds to 0 and is raised to 1.
    return std::clamp(std::round(clamped), std::ceil(low), std::floor(high));
}

void Slider::SetFromPointer(glm::vec2 screenPosition) {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const Rect area = rect->screenRect();
    const int axis = AxisIndex();
    // An empty rectangle has no length to divide by, so the press is ignored.
    if (area.size[axis] <= 0.0f) return;
    float fraction = std::clamp((screenPosition[axis] - area.position[axis]) / area.size[axis], 0.0f, 1.0f);
    // For RightToLeft, a press a quarter of the way from the left edge means 0.75 of the range.
    if (IsReversed()) fraction = 1.0f - fraction;
    SetNormalizedValue(fraction);
}

void Slider::UpdateVisuals() {
    const int axis = AxisIndex();
    float fraction = std::clamp(normalizedValue(), 0.0f, 1.0f);
    if (IsReversed()) fraction = 1.0f - fraction;
    if (RectTransform* fill = fillRect_.Get()) {
        glm::vec2 low = fill->anchorMin();
        glm::vec2 high = fill->anchorMax();
        // The fill grows from the end where the value is lowest. RightToLeft at 0.25 has the
        // flipped fraction 0.75, so the fill spans 0.75 to 1 and the handle sits at 0.75. Anchors
        // on the other axis are kept.
        low[axis] = IsReversed() ? fraction : 0.0f;
        high[axis] = IsReversed() ? 1.0f : fraction;
        fill->SetAnchors(low, high);
    }
    if (RectTransform* handle = handleRect_.Get()) {
        glm::vec2 low = handle->anchorMin();
        glm::vec2 high = handle->anchorMax();
        low[axis] = fraction;
        high[axis] = fraction;
        handle->SetAnchors(low, high);
    }
}

bool Slider::IsReversed() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

int Slider::AxisIndex() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

}  // namespace engine
