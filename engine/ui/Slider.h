#pragma once

#include "engine/core/CloneMap.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A value between minValue and maxValue, set from code or by pressing and dragging along
// the slider's rectangle. The optional fill and handle rectangles follow the value through
// their anchors, which is what the renderer draws.
class Slider final : public ComponentOf<Slider, Selectable> {
public:
    // A copied widget drives the parts of its own copy.
    void RemapReferences(const CloneMap& map) override {
        fillRect_ = map.Remap(fillRect_);
        handleRect_ = map.Remap(handleRect_);
    }

    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    // Changing a bound clamps the value again (and notifies when that moves it).
    void SetMinValue(float value);
    void SetMaxValue(float value);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);
    Direction direction() const { return direction_; }
    void SetDirection(Direction direction);

    float value() const { return value_; }
    // Clamped between the bounds and rounded when wholeNumbers; raises onValueChanged when
    // the stored value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as a fraction from minValue (0) to maxValue (1).
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);

    Event<float>& onValueChanged() { return onValueChanged_; }

    const Ref<RectTransform>& fillRect() const { return fillRect_; }
    void SetFillRect(Ref<RectTransform> fill);
    const Ref<RectTransform>& handleRect() const { return handleRect_; }
    void SetHandleRect(Ref<RectTransform> handle);

    bool TakesDrag() const override { return true; }
    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;

private:
    void Set(float value, bool notify);
    float Clamped(float value) const;
    void SetFromPointer(glm::vec2 screenPosition);
    void UpdateVisuals();
    bool IsReversed() const;
    int AxisIndex() const;

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    Event<float> onValueChanged_;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
};

}  // namespace engine
