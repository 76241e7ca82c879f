/*
 * Pairs a position with an orientation and converts the pair to and from a JSON object.
 */
#pragma once

#include "engine/platform/GlmJson.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game {

// A position and an orientation.
struct Pose {
    glm::vec3 position{0.0f};
    // The w component comes first, so this is the identity rotation.
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    bool operator==(const Pose&) const = default;
};

template <class Json>
void to_json(Json& json, const Pose& pose) {
    json = Json::object();
    json["position"] = pose.position;
    json["rotation"] = pose.rotation;
}

template <class Json>
void from_json(const Json& json, Pose& pose) {
    // With nlohmann json, a missing key throws; if only the rotation is missing, the position has
    // already been overwritten.
    pose.position = json.at("position").template get<glm::vec3>();
    pose.rotation = json.at("rotation").template get<glm::quat>();
}

}  // namespace game
