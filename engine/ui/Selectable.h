#pragma once

#include "engine/ui/PointerHandler.h"

namespace engine {

// A control the player presses: Button, Slider, Toggle. It still takes presses while not
// interactable (a greyed-out button is no hole in the interface) but does nothing with them.
class Selectable : public PointerHandler {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Its own switch and every canvas group above it allow interaction.
    bool IsInteractable() const;
    // Held down by a finger right now.
    bool isPressed() const { return pressed_; }

    bool TakesPress() const override { return true; }
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnDisable() override;

private:
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace engine
