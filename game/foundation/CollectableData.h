#pragma once

#include "engine/platform/GlmJson.h"

#include <glm/glm.hpp>

namespace game {

// One prize of a table layout (saved or initial). Members are stored in this order, under
// these names.
struct CollectableData {
    glm::vec3 Position{0.0f};
    glm::vec3 Rotation{0.0f};       // Euler angles, degrees
    glm::vec3 ChildPosition{0.0f};  // the visible model, local to the prize
    glm::vec3 ChildRotation{0.0f};  // Euler angles, degrees
    int CollectionId = 0;
    int CollectableId = 0;

    bool operator==(const CollectableData&) const = default;
};

template <class Json>
void to_json(Json& json, const CollectableData& data) {
    json = Json::object();
    json["Position"] = data.Position;
    json["Rotation"] = data.Rotation;
    json["ChildPosition"] = data.ChildPosition;
    json["ChildRotation"] = data.ChildRotation;
    json["CollectionId"] = data.CollectionId;
    json["CollectableId"] = data.CollectableId;
}

template <class Json>
void from_json(const Json& json, CollectableData& data) {
    data.Position = json.at("Position").template get<glm::vec3>();
    data.Rotation = json.at("Rotation").template get<glm::vec3>();
    data.ChildPosition = json.at("ChildPosition").template get<glm::vec3>();
    data.ChildRotation = json.at("ChildRotation").template get<glm::vec3>();
    data.CollectionId = json.at("CollectionId").template get<int>();
    data.CollectableId = json.at("CollectableId").template get<int>();
}

}  // namespace game
