/*
 * Plays the authored settings as a tween on the component's own object. Play finds the target for
 * the kind, builds a writer for it and hands both to Tweens::To, keeping only the handle. Pausing,
 * rewinding and disabling all go through that handle, and completion comes back through Completed,
 * which raises the event.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

// tween_ is left at its default on purpose: a copied handle would let the copy pause or kill the
// original's tween.
TweenAnimation::TweenAnimation(const TweenAnimation& other)
    : ComponentOf(other), settings_(other.settings_), onComplete_(other.onComplete_) {}

void TweenAnimation::Play() {
    // An active tween is only resumed, so edited settings take effect at the next fresh start.
    if (tween_.IsActive()) {
        tween_.Play();
        return;
    }
    Object* target = Target();
    if (!target) return;
    Writer write = MakeWriter(*target);
    // Shows the start value at once, even during the delay. It must come before the call below,
    // which moves the writer away.
    write(settings_.from);
    const glm::vec4 from = settings_.from;
    tween_ = Tweens::To<glm::vec4>(*target, [from] { return from; }, std::move(write), settings_.to,
                                   settings_.duration);
    tween_.SetEase(settings_.ease)
        .SetDelay(settings_.delay)
        .SetLoops(settings_.loops, settings_.loopType)
        .SetUpdate(settings_.ignoreTimeScale)
        .OnComplete(Action<>(this, &TweenAnimation::Completed));
}

void TweenAnimation::Pause() { tween_.Pause(); }

void TweenAnimation::Rewind() {
    // Killed without completing, so onComplete is not raised. Restart depends on this coming
    // first, as Play would merely resume an active tween.
    tween_.Kill();
    if (Object* target = Target()) MakeWriter(*target)(settings_.from);
}

void TweenAnimation::Restart() {
    Rewind();
    Play();
}

void TweenAnimation::OnEnable() {
    if (settings_.autoPlay) Restart();
}

void TweenAnimation::OnDisable() { tween_.Kill(); }

Object* TweenAnimation::Target() {
    switch (settings_.kind) {
        case Kind::Move:
        case Kind::LocalMove:
        case Kind::Scale:
        case Kind::Rotate:
        case Kind::LocalRotate:
            return &gameObject();
        case Kind::Fade:
            // A CanvasGroup takes precedence for a fade; without one the case falls through to the
            // graphic.
            if (auto* group = GetComponent<CanvasGroup>()) return group;
            [[fallthrough]];
        case Kind::Color:
            if (auto* graphic = GetComponent<Graphic>()) return graphic;
            break;
    }
    Log::Error("TweenAnimation on \"{}\": a {} needs a graphic on the object; nothing plays", gameObject().Path(),
               settings_.kind == Kind::Fade ? "fade" : "colour tween");
    return nullptr;
}

TweenAnimation::Writer TweenAnimation::MakeWriter(Object& target) {
    // The tween is tied to `target`, so these references are never used after it is gone.
    Transform& t = transform();
    switch (settings_.kind) {
        case Kind::Move: return [&t](const glm::vec4& v) { t.SetPosition(glm::vec3(v)); };
        case Kind::LocalMove: return [&t](const glm::vec4& v) { t.SetLocalPosition(glm::vec3(v)); };
        case Kind::Scale: return [&t](const glm::vec4& v) { t.SetLocalScale(glm::vec3(v)); };
        case Kind::Rotate: return [&t](const glm::vec4& v) { t.SetEulerAngles(glm::vec3(v)); };
        case Kind::LocalRotate: return [&t](const glm::vec4& v) { t.SetLocalEulerAngles(glm::vec3(v)); };
        case Kind::Fade:
        case Kind::Color:
            break;
    }
    // Target returns a CanvasGroup only for a fade, so a Color tween goes on to the graphic. The
    // reference cast below throws if the target is neither, so pass only what Target returned for
    // the same kind.
    if (auto* group = dynamic_cast<CanvasGroup*>(&target)) {
        return [group](const glm::vec4& v) { group->SetAlpha(v.x); };
    }
    auto& graphic = dynamic_cast<Graphic&>(target);
    if (settings_.kind == Kind::Color) return [&graphic](const glm::vec4& v) { graphic.SetColor(v); };
    return [&graphic](const glm::vec4& v) {
        // The colour is read anew at each write, so red, green and blue changed by others during
        // the fade are kept.
        glm::vec4 color = graphic.color();
        color.a = v.x;
        graphic.SetColor(color);
    };
}

void TweenAnimation::Completed() { onComplete_.Raise(); }

}  // namespace engine
