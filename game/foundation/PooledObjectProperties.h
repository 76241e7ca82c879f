#pragma once

#include "game/foundation/ObjectType.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game {

// What the pool needs to place one object: its kind and its pose.
struct PooledObjectProperties {
    ObjectType Tag = ObjectType::SilverCoin;
    glm::vec3 Position{0.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};

    PooledObjectProperties() = default;
    PooledObjectProperties(ObjectType tag, const glm::vec3& position, const glm::quat& rotation)
        : Tag(tag), Position(position), Rotation(rotation) {}

    bool operator==(const PooledObjectProperties&) const = default;
};

}  // namespace game
