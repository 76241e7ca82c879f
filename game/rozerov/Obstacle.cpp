/*
 * Reacts to each collision by shaking the camera and starting the Highlight routine, which lights
 * the peg, plays a sound, bumps the picture and fades the colour over the following frames. Start
 * records the resting colour and scale that both effects return to.
 */
#include "game/rozerov/Obstacle.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Debugger.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/rozerov/RevirodCamera.h"
#include "game/services/ServiceCalls.h"

#include <glm/common.hpp>

namespace game::Rozerov {

void Obstacle::RemapReferences(const engine::CloneMap& map) { _spriteRenderer = map.Remap(_spriteRenderer); }

void Obstacle::Start() {
    if (engine::SpriteRenderer* sprite = _spriteRenderer.Get()) {
        sprite->color = _deactiveColor;
        _restScale = sprite->transform().localScale();
    }
}

void Obstacle::OnCollisionEnter2D(const engine::Collision2D&) {
    RevirodCamera::CameraShake();
    engine::Debugger::Log("Obstacle Collision");
    // Two routines would write the same colour, and the older one would clear _lit while the newer
    // was still fading.
    if (_activeCoroutine) StopRoutine(_activeCoroutine);
    _activeCoroutine = StartRoutine(Highlight());
}

engine::Routine Obstacle::Highlight() {
    engine::SpriteRenderer* sprite = _spriteRenderer.Get();
    if (!sprite) co_return;
    _lit = true;
    sprite->color = _activeColor;
    ServiceCalls::PlaySound(SoundEffectType::Rozerov_HitObstacles);
    Bump();
    float timer = 0.0f;
    while (timer < _timeRemainsActiveAfterCollision) {
        co_await engine::NextFrame();
        timer += engine::Time::DeltaTime();
        // The last frame usually overshoots, so the share is capped at 1. A duration of zero never
        // enters the loop, which also avoids dividing by it.
        const float faded = glm::min(timer / _timeRemainsActiveAfterCollision, 1.0f);
        sprite->color = glm::mix(_activeColor, _deactiveColor, faded);
    }
    sprite->color = _deactiveColor;
    _lit = false;
}

// Uses the sprite without a null test, so it may only be called once Highlight has found one.
void Obstacle::Bump() {
    engine::Transform& picture = _spriteRenderer->transform();
    engine::Tweens::Kill(picture);
    // A killed tween can leave the picture half swollen; without the reset, quick hits would not
    // start from the resting size.
    picture.SetLocalScale(_restScale);
    // Two yoyo loops go up and back: with the defaults 1 to 1.3 in 0.08 s, then back in another
    // 0.08 s.
    engine::Tweens::Scale(picture, _restScale * _bumpScale, _bumpTime).SetLoops(2, engine::LoopType::Yoyo);
}

}  // namespace game::Rozerov
