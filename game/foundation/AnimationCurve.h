#pragma once

#include <vector>

namespace game {

// An easing curve given by keyframes and evaluated linearly between them. Before the first
// key it holds the first value, after the last the last value; a curve without keys is 0.
class AnimationCurve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        bool operator==(const Key&) const = default;
    };

    AnimationCurve() = default;
    // Keys may come in any order; they are kept sorted by time.
    explicit AnimationCurve(std::vector<Key> keys);

    float Evaluate(float time) const;
    const std::vector<Key>& keys() const { return keys_; }

    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Key> keys_;
};

// Stored as [{"time": t, "value": v}, ...].
template <class Json>
void to_json(Json& json, const AnimationCurve& curve) {
    json = Json::array();
    for (const AnimationCurve::Key& key : curve.keys()) json.push_back(Json{{"time", key.time}, {"value", key.value}});
}

template <class Json>
void from_json(const Json& json, AnimationCurve& curve) {
    std::vector<AnimationCurve::Key> keys;
    for (const Json& key : json) {
        keys.push_back({key.at("time").template get<float>(), key.at("value").template get<float>()});
    }
    curve = AnimationCurve(std::move(keys));
}

}  // namespace game
