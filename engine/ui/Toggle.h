#pragma once

#include "engine/core/CloneMap.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {

// An on/off switch that a click flips. The optional check graphic is enabled while on.
class Toggle final : public ComponentOf<Toggle, Selectable> {
public:
    // A copied widget drives the parts of its own copy.
    void RemapReferences(const CloneMap& map) override {
        graphic_ = map.Remap(graphic_);
    }

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the state changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Event<bool>& onValueChanged() { return onValueChanged_; }

    const Ref<Graphic>& graphic() const { return graphic_; }
    void SetGraphic(Ref<Graphic> graphic);

    void OnPointerClick(const PointerEventData& event) override;

private:
    void ShowState();

    bool isOn_ = false;
    Event<bool> onValueChanged_;
    Ref<Graphic> graphic_;
};

}  // namespace engine
