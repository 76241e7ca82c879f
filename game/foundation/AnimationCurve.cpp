/*
 * Sorts the keyframes once at construction, so that evaluation can binary-search for the two
 * neighbours of a time and blend their values.
 */
#include "game/foundation/AnimationCurve.h"

#include <algorithm>

namespace game {

AnimationCurve::AnimationCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
    // The stable sort keeps keys with equal times in their given order.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The time now lies strictly between the end keys, so the key found has one before it.
    auto after = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& key) { return t < key.time; });
    const Key& next = *after;
    const Key& previous = *(after - 1);
    const float span = next.time - previous.time;
    if (span <= 0.0f) return next.value;
    const float fraction = (time - previous.time) / span;
    // Keys (0, 10) and (2, 20) at time 0.5 give fraction 0.25 and value 12.5.
    return previous.value + (next.value - previous.value) * fraction;
}

}  // namespace game
