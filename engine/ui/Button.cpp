/*
 * Raises onClick for a click, provided the button can respond at that moment.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData& event) {
    (void)event;
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick_.Raise();
}

}  // namespace engine
