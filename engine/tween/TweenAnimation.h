#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/Easing.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/Tween.h"

#include <glm/vec4.hpp>

#include <functional>

namespace engine {

// An authored tween on its own object: it goes from `from` to `to` (not from wherever the
// object happens to be), so playing it again looks the same every time.
class TweenAnimation final : public ComponentOf<TweenAnimation> {
public:
    // Move and rotation kinds are world values, the Local ones relative to the parent.
    // Fade writes a CanvasGroup's alpha on the object, else its graphic's colour alpha;
    // Color writes the graphic's colour.
    enum class Kind { Move, LocalMove, Scale, Rotate, LocalRotate, Fade, Color };

    struct Settings {
        Kind kind = Kind::Move;
        // x, y, z for moves, scales and rotations (Euler degrees); x for a fade; RGBA for
        // a colour.
        glm::vec4 from{0.0f};
        glm::vec4 to{0.0f};
        float duration = 1.0f;
        Ease ease = Easing::kDefault;
        float delay = 0.0f;
        int loops = 1;
        LoopType loopType = LoopType::Restart;
        // Restart whenever the component is enabled.
        bool autoPlay = true;
        bool ignoreTimeScale = false;
    };

    TweenAnimation() = default;
    explicit TweenAnimation(Settings settings) : settings_(settings) {}
    // A copy has the same settings and responses but no running tween of its own.
    TweenAnimation(const TweenAnimation& other);

    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }
    // Raised when the tween has written its final value.
    Event<>& onComplete() { return onComplete_; }

    // Resumes a paused tween, or starts from `from` when none is running.
    void Play();
    void Pause();
    // Back to `from`, stopped; Play starts over.
    void Rewind();
    void Restart();
    bool IsPlaying() const { return tween_.IsPlaying(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    using Writer = std::function<void(const glm::vec4&)>;

    // What the kind writes to on this object, or null (logged) when the object lacks it.
    Object* Target();
    Writer MakeWriter(Object& target);
    void Completed();

    Settings settings_;
    Event<> onComplete_;
    Tween tween_;
};

}  // namespace engine
