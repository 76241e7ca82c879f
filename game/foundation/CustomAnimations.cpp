#include "game/foundation/CustomAnimations.h"

#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RtlText.h"

namespace game {
namespace {
engine::Routine Pop(engine::Ref<engine::RtlText> label, float scale, float time, float delay) {
    if (delay > 0.0f) co_await engine::WaitRealtime(delay);
    if (!label) co_return;
    engine::Tweens::Scale(label->transform(), scale, time * 0.5f).SetEase(engine::Ease::OutBack);
    co_await engine::WaitRealtime(time * 0.5f);
    if (!label) co_return;
    engine::Tweens::Scale(label->transform(), 1.0f, time / 3.0f);
}
}  // namespace

void CustomAnimations::TextPopAnimation(engine::RtlText& target, float scale, float time, float delay) {
    engine::Routines::Start(Pop(engine::Ref<engine::RtlText>(target), scale, time, delay));
}

}  // namespace game
