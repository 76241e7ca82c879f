#pragma once

#include "engine/tween/Tween.h"
#include "engine/tween/TweenState.h"
#include "engine/tween/ValueTween.h"

#include <glm/glm.hpp>

#include <functional>
#include <type_traits>

namespace engine {

class CanvasGroup;
class Graphic;
class Object;
class Transform;

// How a rotation tween treats Euler angles: Fast turns each axis the short way round (at
// most 180 degrees); FastBeyond360 goes through the angles as given, so (0, 0, 720) spins
// twice.
enum class RotateMode { Fast, FastBeyond360 };

// Static façade over the current runtime's TweenSystem. Each call starts a tween with the
// default ease that reads its start value when its delay ends, and returns its handle.
// Every tween has an owner, the object it writes to (a transform's tweens belong to its
// GameObject): it ends quietly, without its completion, from the owner's Destroy call on.
// Without a TweenSystem nothing moves: the call logs and returns an empty handle.
class Tweens {
public:
    static Tween Move(Transform& target, const glm::vec3& end, float duration);
    static Tween LocalMove(Transform& target, const glm::vec3& end, float duration);
    static Tween Scale(Transform& target, const glm::vec3& end, float duration);
    static Tween Scale(Transform& target, float end, float duration);
    // Euler angles in degrees, as Transform takes them.
    static Tween Rotate(Transform& target, const glm::vec3& endDegrees, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform& target, const glm::vec3& endDegrees, float duration,
                             RotateMode mode = RotateMode::Fast);

    // The group's alpha; a graphic's (Image, RtlText) colour alpha.
    static Tween Fade(CanvasGroup& target, float alpha, float duration);
    static Tween Fade(Graphic& target, float alpha, float duration);
    static Tween Color(Graphic& target, const glm::vec4& end, float duration);

    // Any float or glm vector, read and written through `getter` and `setter`, which may
    // touch `owner` (and what it owns) for as long as the tween runs.
    template <class T>
    static Tween To(const Object& owner, std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(const T&)>> setter, T end, float duration) {
        return Start(MakeValueTween<T>(std::move(getter), std::move(setter), end, duration), owner);
    }

    // Kills every tween on the target (the transform tweens of an object are on its
    // GameObject); returns how many.
    static int Kill(const Transform& target, bool complete = false);
    static int Kill(const Object& target, bool complete = false);

private:
    static Tween Start(TweenState state, const Object& owner);
    static Tween Rotation(Transform& target, const glm::vec3& endDegrees, float duration, RotateMode mode,
                          bool local);
};

}  // namespace engine
