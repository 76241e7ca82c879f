#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Easing.h"

#include <glm/vec3.hpp>

namespace game {

// Sends a decorative effect to a point and, a moment after it arrives, puts it back where
// it was made, ready to go again.
class ParticleMover final : public engine::ComponentOf<ParticleMover> {
public:
    // The pause after arriving before the effect goes back, seconds.
    static constexpr float kResetDelaySeconds = 0.1f;

    glm::vec3 _destination{0.0f};  // world position
    bool _moveOnEnable = false;
    engine::Ease _moveEase = engine::Easing::kDefault;
    float _moveDuration = 1.0f;  // seconds

    void Awake() override;
    void OnEnable() override;

    void Move();
    void ResetPos();

private:
    engine::Routine ResetAfterMove();

    glm::vec3 _initialPos{0.0f};  // local
    engine::RoutineHandle _reset;
};

}  // namespace game
