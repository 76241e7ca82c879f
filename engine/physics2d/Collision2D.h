#pragma once

#include <glm/vec2.hpp>

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

// What OnCollisionEnter2D is told about the collider that started touching this one. Valid
// for the call only.
struct Collision2D {
    // The other's velocity relative to this one at the contact, as they met (before the step
    // resolved the contact), in units per second.
    glm::vec2 relativeVelocity{0.0f};
    Collider2D* collider = nullptr;       // the other's
    Collider2D* otherCollider = nullptr;  // this one's
    GameObject* gameObject = nullptr;     // the other's
    Rigidbody2D* rigidbody = nullptr;     // the other's body, null for a static collider
    glm::vec2 point{0.0f};                // in world space
    glm::vec2 normal{0.0f};               // unit, pointing from the other towards this one
};

}  // namespace engine
