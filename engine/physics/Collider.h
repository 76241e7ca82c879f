#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <memory>

class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct PhysicsEntry;

// The shape of an object for physics. Under a Rigidbody (on its object or any child) it is
// part of that body; without one it is static. A trigger reports what enters and leaves it
// and stops nothing.
class Collider : public Component {
public:
    Collider() = default;
    // A copy is a new collider with the same settings, not yet in any world.
    Collider(const Collider& other);

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Offset of the shape in the object's local space.
    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& center);
    // Bullet combines two colliders' values by multiplying them.
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    // The body this collider is part of, or null.
    Rigidbody* attachedRigidbody() const;

    // The Bullet shape for an object of world scale `scale`, centred on the object's origin
    // (the center offset is applied by the caller).
    virtual std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // A setting of the shape changed: the world builds it anew.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    bool isTrigger_ = false;
    glm::vec3 center_{0.0f};
    float friction_ = 0.5f;
    float bounciness_ = 0.0f;
    // Set while the collider is in a world: the entry (its own or its body's) lives there.
    PhysicsWorld* world_ = nullptr;
    PhysicsEntry* entry_ = nullptr;
};

}  // namespace engine
