#pragma once

#include "engine/core/Action.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class Object;
class RtlText;
class Slider;
}  // namespace engine

namespace game {

// Number animations for counters, bars and sliders. Each starts a routine and returns at
// once; the first value is written within the call unless there is a delay. The animation
// advances 0.01 of its time per frame (time 0.2 takes 20 frames, whatever the frame rate),
// ends on the exact final value and then calls `ThenDo`. Delays are real time.
//
// An animation belongs to the widget it writes to (the float overload, which writes to
// nothing, to the `owner` given): deactivating the widget does not stop it, destroying it
// does, from the Destroy call on, without the final value or `ThenDo`; so does `Stop`, for a
// widget that is shown again for something else. Nothing else stops a running animation.
//
// Counters take doubles, so an int passes exactly: 123456789 shows every digit, where a
// float would hold 123456792. Texts are made by NumberText.
class CustomLerp {
public:
    using Callback = engine::Action<>;

    // The image's fill amount.
    static void Lerp(engine::Image& target, float from, float to, float time, Callback ThenDo = {});
    // The slider's value.
    static void Lerp(engine::Slider& target, float from, float to, float time, Callback ThenDo = {});
    // A text label: the value as decimal text.
    static void Lerp(engine::RtlText& target, double from, double to, float time, Callback ThenDo);
    // Nothing visible (the value is a copy): only the timing and `ThenDo`, on `owner`'s behalf.
    static void Lerp(const engine::Object& owner, float target, float from, float to, float time, Callback ThenDo);
    // A counter: decimal text when `isFloat`, else the value truncated toward zero; the
    // final text is `to` as decimal text.
    static void Lerp(bool isFloat, engine::RtlText& target, double from, double to, float time, Callback ThenDo = {},
                     float delay = 0.0f);
    // The same with `suffix` written before the number.
    static void Lerp(bool isFloat, engine::RtlText& target, double from, double to, float time, Callback ThenDo,
                     std::string suffix, float delay = 0.0f);
    // Every element animated, the texts joined by `spliter` ("120/300"). Arrays of unequal
    // length are logged and animated over the shorter one.
    static void Lerp(bool isFloat, engine::RtlText& target, std::vector<double> from, std::vector<double> to,
                     char spliter, float time, Callback ThenDo = {}, float delay = 0.0f);
    // Ends the animations that write to `target`, where they are: no final value, no `ThenDo`.
    static void Stop(const engine::Object& target);
};

}  // namespace game
