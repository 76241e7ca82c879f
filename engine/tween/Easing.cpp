/*
 * Computes eased progress from linear progress and converts easing kinds to and from their names.
 * Evaluate clamps its input and picks a curve. Most Out and InOut forms are derived from the In
 * form by mirroring, while bounce is defined by its Out form and mirrored the other way. A new
 * kind needs both a case in Evaluate and an entry in kNames, otherwise it moves linearly and is
 * named "Linear".
 */
#include "engine/tween/Easing.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine {
namespace {
constexpr float kPi = glm::pi<float>();
// The usual overshoot of the back eases (about 10 %).
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

constexpr std::array<std::pair<Ease, std::string_view>, 19> kNames{{
    {Ease::Linear, "Linear"},         {Ease::InQuad, "InQuad"},         {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},   {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InSine, "InSine"},         {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},   {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},   {Ease::InBounce, "InBounce"},     {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"}, {Ease::InElastic, "InElastic"}, {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
}};

float OutBounce(float t) {
    constexpr float kN = 7.5625f;
    constexpr float kD = 2.75f;
    if (t < 1.0f / kD) return kN * t * t;
    if (t < 2.0f / kD) {
        t -= 1.5f / kD;
        return kN * t * t + 0.75f;
    }
    if (t < 2.5f / kD) {
        t -= 2.25f / kD;
        return kN * t * t + 0.9375f;
    }
    t -= 2.625f / kD;
    return kN * t * t + 0.984375f;
}

// Plays the In curve at half size, then its mirror image. With InQuad, t = 0.25 gives 0.25 * 0.5 =
// 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
float InOut(float t, float (*in)(float)) { return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f; }

float InQuad(float t) { return t * t; }
float InCubic(float t) { return t * t * t; }
// Negative until t is about 0.63, where the cubic term overtakes the square one; that is the pull
// back before the move.
float InBack(float t) { return (kBack + 1.0f) * t * t * t - kBack * t * t; }
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

float InElastic(float t) {
    // The ends are returned as they are because the formula misses 0 at the start: it would give
    // about -0.0005.
    if (t <= 0.0f || t >= 1.0f) return t;
    return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * (2.0f * kPi / 3.0f));
}

// Written out instead of using InOut(t, InBack), since it takes the larger overshoot kBackInOut.
float InOutBack(float t) {
    if (t < 0.5f) {
        const float u = 2.0f * t;
        return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) * 0.5f;
    }
    const float u = 2.0f * t - 2.0f;
    return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) * 0.5f;
}

// Has its own wave period, 4.5 against the 3 of InElastic, so InOut can't build it. Both halves
// give 0.5 at t = 0.5.
float InOutElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t;
    const float wave = std::sin((20.0f * t - 11.125f) * (2.0f * kPi / 4.5f));
    if (t < 0.5f) return -std::exp2(20.0f * t - 10.0f) * wave * 0.5f;
    return std::exp2(-20.0f * t + 10.0f) * wave * 0.5f + 1.0f;
}
}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return InQuad(t);
        case Ease::OutQuad: return 1.0f - InQuad(1.0f - t);
        case Ease::InOutQuad: return InOut(t, InQuad);
        case Ease::InCubic: return InCubic(t);
        case Ease::OutCubic: return 1.0f - InCubic(1.0f - t);
        case Ease::InOutCubic: return InOut(t, InCubic);
        case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine: return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine: return (1.0f - std::cos(t * kPi)) * 0.5f;
        case Ease::InBack: return InBack(t);
        case Ease::OutBack: return 1.0f - InBack(1.0f - t);
        case Ease::InOutBack: return InOutBack(t);
        case Ease::InBounce: return InBounce(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return InOut(t, InBounce);
        case Ease::InElastic: return InElastic(t);
        case Ease::OutElastic: return 1.0f - InElastic(1.0f - t);
        case Ease::InOutElastic: return InOutElastic(t);
    }
    return t;
}

std::string_view Easing::Name(Ease ease) {
    auto it = std::find_if(kNames.begin(), kNames.end(), [ease](const auto& entry) { return entry.first == ease; });
    return it == kNames.end() ? std::string_view("Linear") : it->second;
}

// The match is exact, including case. Unlike Name, an unknown name has no fallback, so the caller
// decides.
std::optional<Ease> Easing::Parse(std::string_view name) {
    auto it = std::find_if(kNames.begin(), kNames.end(), [name](const auto& entry) { return entry.second == name; });
    if (it == kNames.end()) return std::nullopt;
    return it->first;
}

}  // namespace engine
