/*
 * Runs the plate as a cycle of strokes and rests, stepped from Update. _platePosition is the
 * working copy: a step changes it first and then passes it to the body or the Transform, and the
 * end tests read it back through LocalZ. Awake has to run before any of this, because it records
 * the rest position and finds the body.
 */
#include "game/table/Dozer.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace game {

// A copy is a new plate: it keeps the tuning but nobody has subscribed to it yet.
Dozer::Dozer(const Dozer& other)
    : ComponentOf(other),
      Active(other.Active),
      CoinPusherMovementThreshold(other.CoinPusherMovementThreshold),
      _coinPusherSpeed(other._coinPusherSpeed),
      _coinPusherDelay(other._coinPusherDelay),
      PusherRenderer(other.PusherRenderer) {}

void Dozer::RemapReferences(const engine::CloneMap& map) { PusherRenderer = map.Remap(PusherRenderer); }

void Dozer::Awake() {
    _platePosition = transform().position();
    _initialPosZ = _platePosition.z;
    _body = gameObject().GetComponent<engine::Rigidbody>();
    if (!PusherRenderer) PusherRenderer = gameObject().GetComponent<engine::MeshRenderer>();
    if (PusherRenderer) MainPusherMaterial = MeshMaterial::Of(*PusherRenderer);
}

void Dozer::Update() {
    if (!Active) return;
    if (_coinPusherSleep) {
        _coinPusherSleepTimer += engine::Time::DeltaTime();
        // With a delay of 0.5 and frames of 0.2 s the timer reads 0.2, 0.4, 0.6, so the rest ends
        // on the third frame and the plate moves again on the fourth.
        if (_coinPusherSleepTimer > _coinPusherDelay) {
            _coinPusherSleepTimer = 0.0f;
            _coinPusherSleep = false;
        }
        return;
    }
    MoveCoinPusher();
    const float z = LocalZ();
    if (_coinPusherForwardMovement) {
        // The plate may overshoot the end by part of a step. That does not trigger a second turn,
        // since the way back tests only the other end.
        if (z < CoinPusherMovementThreshold) CoinPusherResetVariables();
        return;
    }
    if (z > _initialPosZ) {
        // Raised before the turn, so subscribers still see the plate going backward and not
        // resting.
        DozerRestarted.Raise();
        CoinPusherResetVariables();
    }
}

void Dozer::MoveCoinPusher() {
    const float step = _coinPusherSpeed * engine::Time::DeltaTime();
    _platePosition.z += _coinPusherForwardMovement ? -step : step;
    engine::Rigidbody* body = _body.Get();
    if (body && body->isKinematic()) {
        body->MovePosition(_platePosition);
        return;
    }
    transform().SetPosition(_platePosition);
}

void Dozer::PlaceAtRest() {
    _platePosition.z = _initialPosZ;
    transform().SetPosition(_platePosition);
}

void Dozer::PlaceOnStroke(float z) {
    if (!std::isfinite(z)) return;
    _platePosition.z = z;
    // The ends are in the parent's frame, which the table keeps aligned with the world's on z.
    const float local = LocalZ();
    // With ends at -3 and 0, a local z of -5 adds -3 - (-5) = 2 and lands on -3; a z inside the
    // stroke adds 0.
    _platePosition.z += std::max(CoinPusherMovementThreshold, std::min(local, _initialPosZ)) - local;
    _coinPusherForwardMovement = true;
    _coinPusherSleep = false;
    _coinPusherSleepTimer = 0.0f;
    transform().SetPosition(_platePosition);
    // A move asked earlier in this frame would take the plate from its old place instead.
    if (engine::Rigidbody* body = _body.Get(); body && body->isKinematic()) body->MovePosition(_platePosition);
}

float Dozer::LocalZ() const {
    // Reads the kept position, not the Transform, which lags behind a kinematic body until the
    // physics step.
    const engine::Transform* parent = transform().parent();
    return parent ? parent->InverseTransformPoint(_platePosition).z : _platePosition.z;
}

void Dozer::CoinPusherResetVariables() {
    _coinPusherSleep = true;
    _coinPusherForwardMovement = !_coinPusherForwardMovement;
}

}  // namespace game
