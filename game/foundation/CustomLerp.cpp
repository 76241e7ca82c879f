#include "game/foundation/CustomLerp.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RtlText.h"
#include "engine/ui/Slider.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace game {
namespace {
// Writes the value for progress `t` (the exact final value when `final`); false once the
// target is gone, which ends the animation.
using Writer = std::function<bool(float t, bool final)>;

constexpr float kStepPerFrame = 0.01f;
constexpr double kStepWaitSeconds = 0.001;

float Mix(float from, float to, float t) { return from + (to - from) * t; }

std::string Decimal(float value) { return fmt::format("{}", value); }

std::string Number(bool isFloat, float value) {
    if (isFloat) return Decimal(value);
    const double whole = std::trunc(static_cast<double>(value));
    return fmt::format("{:.0f}", whole == 0.0 ? 0.0 : whole);  // no "-0"
}

engine::Routine Animate(float time, float delay, Writer write, CustomLerp::Callback thenDo) {
    if (delay > 0.0f) co_await engine::WaitRealtime(delay);
    // Float on purpose: the step count (and so the frame count) follows float rounding.
    float timer = 0.0f;
    for (;;) {
        const float t = time > 0.0f ? timer / time : 1.0f;
        if (t >= 1.0f) {
            if (write(1.0f, true)) thenDo();
            co_return;
        }
        if (!write(std::clamp(t, 0.0f, 1.0f), false)) co_return;
        co_await engine::WaitRealtime(kStepWaitSeconds);
        timer += kStepPerFrame;
    }
}

void Start(const engine::Object& owner, float time, float delay, Writer write, CustomLerp::Callback thenDo) {
    engine::Routines::Start(Animate(time, delay, std::move(write), std::move(thenDo)), owner);
}

// A writer for a text label: `text(t, final)` gives the label's text.
Writer TextWriter(engine::RtlText& target, std::function<std::string(float, bool)> text) {
    return [label = engine::Ref<engine::RtlText>(target), text = std::move(text)](float t, bool final) {
        if (!label) return false;
        label->SetText(text(t, final));
        return true;
    };
}
}  // namespace

void CustomLerp::Lerp(engine::Image& target, float from, float to, float time, Callback ThenDo) {
    auto write = [image = engine::Ref<engine::Image>(target), from, to](float t, bool final) {
        if (!image) return false;
        image->SetFillAmount(final ? to : Mix(from, to, t));
        return true;
    };
    Start(target, time, 0.0f, write, std::move(ThenDo));
}

void CustomLerp::Lerp(engine::Slider& target, float from, float to, float time, Callback ThenDo) {
    auto write = [slider = engine::Ref<engine::Slider>(target), from, to](float t, bool final) {
        if (!slider) return false;
        slider->SetValue(final ? to : Mix(from, to, t));
        return true;
    };
    Start(target, time, 0.0f, write, std::move(ThenDo));
}

void CustomLerp::Lerp(engine::RtlText& target, float from, float to, float time, Callback ThenDo) {
    auto text = [from, to](float t, bool final) { return Decimal(final ? to : Mix(from, to, t)); };
    Start(target, time, 0.0f, TextWriter(target, text), std::move(ThenDo));
}

void CustomLerp::Lerp(const engine::Object& owner, float, float, float, float time, Callback ThenDo) {
    Start(owner, time, 0.0f, [](float, bool) { return true; }, std::move(ThenDo));
}

void CustomLerp::Lerp(bool isFloat, engine::RtlText& target, float from, float to, float time, Callback ThenDo,
                      float delay) {
    Lerp(isFloat, target, from, to, time, std::move(ThenDo), std::string(), delay);
}

void CustomLerp::Lerp(bool isFloat, engine::RtlText& target, float from, float to, float time, Callback ThenDo,
                      std::string suffix, float delay) {
    auto text = [isFloat, from, to, suffix = std::move(suffix)](float t, bool final) {
        return suffix + (final ? Decimal(to) : Number(isFloat, Mix(from, to, t)));
    };
    Start(target, time, delay, TextWriter(target, text), std::move(ThenDo));
}

void CustomLerp::Lerp(bool isFloat, engine::RtlText& target, std::vector<float> from, std::vector<float> to,
                      char spliter, float time, Callback ThenDo, float delay) {
    if (from.size() != to.size()) {
        engine::Log::Error("CustomLerp: {} start values for {} end values on '{}'; animating {}", from.size(),
                           to.size(), target.name(), std::min(from.size(), to.size()));
        from.resize(std::min(from.size(), to.size()));
        to.resize(from.size());
    }
    auto text = [isFloat, from = std::move(from), to = std::move(to), spliter](float t, bool final) {
        std::string joined;
        for (std::size_t i = 0; i < to.size(); ++i) {
            if (i > 0) joined += spliter;
            joined += final ? Decimal(to[i]) : Number(isFloat, Mix(from[i], to[i], t));
        }
        return joined;
    };
    Start(target, time, delay, TextWriter(target, text), std::move(ThenDo));
}

}  // namespace game
