#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "game/table/MeshMaterial.h"

#include <glm/vec3.hpp>

namespace engine {
class Rigidbody;
}

namespace game {

// The pusher plate: slides along the table's z axis, forward (toward lower z, the front
// edge) to CoinPusherMovementThreshold and back to where it started, resting at each end.
// Movement is applied in world space and the ends are tested in the parent's frame; the
// table keeps the two aligned on z.
//
// A plate with a kinematic body is driven through the body (MovePosition), so that it
// moves with a velocity and carries and pushes the coins like a real plate; its Transform
// follows after the physics step. The Dozer keeps the plate's position itself meanwhile.
class Dozer final : public engine::ComponentOf<Dozer> {
public:
    Dozer() = default;
    Dozer(float threshold, float speed, float delay)
        : CoinPusherMovementThreshold(threshold), _coinPusherSpeed(speed), _coinPusherDelay(delay) {}
    Dozer(const Dozer& other);

    // The plate moves only while true (the gameplay pause clears it).
    bool Active = true;
    // Parent-frame z at which the forward stroke ends; lower means longer.
    float CoinPusherMovementThreshold = 0.0f;
    float _coinPusherSpeed = 1.0f;  // world units per second
    float _coinPusherDelay = 0.5f;  // seconds of rest at each end
    // The plate's renderer; the one on the plate's own object unless data names another.
    engine::Ref<engine::MeshRenderer> PusherRenderer;
    // The plate's own look, recorded when it wakes, for whatever recolours it to put back.
    MeshMaterial MainPusherMaterial;

    // Raised once per cycle, when the plate is back at its rest position, before it rests.
    engine::Event<> DozerRestarted;

    // Read-only: the direction changes only through the stroke ends and ForcePusherMoveForward.
    bool IsCoinPusherGoingForward() const { return _coinPusherForwardMovement; }

    void RemapReferences(const engine::CloneMap& map) override;
    void Awake() override;
    void Update() override;

    void MoveCoinPusher();
    // Starts a rest and turns the plate round, as on reaching an end.
    void CoinPusherResetVariables();
    // Turns the plate forward at once; a resting plate finishes its rest first.
    void ForcePusherMoveForward() { _coinPusherForwardMovement = true; }

    bool IsResting() const { return _coinPusherSleep; }
    float InitialPosZ() const { return _initialPosZ; }
    // Puts the plate back at its rest position at once (a development tool's reset).
    void PlaceAtRest();
    // Puts the plate at world z at once, going forward and not resting: a saved table's plate
    // where it was, so the coins saved on it and against it find it there. A z outside the
    // stroke is taken to its nearer end; a z that is not a number is ignored.
    void PlaceOnStroke(float z);

private:
    float LocalZ() const;

    engine::Ref<engine::Rigidbody> _body;
    glm::vec3 _platePosition{0.0f};
    bool _coinPusherForwardMovement = true;
    bool _coinPusherSleep = false;
    float _coinPusherSleepTimer = 0.0f;
    float _initialPosZ = 0.0f;
};

}  // namespace game
