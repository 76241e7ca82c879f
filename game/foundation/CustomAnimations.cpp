#include "game/foundation/CustomAnimations.h"

#include "engine/core/RoutineScheduler.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RtlText.h"

namespace game {
namespace {
// The routine is the label's, so the label lives whenever it resumes. The scale tweens
// belong to the label's object.
engine::Routine Pop(engine::RtlText& label, float scale, float time, float delay) {
    if (delay > 0.0f) co_await engine::WaitRealtime(delay);
    engine::Tweens::Scale(label.transform(), scale, time * 0.5f).SetEase(engine::Ease::OutBack);
    co_await engine::WaitRealtime(time * 0.5f);
    engine::Tweens::Scale(label.transform(), 1.0f, time / 3.0f);
}
}  // namespace

void CustomAnimations::TextPopAnimation(engine::RtlText& target, float scale, float time, float delay) {
    engine::Routines::Start(Pop(target, scale, time, delay), target);
}

}  // namespace game
