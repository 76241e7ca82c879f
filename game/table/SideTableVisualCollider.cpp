/*
 * Answers a tagged collider entering the trigger with a burst sound and an effect shown for two
 * seconds, plus a loss sound when the collider's parent is a collectable.
 */
#include "game/table/SideTableVisualCollider.h"

#include "engine/physics/Collider.h"
#include "game/table/Collectable.h"
#include "game/services/ServiceCalls.h"

namespace game {

void SideTableVisualCollider::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& entered = other.gameObject();
    if (!entered.CompareTag(Droppable::kColliderTag)) return;
    engine::GameObject* owner = entered.parent();
    if (owner && owner->GetComponent<Collectable>()) {
        ServiceCalls::PlaySound(SoundEffectType::LoseCollectable);
    }
    PlayEffect();
}

void SideTableVisualCollider::PlayEffect() {
    // Without this the older countdown would hide the newer effect early: with hits at 0 and 1.5
    // seconds it would vanish at 2 instead of 3.5.
    if (_effectRoutine) StopRoutine(_effectRoutine);
    ServiceCalls::PlaySound(SoundEffectType::Holes_FireBurst);
    // Switched off first, so that ShowEffect really switches it on again even when it was still
    // showing.
    if (engine::GameObject* effect = _visualEffect.Get()) effect->SetActive(false);
    _effectRoutine = StartRoutine(ShowEffect());
}

engine::Routine SideTableVisualCollider::ShowEffect() {
    if (engine::GameObject* effect = _visualEffect.Get()) effect->SetActive(true);
    co_await engine::Wait(kEffectSeconds);
    if (engine::GameObject* effect = _visualEffect.Get()) effect->SetActive(false);
}

}  // namespace game
