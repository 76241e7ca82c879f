#pragma once

#include "engine/core/Component.h"
#include "engine/physics2d/CollisionDetectionMode2D.h"
#include "engine/physics2d/ForceMode2D.h"
#include "engine/physics2d/RigidbodyConstraints2D.h"
#include "engine/physics2d/RigidbodyType2D.h"

#include <glm/vec2.hpp>

#include <optional>

class b2Body;

namespace engine {

class PhysicsWorld2D;
struct PhysicsEntry2D;

// A body of the 2D world, in the x-y plane of its object (z is left alone). Its shape is
// made of the Collider2Ds on its object and its children. Angles are in degrees, angular
// velocities in degrees per second. Settings take effect at once: a body made kinematic or
// frozen stops where it is in the same call.
class Rigidbody2D final : public ComponentOf<Rigidbody2D> {
public:
    Rigidbody2D() = default;
    // A copy is a new body with the same settings, at rest and not yet in any world.
    Rigidbody2D(const Rigidbody2D& other);

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    float mass() const { return mass_; }
    void SetMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // Per second (0 = none): velocity shrinks by 1 / (1 + damping × dt) each step.
    float linearDamping() const { return linearDamping_; }
    void SetLinearDamping(float damping);
    float angularDamping() const { return angularDamping_; }
    void SetAngularDamping(float damping);
    RigidbodyConstraints2D constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints2D constraints);
    bool isFrozen() const { return constraints_ == RigidbodyConstraints2D::FreezeAll; }
    CollisionDetectionMode2D collisionDetectionMode() const { return detection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode2D mode);

    // Frozen and static bodies have none and take none.
    glm::vec2 velocity() const;
    void SetVelocity(glm::vec2 velocity);
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    glm::vec2 position() const;
    float rotation() const;

    // Dynamic bodies only.
    void AddForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // A kinematic body moves there through the next step, with the velocity that takes, so
    // it pushes what is in the way; any other body is put there.
    void MovePosition(glm::vec2 position);
    void MoveRotation(float degrees);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld2D;

    void ApplyDamping();

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
    float linearDamping_ = 0.0f;
    float angularDamping_ = 0.05f;
    RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
    CollisionDetectionMode2D detection_ = CollisionDetectionMode2D::Discrete;
    // Asked for while not in a world; given to the body when it joins.
    glm::vec2 pendingVelocity_{0.0f};
    float pendingAngularVelocity_ = 0.0f;
    // Where MovePosition / MoveRotation want a kinematic body after the next step.
    std::optional<glm::vec2> targetPosition_;
    std::optional<float> targetRotation_;
    // Set while the body is in a world, which owns the Box2D body.
    PhysicsWorld2D* world_ = nullptr;
    PhysicsEntry2D* entry_ = nullptr;
    b2Body* body_ = nullptr;
};

}  // namespace engine
