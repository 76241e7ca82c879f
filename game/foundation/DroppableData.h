#pragma once

#include "engine/platform/GlmJson.h"
#include "game/foundation/ObjectType.h"

#include <glm/glm.hpp>

namespace game {

// One coin or other droppable of a table layout (saved or initial). Members are stored in
// this order, under these names.
struct DroppableData {
    glm::vec3 Position{0.0f};
    glm::vec3 Rotation{0.0f};  // Euler angles, degrees
    ObjectType PoolTag = ObjectType::SilverCoin;

    bool operator==(const DroppableData&) const = default;
};

template <class Json>
void to_json(Json& json, const DroppableData& data) {
    json = Json::object();
    json["Position"] = data.Position;
    json["Rotation"] = data.Rotation;
    json["PoolTag"] = static_cast<int>(data.PoolTag);
}

template <class Json>
void from_json(const Json& json, DroppableData& data) {
    data.Position = json.at("Position").template get<glm::vec3>();
    data.Rotation = json.at("Rotation").template get<glm::vec3>();
    data.PoolTag = static_cast<ObjectType>(json.at("PoolTag").template get<int>());
}

}  // namespace game
