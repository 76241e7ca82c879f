#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/foundation/IntVariable.h"
#include "game/powerups/StrokeCountingEffect.h"

#include <glm/vec3.hpp>

namespace engine {
class Rigidbody;
}

namespace game {

// Side walls that rise out of the table along its open front sides, so nothing falls off a
// side for a number of pusher strokes, then sink again. They are a kinematic body moved
// through the physics step: rising under a coin lifts it. At height 0 they lie below the
// table top, where they are authored.
class Walls final : public engine::ComponentOf<Walls, StrokeCountingEffect> {
public:
    static constexpr float kLeastTransitionTime = 0.05f;  // seconds

    engine::Ref<engine::GameObject> _walls;
    float _wallsHigh = 1.5f;  // how far they rise, in their parent's units
    int _wallsExecuteTimeDurationBaseValueBasedOnDozerMove = 3;  // strokes
    engine::Ref<IntVariable> _wallExecuteBonusTime;              // extra strokes
    float _transitionTime = 0.6f;  // seconds to rise or to sink

    void Awake() override;

    void Play(engine::Action<> onCompelete) override;
    nlohmann::ordered_json Remaining() const override;

    float Height() const { return _height; }
    // The strokes the walls stay up: the base, the bonus and the one under way.
    int StrokesUp() const;

protected:
    void Restore() override;

private:
    enum class Phase { Down, Rising, Up, Sinking };

    engine::Routine RiseAndSink();
    // Moves the walls by `delta` within [0, _wallsHigh]; through the body when there is one.
    void MoveBy(float delta);
    void Place(bool throughPhysics);
    float Speed() const { return _wallsHigh / _transitionTime; }

    engine::Ref<engine::Rigidbody> _body;
    glm::vec3 _restPosition{0.0f};  // local, height 0
    float _height = 0.0f;
    Phase _phase = Phase::Down;
};

}  // namespace game
