/*
 * Builds tween states for transforms, canvas groups and graphics and hands them to the current
 * runtime's tween system. Most calls pair a getter and a setter through MakeValueTween; rotations
 * build their own closures. All of them go through Start, which checks the duration and sets the
 * owner. The closures hold their target by reference, so it is the owner that stops a tween from
 * writing to a target being destroyed.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

#include <cmath>
#include <memory>

namespace engine {
namespace {
TweenSystem* System() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? runtime->FindModule<TweenSystem>() : nullptr;
}

// The same angle within [-180, 180).
float ShortestTurn(float degrees) { return degrees - 360.0f * std::floor((degrees + 180.0f) / 360.0f); }
}  // namespace

Tween Tweens::Start(TweenState state, const Object& owner) {
    TweenSystem* system = System();
    if (!system) {
        Log::Error("Tweens: no tween system is installed; the tween does not run");
        return {};
    }
    // Written as a negated comparison so that NaN is refused along with negative values. With a
    // duration of 0 the tween writes its end value on the first advance after its delay.
    if (!(state.duration >= 0.0f)) {
        Log::Error("Tweens: duration {} refused; the tween ends at once", state.duration);
        state.duration = 0.0f;
    }
    // The owner is what KillTarget compares against and what TargetLost watches, so it must be set
    // before the system takes the state.
    state.owner = Ref<const Object>(&owner);
    return system->Add(std::move(state));
}

Tween Tweens::Move(Transform& target, const glm::vec3& end, float duration) {
    auto state = MakeValueTween<glm::vec3>([&target] { return target.position(); },
                                           [&target](const glm::vec3& value) { target.SetPosition(value); }, end,
                                           duration);
    return Start(std::move(state), target.gameObject());
}

Tween Tweens::LocalMove(Transform& target, const glm::vec3& end, float duration) {
    auto state = MakeValueTween<glm::vec3>([&target] { return target.localPosition(); },
                                           [&target](const glm::vec3& value) { target.SetLocalPosition(value); },
                                           end, duration);
    return Start(std::move(state), target.gameObject());
}

Tween Tweens::Scale(Transform& target, const glm::vec3& end, float duration) {
    auto state = MakeValueTween<glm::vec3>([&target] { return target.localScale(); },
                                           [&target](const glm::vec3& value) { target.SetLocalScale(value); }, end,
                                           duration);
    return Start(std::move(state), target.gameObject());
}

// Uses the same end value for all three axes.
Tween Tweens::Scale(Transform& target, float end, float duration) { return Scale(target, glm::vec3(end), duration); }

Tween Tweens::Rotate(Transform& target, const glm::vec3& endDegrees, float duration, RotateMode mode) {
    return Rotation(target, endDegrees, duration, mode, false);
}

Tween Tweens::LocalRotate(Transform& target, const glm::vec3& endDegrees, float duration, RotateMode mode) {
    return Rotation(target, endDegrees, duration, mode, true);
}

Tween Tweens::Rotation(Transform& target, const glm::vec3& endDegrees, float duration, RotateMode mode, bool local) {
    // The angles are read back once, at the start, and then only written: read back every
    // frame they would jump between equivalent triples.
    auto start = std::make_shared<glm::vec3>();
    // Both vectors are shared by the two closures below: begin fills them once and write reads
    // them on every step.
    auto change = std::make_shared<glm::vec3>();
    TweenState state;
    state.duration = duration;
    // The end angles are captured by value, since the caller's vector may be gone by the time the
    // delay is over.
    state.begin = [&target, start, change, endDegrees, mode, local] {
        *start = local ? target.localEulerAngles() : target.eulerAngles();
        *change = endDegrees - *start;
        // Going from 10 to 350 degrees gives a change of 340, which becomes -20: the axis ends at
        // -10, the same angle as 350. A change of exactly 180 becomes -180.
        if (mode == RotateMode::Fast) {
            *change = {ShortestTurn(change->x), ShortestTurn(change->y), ShortestTurn(change->z)};
        }
    };
    // The loop number is non-zero only for incremental tweens, which keep turning: with a change
    // of 90, halfway through the third loop (loop 2, eased 0.5) the angle is start + 225.
    state.write = [&target, start, change, local](float eased, int loop) {
        const glm::vec3 angles = *start + *change * (static_cast<float>(loop) + eased);
        if (local) {
            target.SetLocalEulerAngles(angles);
        } else {
            target.SetEulerAngles(angles);
        }
    };
    return Start(std::move(state), target.gameObject());
}

// The owner is the group component and not its GameObject, so Kill has to be given the group to
// reach this tween. SetAlpha clamps what is written to 0..1.
Tween Tweens::Fade(CanvasGroup& target, float alpha, float duration) {
    auto state = MakeValueTween<float>([&target] { return target.alpha(); },
                                       [&target](const float& value) { target.SetAlpha(value); }, alpha, duration);
    return Start(std::move(state), target);
}

Tween Tweens::Fade(Graphic& target, float alpha, float duration) {
    auto state = MakeValueTween<float>(
        [&target] { return target.color().a; },
        [&target](const float& value) {
            // The colour is read afresh on each write, so changes made to red, green or blue
            // during the fade are kept.
            glm::vec4 color = target.color();
            color.a = value;
            target.SetColor(color);
        },
        alpha, duration);
    return Start(std::move(state), target);
}

// Writes all four channels, alpha included. If a Fade runs on the same graphic, both write alpha
// and the tween added later has the last word each frame.
Tween Tweens::Color(Graphic& target, const glm::vec4& end, float duration) {
    auto state = MakeValueTween<glm::vec4>([&target] { return target.color(); },
                                           [&target](const glm::vec4& value) { target.SetColor(value); }, end,
                                           duration);
    return Start(std::move(state), target);
}

int Tweens::Kill(const Transform& target, bool complete) { return Kill(target.gameObject(), complete); }

int Tweens::Kill(const Object& target, bool complete) {
    TweenSystem* system = System();
    // Without a runtime or a tween system there is nothing to kill, so the count is 0.
    return system ? system->KillTarget(target, complete) : 0;
}

}  // namespace engine
