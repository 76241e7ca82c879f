#pragma once

#include "engine/core/Component.h"
#include "engine/physics/CollisionDetectionMode.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <optional>

class btRigidBody;

namespace engine {

class PhysicsWorld;
struct PhysicsEntry;

// A body moved by the physics world: by gravity, forces and contacts when dynamic, by the
// game (MovePosition, or its Transform) when kinematic. Its shape is made of the colliders
// on its object and its children. Settings take effect at once, also the kinematic switch:
// a body made kinematic stops where it is in the same call.
class Rigidbody final : public ComponentOf<Rigidbody> {
public:
    Rigidbody() = default;
    // A copy is a new body with the same settings, at rest and not yet in any world.
    Rigidbody(const Rigidbody& other);

    float mass() const { return mass_; }
    void SetMass(float mass);
    // Linear and angular drag per second (0 = none): velocity shrinks by 1 / (1 + drag × dt)
    // each step.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    RigidbodyConstraints constraints() const { return constraints_; }
    // Locks take hold in the next step, so locking and at once unlocking changes nothing.
    void SetConstraints(RigidbodyConstraints constraints);
    CollisionDetectionMode collisionDetectionMode() const { return detection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    glm::vec3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(const glm::vec3& velocity);
    glm::vec3 position() const;
    glm::quat rotation() const;

    // Ignored by kinematic bodies.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    void Sleep();
    bool IsSleeping() const;
    void WakeUp();

    // Kinematic bodies move there in the next step, pushing what is in the way; a dynamic
    // body is put there.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    // Pushes every setting into the Bullet body.
    void Apply();
    void ApplyKinematic();
    void Wake();
    float Damping(float drag) const;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    CollisionDetectionMode detection_ = CollisionDetectionMode::Discrete;
    // Asked for while not in a world; given to the body when it joins.
    glm::vec3 pendingVelocity_{0.0f};
    glm::vec3 pendingAngularVelocity_{0.0f};
    // Where MovePosition / MoveRotation want a kinematic body in the next step.
    std::optional<glm::vec3> targetPosition_;
    std::optional<glm::quat> targetRotation_;
    bool constraintsChanged_ = false;
    // Set while the body is in a world, which owns the Bullet body.
    PhysicsWorld* world_ = nullptr;
    PhysicsEntry* entry_ = nullptr;
    btRigidBody* body_ = nullptr;
};

}  // namespace engine
