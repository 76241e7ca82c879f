/*
 * Keeps a body's settings in its own fields and passes them to Box2D while the body is in a world.
 * Type, mass and constraints go through the world's ApplySettings; gravity scale, damping and
 * bullet mode are written straight to body_. OnEnable joins the world and OnDisable leaves it, and
 * world_ and body_ are null outside one, so the setters test them first. Angles are degrees here
 * and radians in Box2D, converted at each crossing.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics2d/PhysicsWorld2D.h"

#include <box2d/b2_body.h>
#include <glm/gtc/constants.hpp>

#include <algorithm>

namespace engine {
namespace {

constexpr float kSmallestMass = 1e-4f;
constexpr float kRadiansPerDegree = glm::pi<float>() / 180.0f;

b2Vec2 ToBox2d(glm::vec2 v) { return {v.x, v.y}; }
glm::vec2 ToGlm(const b2Vec2& v) { return {v.x, v.y}; }

}  // namespace

// The pending velocities, move targets and world pointers are left out, so they take their
// defaults; a copied body_ would make two components drive one Box2D body. A new setting must be
// added to this list by hand.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : ComponentOf<Rigidbody2D>(other),
      type_(other.type_),
      mass_(other.mass_),
      gravityScale_(other.gravityScale_),
      linearDamping_(other.linearDamping_),
      angularDamping_(other.angularDamping_),
      constraints_(other.constraints_),
      detection_(other.detection_) {}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    // An enum cast from a number can hold any value, so the known ones are checked by name.
    if (type != RigidbodyType2D::Dynamic && type != RigidbodyType2D::Kinematic && type != RigidbodyType2D::Static) {
        Log::Error("Rigidbody2D on '{}': body type {} is none of dynamic (0), kinematic (1) or static (2); keeping {}",
                   gameObject().name(), static_cast<int>(type), static_cast<int>(type_));
        return;
    }
    if (type == type_) return;
    type_ = type;
    // A move asked for under the old type must not be carried out under the new one.
    targetPosition_.reset();
    targetRotation_.reset();
    if (world_) world_->ApplySettings(*this);
}

void Rigidbody2D::SetMass(float mass) {
    // Written as a negation so that NaN is caught as well: 0, -2 and NaN all become 0.0001.
    if (!(mass > 0.0f)) {
        Log::Error("Rigidbody2D on '{}': mass {} is not positive, using {}", gameObject().name(), mass, kSmallestMass);
        mass = kSmallestMass;
    }
    mass_ = mass;
    if (world_) world_->ApplySettings(*this);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetLinearDamping(float damping) {
    // With 0 as the first argument NaN also ends as 0, since the comparison inside std::max is
    // false.
    linearDamping_ = std::max(0.0f, damping);
    ApplyDamping();
}

void Rigidbody2D::SetAngularDamping(float damping) {
    angularDamping_ = std::max(0.0f, damping);
    ApplyDamping();
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D constraints) {
    if (constraints != RigidbodyConstraints2D::None && constraints != RigidbodyConstraints2D::FreezeRotation &&
        constraints != RigidbodyConstraints2D::FreezeAll) {
        Log::Error("Rigidbody2D on '{}': constraints {} are none of none (0), rotation (4) or all (7); keeping {}",
                   gameObject().name(), static_cast<int>(constraints), static_cast<int>(constraints_));
        return;
    }
    if (constraints == constraints_) return;
    constraints_ = constraints;
    if (world_) world_->ApplySettings(*this);
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
    detection_ = mode;
    if (body_) body_->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

glm::vec2 Rigidbody2D::velocity() const { return body_ ? ToGlm(body_->GetLinearVelocity()) : pendingVelocity_; }

void Rigidbody2D::SetVelocity(glm::vec2 velocity) {
    if (!body_) {
        pendingVelocity_ = velocity;
        return;
    }
    // The Box2D body's own type decides here, not type_.
    if (body_->GetType() == b2_staticBody) return;
    body_->SetLinearVelocity(ToBox2d(velocity));
    body_->SetAwake(true);
}

float Rigidbody2D::angularVelocity() const {
    // The pending value is already in degrees; Box2D's pi radians per second reads as 180.
    return body_ ? body_->GetAngularVelocity() / kRadiansPerDegree : pendingAngularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!body_) {
        pendingAngularVelocity_ = degreesPerSecond;
        return;
    }
    if (body_->GetType() == b2_staticBody) return;
    body_->SetAngularVelocity(degreesPerSecond * kRadiansPerDegree);
    body_->SetAwake(true);
}

glm::vec2 Rigidbody2D::position() const {
    return body_ ? ToGlm(body_->GetPosition()) : glm::vec2(transform().position());
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() / kRadiansPerDegree : PhysicsWorld2D::AngleOf(transform()) / kRadiansPerDegree;
}

void Rigidbody2D::AddForce(glm::vec2 force, ForceMode2D mode) {
    // Without a body the push is dropped, not kept for later as a velocity is.
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Impulse) {
        // An impulse changes the velocity at once, by impulse / mass: 2 on a mass of 4 adds 0.5. A
        // force acts over the next step instead.
        body_->ApplyLinearImpulseToCenter(ToBox2d(force), true);
    } else {
        body_->ApplyForceToCenter(ToBox2d(force), true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Impulse) {
        body_->ApplyAngularImpulse(torque, true);
    } else {
        body_->ApplyTorque(torque, true);
    }
}

void Rigidbody2D::MovePosition(glm::vec2 position) {
    if (body_ && body_->GetType() == b2_kinematicBody) {
        // A second call before the step replaces the first target.
        targetPosition_ = position;
        return;
    }
    transform().SetPosition({position, transform().position().z});
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (body_ && body_->GetType() == b2_kinematicBody) {
        targetRotation_ = degrees;
        return;
    }
    // Only the turn about z is replaced; the object's tilt about x and y stays.
    glm::vec3 euler = transform().eulerAngles();
    euler.z = degrees;
    transform().SetEulerAngles(euler);
}

void Rigidbody2D::OnEnable() {
    // With no world the body stays outside, and velocities set on it are kept as pending.
    if (PhysicsWorld2D* world = PhysicsWorld2D::For("Rigidbody2D", gameObject())) world->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody2D::ApplyDamping() {
    if (!body_) return;
    body_->SetLinearDamping(linearDamping_);
    body_->SetAngularDamping(angularDamping_);
}

}  // namespace engine
