/*
 * Steps numbers toward a target value in a routine, handing each step's progress to a writer that
 * updates an image, slider or label. Each overload only builds its writer, and all of them end in
 * one shared stepping loop. Mid-run values are interpolated, while the last write bypasses the
 * arithmetic and uses the end value itself. Starting an animation does not end an earlier one on
 * the same widget, so call Stop first when restarting, or both keep writing.
 */
#include "game/foundation/CustomLerp.h"

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RtlText.h"
#include "engine/ui/Slider.h"
#include "game/foundation/NumberText.h"

#include <algorithm>
#include <functional>

namespace game {
namespace {
// Writes the value for progress `t` (the exact final value when `final`). The routine is
// the target's, so the target lives whenever it is called.
using Writer = std::function<void(double t, bool final)>;

constexpr float kStepPerFrame = 0.01f;
// Shorter than a usual frame, so the routine resumes on the next one and progress counts frames,
// not elapsed seconds.
constexpr double kStepWaitSeconds = 0.001;

// Rounding can leave the result beside `to` even at t = 1, hence the writers' separate `final`
// case.
double Mix(double from, double to, double t) { return from + (to - from) * t; }

std::string Number(bool isFloat, double value) {
    // Used only before the final write: counting 0 to 2.5 with `isFloat` false shows 0, 1, 2, then
    // ends on the decimal text of 2.5.
    return isFloat ? NumberText::Decimal(value) : NumberText::Whole(value);
}

// The callables are taken by value so that they move into the coroutine frame; references to the
// caller's locals would dangle after the first wait.
engine::Routine Animate(float time, float delay, Writer write, CustomLerp::Callback thenDo) {
    if (delay > 0.0f) co_await engine::WaitRealtime(delay);
    // Float on purpose: the step count (and so the frame count) follows float rounding. The
    // value shown follows the step's nominal progress instead, so that rounding, which would
    // leave the last step at 0.99999934, never reaches a counter.
    float timer = 0.0f;
    for (int step = 0;; ++step) {
        // A zero or negative time counts as finished, which avoids the division and goes straight
        // to the final write.
        const float t = time > 0.0f ? timer / time : 1.0f;
        if (t >= 1.0f) {
            // The final value goes out before the callback, so `thenDo` already sees it on the
            // widget; nothing touches the target afterwards.
            write(1.0, true);
            thenDo();
            co_return;
        }
        // With time 0.5, step 10 gives 0.1 / 0.5 = 0.2, so 100 to 200 shows 120. The clamp keeps a
        // late extra step from overshooting `to`.
        write(std::clamp(step * 0.01 / static_cast<double>(time), 0.0, 1.0), false);
        co_await engine::WaitRealtime(kStepWaitSeconds);
        timer += kStepPerFrame;
    }
}

void Start(const engine::Object& owner, float time, float delay, Writer write, CustomLerp::Callback thenDo) {
    engine::Routines::Start(Animate(time, delay, std::move(write), std::move(thenDo)), owner);
}

// Text for the counter overloads: the final text is `to` as decimal text.
void StartText(engine::RtlText& target, float time, float delay, std::function<std::string(double, bool)> text,
               CustomLerp::Callback thenDo) {
    auto write = [&target, text = std::move(text)](double t, bool final) { target.SetText(text(t, final)); };
    Start(target, time, delay, std::move(write), std::move(thenDo));
}
}  // namespace

void CustomLerp::Lerp(engine::Image& target, float from, float to, float time, Callback ThenDo) {
    auto write = [&target, from, to](double t, bool final) {
        target.SetFillAmount(final ? to : static_cast<float>(Mix(from, to, t)));
    };
    Start(target, time, 0.0f, std::move(write), std::move(ThenDo));
}

void CustomLerp::Lerp(engine::Slider& target, float from, float to, float time, Callback ThenDo) {
    auto write = [&target, from, to](double t, bool final) {
        target.SetValue(final ? to : static_cast<float>(Mix(from, to, t)));
    };
    Start(target, time, 0.0f, std::move(write), std::move(ThenDo));
}

void CustomLerp::Lerp(engine::RtlText& target, double from, double to, float time, Callback ThenDo) {
    auto text = [from, to](double t, bool final) { return NumberText::Decimal(final ? to : Mix(from, to, t)); };
    StartText(target, time, 0.0f, std::move(text), std::move(ThenDo));
}

void CustomLerp::Lerp(const engine::Object& owner, float, float, float, float time, Callback ThenDo) {
    // The empty writer leaves the same loop running, so `ThenDo` comes after as many frames as for
    // a visible animation of that time.
    Start(owner, time, 0.0f, [](double, bool) {}, std::move(ThenDo));
}

void CustomLerp::Lerp(bool isFloat, engine::RtlText& target, double from, double to, float time, Callback ThenDo,
                      float delay) {
    // The explicit std::string selects the suffix overload; without it this call would resolve to
    // itself and recurse.
    Lerp(isFloat, target, from, to, time, std::move(ThenDo), std::string(), delay);
}

void CustomLerp::Lerp(bool isFloat, engine::RtlText& target, double from, double to, float time, Callback ThenDo,
                      std::string suffix, float delay) {
    auto text = [isFloat, from, to, suffix = std::move(suffix)](double t, bool final) {
        return suffix + (final ? NumberText::Decimal(to) : Number(isFloat, Mix(from, to, t)));
    };
    StartText(target, time, delay, std::move(text), std::move(ThenDo));
}

void CustomLerp::Lerp(bool isFloat, engine::RtlText& target, std::vector<double> from, std::vector<double> to,
                      char spliter, float time, Callback ThenDo, float delay) {
    if (from.size() != to.size()) {
        engine::Log::Error("CustomLerp: {} start values for {} end values on '{}'; animating {}", from.size(),
                           to.size(), target.name(), std::min(from.size(), to.size()));
        // Both lists must end up equally long, because the writer indexes `from` by the size of
        // `to`: 3 starts and 2 ends leave 2 of each.
        from.resize(std::min(from.size(), to.size()));
        to.resize(from.size());
    }
    auto text = [isFloat, from = std::move(from), to = std::move(to), spliter](double t, bool final) {
        std::string joined;
        for (std::size_t i = 0; i < to.size(); ++i) {
            if (i > 0) joined += spliter;
            joined += final ? NumberText::Decimal(to[i]) : Number(isFloat, Mix(from[i], to[i], t));
        }
        return joined;
    };
    StartText(target, time, delay, std::move(text), std::move(ThenDo));
}

// Works by owner, so other routines started on the same object, such as a label's
// TextPopAnimation, end too.
void CustomLerp::Stop(const engine::Object& target) { engine::Runtime::Current().routines().StopOwnedBy(target); }

}  // namespace game
