#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// What OnCollisionEnter is told about the body that started touching this one. Valid for
// the call only.
struct Collision {
    // The other's velocity relative to this one at the contact, as they met (before the step
    // resolved the contact), in units per second.
    glm::vec3 relativeVelocity{0.0f};
    Collider* collider = nullptr;  // the other's
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;  // the other's body, null for a static collider
    glm::vec3 point{0.0f};           // the deepest contact point, in world space
    glm::vec3 normal{0.0f};          // unit, pointing from the other towards this one
};

}  // namespace engine
