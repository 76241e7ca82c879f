#pragma once

#include <glm/glm.hpp>

#include <cstddef>
#include <memory>
#include <vector>

class btCollisionObject;
class btCollisionShape;

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// What the physics world keeps for one Bullet object: a body with the colliders it is made
// of, a static collider or a trigger. The world owns it; the components it names clear
// their links to it when they leave, and it is gone with them.
struct PhysicsEntry {
    enum class Kind { Body, Static, Trigger };

    Kind kind = Kind::Static;
    GameObject* owner = nullptr;  // the object whose Transform the Bullet object follows
    const GameObject* layerSource = nullptr;  // the object whose layer filters it
    Rigidbody* body = nullptr;    // for a body
    // Index = the compound child (or 0): which collider a contact point touched. A collider
    // that left is null until the body is rebuilt.
    std::vector<Collider*> colliders;
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> parts;
    unsigned version = 0;  // of the owner's Transform when last in step with Bullet
    // The owner's scale its shapes were built at: a change rebuilds them (a target growing in).
    glm::vec3 scale{1.0f};
    int layer = 0;
    bool dirty = false;  // its colliders changed: rebuilt before the next step
    bool nested = false;  // a body inside another body's object
    bool movedThisStep = false;
    bool written = false;
    // The body's velocity before the step, for the relative velocity of new contacts.
    glm::vec3 linearBefore{0.0f};
    glm::vec3 angularBefore{0.0f};
    std::size_t index = 0;  // in the world's list
};

}  // namespace engine
