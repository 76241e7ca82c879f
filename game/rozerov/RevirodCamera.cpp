/*
 * Moves the board camera's rig with the ball and shakes the camera inside it. The two motions stay
 * apart: following and climbing set the rig's own position through LerpTowards, while a shake sets
 * the local position of the first child around _orgin, which Awake records. Climbing and shaking
 * run as routines, one step a frame, and _instance lets the static CameraShake find the rig.
 */
#include "game/rozerov/RevirodCamera.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/table/PerlinNoise.h"

#include <glm/common.hpp>

namespace game::Rozerov {

engine::RegisteredStatic<engine::Ref<RevirodCamera>> RevirodCamera::_instance;

void RevirodCamera::RemapReferences(const engine::CloneMap& map) { _ball = map.Remap(_ball); }

void RevirodCamera::Awake() {
    *_instance = engine::Ref<RevirodCamera>(*this);
    const auto& children = gameObject().children();
    if (children.empty()) return;
    _camera = engine::Ref<engine::GameObject>(*children.front());
    _orgin = _camera->transform().localPosition();
}

void RevirodCamera::OnDestroy() {
    // Another rig may have taken _instance in its own Awake; that one is left in place.
    if (_instance->Get() == this) *_instance = nullptr;
}

void RevirodCamera::Update() {
    const engine::GameObject* ball = _ball.Get();
    if (!ball) return;
    const float y = ball->transform().position().y;
    if (y > _minYposition && y < _maxYposition) LerpTowards(y, _lerpSpeed);
}

void RevirodCamera::CameraShake() {
    if (RevirodCamera* camera = _instance->Get(); camera && camera->IsActiveAndEnabled()) {
        camera->StartRoutine(camera->ShakeFunction(0.3f, 8.0f, 0.4f));
    }
}

void RevirodCamera::RestartTheCameraPosition() {
    // Two climbs running together would each move the rig every frame and so speed it up.
    if (_restart) StopRoutine(_restart);
    _restart = StartRoutine(restartPosition());
}

engine::Routine RevirodCamera::restartPosition() {
    // The lerp nears the ball's height without passing it, so for the climb to end the ball has to
    // wait above kRestHeight. From -6 towards a ball at 2, the first frame moves the rig by 0.05 *
    // 8 = 0.4, to -5.6.
    while (transform().position().y < kRestHeight) {
        const engine::GameObject* ball = _ball.Get();
        if (!ball) co_return;
        LerpTowards(ball->transform().position().y, kRestLerp);
        co_await engine::NextFrame();
    }
}

// The offset swells for half the time and fades for the other half, following Perlin
// noise at `shakeint` per second of game time, up to `shakeAmlitude` / 2 either way.
engine::Routine RevirodCamera::ShakeFunction(float time, float shakeint, float shakeAmlitude) {
    const float a = 1.0f / time;
    float timer = 0.0f;
    bool rising = true;
    while (rising || timer > 0.0f) {
        if (rising) {
            timer += engine::Time::DeltaTime();
            rising = timer < time * 0.5f;
        } else {
            timer -= engine::Time::DeltaTime();
        }
        const auto t = static_cast<float>(engine::Time::TimeSinceStart());
        // timer * a is the strength: with a time of 0.3 it grows to about 0.5 at 0.15 s, then
        // falls to 0. The offset is set from _orgin and not added to the last one, so overlapping
        // shakes leave no drift.
        _shakePos = glm::vec3((PerlinNoise(10.0f + t * shakeint, 1.0f) - 0.5f) * shakeAmlitude,
                              (PerlinNoise(100.0f + t * shakeint, 1.0f) - 0.5f) * shakeAmlitude, 0.0f) *
                    glm::max(timer, 0.0f) * a;
        if (engine::GameObject* camera = _camera.Get()) camera->transform().SetLocalPosition(_orgin + _shakePos);
        co_await engine::NextFrame();
    }
    if (engine::GameObject* camera = _camera.Get()) camera->transform().SetLocalPosition(_orgin);
}

void RevirodCamera::LerpTowards(float y, float fraction) {
    const glm::vec3 position = transform().position();
    const glm::vec3 from(0.0f, position.y, position.z);
    transform().SetPosition(glm::mix(from, glm::vec3(0.0f, y, position.z), fraction));
}

}  // namespace game::Rozerov
