/*
 * Ties a stroke counter to the pusher's restart event between enabling and disabling. The counter
 * is not reset here; the effect using it does that.
 */
#include "game/powerups/StrokeCountingEffect.h"

#include "game/table/Dozer.h"

namespace game {

void StrokeCountingEffect::OnEnable() {
    if (Dozer* dozer = _dozer.Get()) dozer->DozerRestarted.Add(Counter());
}

void StrokeCountingEffect::OnDisable() {
    if (Dozer* dozer = _dozer.Get()) dozer->DozerRestarted.Remove(Counter());
    PowerUpScript::OnDisable();
}

}  // namespace game
