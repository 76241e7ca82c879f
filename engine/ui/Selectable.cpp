/*
 * Tracks whether a control is held down: a press counts if interaction is allowed at that moment,
 * and a release, disabling the component or switching interactable_ off ends it.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable) pressed_ = false;
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(gameObject()); }

void Selectable::OnPointerDown(const PointerEventData& event) {
    (void)event;
    pressed_ = IsInteractable();
}

void Selectable::OnPointerUp(const PointerEventData& event) {
    (void)event;
    pressed_ = false;
}

void Selectable::OnDisable() { pressed_ = false; }

}  // namespace engine
