#include "game/table/Jackpot.h"

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/services/ServiceCalls.h"
#include "game/table/Droppable.h"
#include "game/table/JackpotManager.h"

#include <glm/vec2.hpp>

namespace game {

// On waking, not on starting: the feature may hide the target before its first frame and
// show it again growing from 0, and the default is the scale it was built with.
void Jackpot::Awake() {
    _defaultScale = transform().localScale();
    transform().SetLocalPosition(_defaultVersionPosition);
}

void Jackpot::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& entered = other.gameObject();
    if (!entered.CompareTag(Droppable::kColliderTag)) return;
    engine::GameObject* owner = entered.parent();
    if (!owner) return;
    const Droppable* droppable = owner->GetComponent<Droppable>();
    if (!droppable) return;
    CoinCollect(droppable->ObjectsType);
}

void Jackpot::CoinCollect(ObjectType type) {
    // The effect belongs to the target, not to its activity: a pass just before the
    // feature is hidden still ends with the effect hidden.
    engine::Routines::Stop(_currentPlayingEffect);
    _currentPlayingEffect = engine::Routines::Start(CollectEffect(), *this);
    if (JackpotManager* manager = _jackpotManager.Get()) {
        manager->CoinCollect(type);
    } else {
        engine::Log::Warning("Jackpot: a pass with no jackpot manager is not counted");
    }
}

engine::Routine Jackpot::CollectEffect() {
    if (engine::GameObject* effect = _collectEffect.Get()) {
        // Hidden and shown again, so an effect that is already showing starts over.
        effect->SetActive(false);
        effect->SetActive(true);
    }
    ServiceCalls::PlaySound(SoundEffectType::Popup_CollectableCollect);
    co_await engine::Wait(kCollectEffectSeconds);
    if (engine::GameObject* effect = _collectEffect.Get()) effect->SetActive(false);
    _currentPlayingEffect = {};
}

void Jackpot::Scale(float time, bool becomeBigger) {
    engine::Transform& target = transform();
    const glm::vec3& place = becomeBigger ? _biggerVersionPosition : _defaultVersionPosition;
    // A change of mind midway starts from where the last one got to.
    engine::Tweens::Kill(gameObject());
    // Only the height and depth: x belongs to the sweep, which goes on while the target grows.
    engine::Tweens::To<glm::vec2>(
        gameObject(), [&target] { return glm::vec2(target.localPosition().y, target.localPosition().z); },
        [&target](const glm::vec2& yz) { target.SetLocalPosition({target.localPosition().x, yz.x, yz.y}); },
        glm::vec2(place.y, place.z), time * 0.5f);
    engine::Tweens::Scale(target, becomeBigger ? _biggerVersionScale : _defaultScale, time)
        .SetEase(engine::Ease::OutBack);
}

}  // namespace game
