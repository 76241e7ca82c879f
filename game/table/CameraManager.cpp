/*
 * Moves a camera about a fixed origin in answer to an event that carries a stage number. Shake
 * checks the stage and starts a routine, which rewrites the position every frame until the stage's
 * time is used up. The event is listened to only between OnEnable and OnDisable.
 */
#include "game/table/CameraManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/table/PerlinNoise.h"

namespace game {
namespace {
// Where the two axes read the noise: far enough apart that they wander independently.
constexpr float kNoiseStartX = 10.0f;
constexpr float kNoiseStartY = 100.0f;
constexpr float kNoiseRow = 1.0f;
}  // namespace

// The origin is read once, so a move made by other code later is overwritten by the next shake.
void CameraManager::Awake() { _orginPosition = transform().position(); }

void CameraManager::OnEnable() {
    if (_cameraShakeEvent) _cameraShakeEvent->RegisterFunction(engine::Action<int>(this, &CameraManager::Shake));
}

void CameraManager::OnDisable() {
    if (_cameraShakeEvent) _cameraShakeEvent->RemoveFunction(engine::Action<int>(this, &CameraManager::Shake));
}

void CameraManager::Shake(int shakeStage) {
    if (shakeStage < 0 || shakeStage >= static_cast<int>(_shakeStagesProperties.size())) {
        engine::Log::Warning("CameraManager: no shake stage {} (stages 0 to {}); ignored", shakeStage,
                             static_cast<int>(_shakeStagesProperties.size()) - 1);
        return;
    }
    const engine::Ref<ShakePropertiesVariable>& stage = _shakeStagesProperties[static_cast<std::size_t>(shakeStage)];
    if (!stage) {
        engine::Log::Warning("CameraManager: shake stage {} has no properties; ignored", shakeStage);
        return;
    }
    // Stopped only after both checks have passed; two routines left running would overwrite each
    // other's position.
    StopRoutine(_cameraShakeRoutine);
    _cameraShakeRoutine = StartRoutine(ShakeRoutine(stage->RuntimeValue()));
}

// The properties are a copy: a stage edited while it shakes does not change this shake.
engine::Routine CameraManager::ShakeRoutine(ShakeProperties properties) {
    float elapsed = 0.0f;
    while (elapsed < properties.Time) {
        elapsed += engine::Time::DeltaTime();
        const float travel = static_cast<float>(engine::Time::TimeSinceStart()) * properties.Intensity;
        const float nx = PerlinNoise(kNoiseStartX + travel, kNoiseRow);
        const float ny = PerlinNoise(kNoiseStartY + travel, kNoiseRow);
        // Noise of 0.5 means no offset: 0.75 with an Amlitude of 2 gives 0.5 units before the
        // curve scales it. Nothing resets the position after the loop, so the last value of the
        // curve decides where the camera rests.
        _shakePosition = glm::vec3((nx - 0.5f) * properties.Amlitude, (ny - 0.5f) * properties.Amlitude, 0.0f) *
                         properties.AnimationCurve.Evaluate(elapsed);
        transform().SetPosition(_orginPosition + _shakePosition);
        co_await engine::NextFrame();
    }
}

}  // namespace game
