#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/foundation/IntGameEvent.h"
#include "game/foundation/ShakeProperties.h"
#include "game/foundation/ShakePropertiesVariable.h"

#include <glm/vec3.hpp>

#include <vector>

namespace game {

// Shakes its camera in stages: the camera-shake channel carries a stage, and the stage's
// properties say how long, how fast and how far the camera wanders about where it stood
// when the scene started. The offset follows 2D noise on the game clock, scaled by the
// stage's curve over the elapsed time; the curves end at 0, so the camera comes to rest
// where it began. One shake at a time: a new one replaces the running one at once.
class CameraManager final : public engine::ComponentOf<CameraManager> {
public:
    // Indexed by stage.
    std::vector<engine::Ref<ShakePropertiesVariable>> _shakeStagesProperties;
    engine::Ref<IntGameEvent> _cameraShakeEvent;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // A stage that is not configured is a log line and changes nothing (a running shake
    // goes on).
    void Shake(int shakeStage);

    const glm::vec3& OriginPosition() const { return _orginPosition; }
    // The offset from the origin the camera is at.
    const glm::vec3& ShakePosition() const { return _shakePosition; }

private:
    engine::Routine ShakeRoutine(ShakeProperties properties);

    engine::RoutineHandle _cameraShakeRoutine;
    glm::vec3 _orginPosition{0.0f};
    glm::vec3 _shakePosition{0.0f};
};

}  // namespace game
