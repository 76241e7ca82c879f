#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace game::Rozerov {

// The launcher: it slides from side to side across the top of the board carrying the
// ball, and lets it go where it is when the player presses play. No force is given; the
// ball falls from the launcher's place.
//
// It moves in steps of _handleMovementSpeed × the physics step from where the scene puts
// it, and turns back at the same distance past each end, so it only ever stands on that
// lattice. A ball dropped exactly onto a peg's top balances there; the board starts the
// launcher half a step off the pegs' lattice so that no release is right above one.
class Handle final : public engine::ComponentOf<Handle> {
public:
    bool Active = true;
    // The ball: a 2D body tagged "Player", kinematic while carried.
    engine::Ref<engine::Rigidbody2D> _ball;
    float _handleMovementSpeed = 2.0f;  // board units per second
    float _handleMovementRange = 5.0f;  // total sideways travel, board units
    // The two jaws, which swing open by _jawOpenAngle degrees (the left one turns
    // clockwise) over _jawOpenTime seconds as the ball goes.
    engine::Ref<engine::GameObject> _leftHandle;
    engine::Ref<engine::GameObject> _rightHandle;
    float _jawOpenAngle = 40.0f;
    float _jawOpenTime = 0.2f;
    bool _handleForwardMovement = true;  // towards +x

    void RemapReferences(const engine::CloneMap& map) override;
    void Start() override;
    void FixedUpdate() override { HandleMovement(); }

    void ReleaseTheBall();
    // Back to the top with the ball in its jaws, moving on the way it went.
    void Restart();
    void HandleMovement();
    void MoveHandle();
    void HandleResetVariables() { _handleForwardMovement = !_handleForwardMovement; }
    // Holds the ball where it is, out of the solver.
    void FreezeBall();

    // The launcher's x relative to its parent over half its range: -1 to 1.
    float NormalizedPosition() const;
    bool IsMovingForward() const { return _handleForwardMovement; }

private:
    void SwingJaws(float degrees);

    glm::vec3 _ballStarterPosition{0.0f};
};

}  // namespace game::Rozerov
