/*
 * Slides the launcher in physics steps while Active is set, and hands the ball over between two
 * states. While carried, the ball is a kinematic child of the launcher; ReleaseTheBall makes it a
 * dynamic sibling, and Restart reverses that. Start must have recorded the ball's local place
 * before Restart can put it back there.
 */
#include "game/rozerov/Handle.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/tween/Tweens.h"
#include "game/services/ServiceCalls.h"

namespace game::Rozerov {

void Handle::RemapReferences(const engine::CloneMap& map) {
    _ball = map.Remap(_ball);
    _leftHandle = map.Remap(_leftHandle);
    _rightHandle = map.Remap(_rightHandle);
}

void Handle::Start() {
    engine::Rigidbody2D* ball = _ball.Get();
    if (!ball) {
        engine::Log::Error("Rozerov: the launcher {} has no ball", gameObject().name());
        return;
    }
    // The ball must be a child before its local position is read, because Restart applies that
    // position under this same parent.
    if (ball->gameObject().parent() != &gameObject()) ball->gameObject().SetParent(&gameObject(), true);
    _ballStarterPosition = ball->transform().localPosition();
}

void Handle::ReleaseTheBall() {
    ServiceCalls::PlaySound(SoundEffectType::Rozerov_BallRelease);
    SwingJaws(_jawOpenAngle);
    Active = false;
    engine::Rigidbody2D* ball = _ball.Get();
    if (!ball) return;
    // Out of the launcher's hierarchy, the ball no longer follows its transform and can fall by
    // itself.
    ball->gameObject().SetParent(gameObject().parent(), true);
    ball->SetBodyType(engine::RigidbodyType2D::Dynamic);
}

void Handle::Restart() {
    SwingJaws(0.0f);
    if (engine::Rigidbody2D* ball = _ball.Get()) {
        ball->SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
        ball->SetBodyType(engine::RigidbodyType2D::Kinematic);
        // Speed left from the last fall is cleared, so the next release starts from rest.
        ball->SetVelocity(glm::vec2(0.0f));
        ball->SetAngularVelocity(0.0f);
        // Also lifts the freeze left by FreezeBall or by a chest; with it the ball would hang in
        // the air at the next release.
        ball->SetConstraints(engine::RigidbodyConstraints2D::None);
        ball->gameObject().SetParent(&gameObject(), false);
        // Set after the parent, since the position is relative to the launcher.
        ball->transform().SetLocalPosition(_ballStarterPosition);
    }
    Active = true;
}

void Handle::HandleMovement() {
    if (!Active) return;
    MoveHandle();
    const float x = transform().localPosition().x;
    const float half = _handleMovementRange * 0.5f;
    // Turns only when past the end it is heading for. Testing the position alone could flip the
    // direction again on the next step if the launcher were still outside.
    if ((_handleForwardMovement && x > half) || (!_handleForwardMovement && x < -half)) HandleResetVariables();
}

void Handle::MoveHandle() {
    glm::vec3 position = transform().localPosition();
    const float step = _handleMovementSpeed * engine::Time::FixedDeltaTime();
    position.x += _handleForwardMovement ? step : -step;
    transform().SetLocalPosition(position);
}

void Handle::FreezeBall() {
    if (engine::Rigidbody2D* ball = _ball.Get()) ball->SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
}

// The turn comes after an end is passed, so the value can exceed 1 slightly: at a range of 5, x =
// 2.52 gives 1.008. A range of zero or less gives 0 instead of a division.
float Handle::NormalizedPosition() const {
    const float half = _handleMovementRange * 0.5f;
    return half > 0.0f ? transform().localPosition().x / half : 0.0f;
}

void Handle::SwingJaws(float degrees) {
    const auto swing = [this](engine::GameObject* jaw, float angle) {
        if (!jaw) return;
        // Ends a swing still under way, so that opening and closing do not pull on the same jaw.
        engine::Tweens::Kill(jaw->transform());
        engine::Tweens::LocalRotate(jaw->transform(), glm::vec3(0.0f, 0.0f, angle), _jawOpenTime);
    };
    // Opposite signs mirror the jaws: 40 turns the left one to -40 and the right one to 40, and 0
    // closes both.
    swing(_leftHandle.Get(), -degrees);
    swing(_rightHandle.Get(), degrees);
}

}  // namespace game::Rozerov
