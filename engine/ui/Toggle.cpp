/*
 * State changes go through SetIsOnWithoutNotify, which stores the flag and shows or hides the
 * graphic; SetIsOn adds the event when the state really differs.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    // Raised last, so handlers see the flag and graphic updated.
    onValueChanged_.Raise(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowState();
}

void Toggle::SetGraphic(Ref<Graphic> graphic) {
    graphic_ = std::move(graphic);
    ShowState();
}

void Toggle::OnPointerClick(const PointerEventData& event) {
    (void)event;
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::ShowState() {
    if (Graphic* check = graphic_.Get()) check->SetEnabled(isOn_);
}

}  // namespace engine
