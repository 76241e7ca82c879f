#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, if any
};

}  // namespace engine
