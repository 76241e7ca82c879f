/*
 * Runs the walls as one routine through rising, standing and sinking, with the phase and height
 * kept in members so that a restarted routine can pick them up. Rising and sinking go by time and
 * wait during a pause; standing goes by the inherited stroke counter. Both the routine's end and
 * an early stop pass through Restore.
 */
#include "game/powerups/Walls.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/services/ServiceCalls.h"

#include <algorithm>

namespace game {

void Walls::Awake() {
    engine::GameObject* walls = _walls.Get();
    if (!walls) return;
    // The authored position is the zero of every later height, so it is read once, before anything
    // moves the walls.
    _restPosition = walls->transform().localPosition();
    _body = walls->GetComponent<engine::Rigidbody>();
    walls->SetActive(false);
}

void Walls::Play(engine::Action<> onCompelete) {
    // Without walls no routine starts, and the completion is called at once so that the caller is
    // not left waiting.
    if (!_walls) {
        onCompelete();
        return;
    }
    Run(std::move(onCompelete), RiseAndSink());
}

int Walls::StrokesUp() const {
    const int bonus = _wallExecuteBonusTime ? _wallExecuteBonusTime->RuntimeValue() : 0;
    // A base of 3 and a bonus of 2 give 6; the extra one covers the stroke already under way when
    // counting starts.
    return _wallsExecuteTimeDurationBaseValueBasedOnDozerMove + bonus + 1;
}

// Started again while up (or on the way), the walls go on from where they stand: dropping
// them to 0 would put them inside the coins they hold.
engine::Routine Walls::RiseAndSink() {
    if (_phase == Phase::Down) {
        _height = 0.0f;
        Place(false);
        _walls->SetActive(true);
    }
    _phase = Phase::Rising;
    ServiceCalls::PlaySound(SoundEffectType::Powerup_WallsApearing);
    while (_height < _wallsHigh) {
        co_await engine::NextFrame();
        // The default height and time give 1.5 / 0.6 = 2.5 units a second. MoveBy clamps to
        // _wallsHigh exactly, so the loop is sure to meet its end value.
        if (!Paused()) MoveBy(engine::Time::DeltaTime() * Speed());
    }
    _phase = Phase::Up;
    // Strokes made during the rise do not count. A restart while the walls are up skips the rise
    // and comes straight here, giving them the full number of strokes again.
    _dozerMoveCounter = 0;
    while (_dozerMoveCounter < StrokesUp()) co_await engine::NextFrame();
    _phase = Phase::Sinking;
    ServiceCalls::PlaySound(SoundEffectType::Powerup_WallsDesapearing);
    while (_height > 0.0f) {
        co_await engine::NextFrame();
        if (!Paused()) MoveBy(-engine::Time::DeltaTime() * Speed());
    }
    // Comes before Complete, so a completion action that starts the walls again finds them down
    // and hidden.
    Restore();
    Complete();
}

nlohmann::ordered_json Walls::Remaining() const {
    if (!IsRunning()) return nlohmann::ordered_json::object();
    int strokes = 0;
    if (_phase == Phase::Rising) strokes = StrokesUp();
    // While sinking, strokes stays 0, although the effect is still running.
    if (_phase == Phase::Up) strokes = StrokesUp() - _dozerMoveCounter;
    return {{"strokes", std::max(strokes, 0)}};
}

void Walls::MoveBy(float delta) {
    _height = std::clamp(_height + delta, 0.0f, _wallsHigh);
    Place(true);
}

void Walls::Place(bool throughPhysics) {
    engine::GameObject* walls = _walls.Get();
    if (!walls) return;
    engine::Transform& transform = walls->transform();
    const glm::vec3 local = _restPosition + glm::vec3(0.0f, _height, 0.0f);
    engine::Rigidbody* body = _body.Get();
    // The body is used only when it is kinematic and active; otherwise, as when placing the hidden
    // walls, the transform is set directly.
    if (!throughPhysics || !body || !body->isKinematic() || !walls->activeInHierarchy()) {
        transform.SetLocalPosition(local);
        return;
    }
    const engine::Transform* parent = transform.parent();
    // MovePosition takes a world position, so the local one is converted through the parent first.
    body->MovePosition(parent ? parent->TransformPoint(local) : local);
}

// Down and hidden, whatever stopped them.
void Walls::Restore() {
    _height = 0.0f;
    _phase = Phase::Down;
    Place(false);
    if (engine::GameObject* walls = _walls.Get()) walls->SetActive(false);
}

}  // namespace game
