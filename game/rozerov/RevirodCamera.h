#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticRegistry.h"

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
}  // namespace engine

namespace game::Rozerov {

// The board camera's rig: it follows the falling ball down between two heights, shakes
// the camera (its first child) when a peg is hit, and climbs back to the top for another
// ball.
class RevirodCamera final : public engine::ComponentOf<RevirodCamera> {
public:
    // The rig's height where a new ball waits: restartPosition climbs back until it is there.
    static constexpr float kRestHeight = -0.5f;
    static constexpr float kRestLerp = 0.05f;  // fraction per frame

    engine::Ref<engine::GameObject> _ball;
    // The rig follows only while the ball's y is strictly between these.
    float _maxYposition = -0.5f;
    float _minYposition = -6.0f;
    float _lerpSpeed = 0.1f;  // fraction per frame

    void RemapReferences(const engine::CloneMap& map) override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    static void CameraShake();
    void RestartTheCameraPosition();

private:
    engine::Routine restartPosition();
    engine::Routine ShakeFunction(float time, float shakeint, float shakeAmlitude);
    // The rig's place on the way to (0, y): x is held at the board's centre line.
    void LerpTowards(float y, float fraction);

    static engine::RegisteredStatic<engine::Ref<RevirodCamera>> _instance;

    engine::Ref<engine::GameObject> _camera;
    glm::vec3 _shakePos{0.0f};
    glm::vec3 _orgin{0.0f};
    engine::RoutineHandle _restart;
};

}  // namespace game::Rozerov
