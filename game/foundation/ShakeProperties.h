#pragma once

#include "game/foundation/AnimationCurve.h"

namespace game {

// One stage of the camera shake.
struct ShakeProperties {
    float Time = 0.0f;               // seconds the shake lasts
    game::AnimationCurve AnimationCurve;  // envelope over elapsed seconds
    float Intensity = 0.0f;          // noise speed
    float Amlitude = 0.0f;           // offset size

    bool operator==(const ShakeProperties&) const = default;
};

template <class Json>
void to_json(Json& json, const ShakeProperties& shake) {
    json = Json::object();
    json["Time"] = shake.Time;
    json["AnimationCurve"] = shake.AnimationCurve;
    json["Intensity"] = shake.Intensity;
    json["Amlitude"] = shake.Amlitude;
}

template <class Json>
void from_json(const Json& json, ShakeProperties& shake) {
    shake.Time = json.at("Time").template get<float>();
    shake.AnimationCurve = json.at("AnimationCurve").template get<game::AnimationCurve>();
    shake.Intensity = json.at("Intensity").template get<float>();
    shake.Amlitude = json.at("Amlitude").template get<float>();
}

}  // namespace game
