/*
 * Holds the settings colliders share and keeps the physics world in step with them. Enabling adds
 * the collider to the runtime's PhysicsWorld, disabling takes it out, and a setter in between
 * removes and adds it again through ShapeChanged.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::Collider(const Collider& other)
    : Component(other),
      isTrigger_(other.isTrigger_),
      center_(other.center_),
      friction_(other.friction_),
      bounciness_(other.bounciness_) {}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const glm::vec3& center) {
    center_ = center;
    ShapeChanged();
}

void Collider::SetFriction(float friction) {
    friction_ = friction;
    ShapeChanged();
}

void Collider::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    ShapeChanged();
}

// Tests only the one body found: if that is disabled the result is null, without a search further
// up.
Rigidbody* Collider::attachedRigidbody() const {
    Rigidbody* body = gameObject().GetComponentInParent<Rigidbody>();
    return body && body->IsEnabled() ? body : nullptr;
}

void Collider::OnEnable() {
    auto* world = Runtime::Current().FindModule<PhysicsWorld>();
    if (!world) {
        Log::Error("Collider on '{}': the runtime has no physics world", gameObject().name());
        return;
    }
    world->AddCollider(*this);
}

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
    if (!world_) return;
    // Kept in a reference first, since world_ is set only while the collider is in a world and
    // AddCollider runs after the removal.
    PhysicsWorld& world = *world_;
    world.RemoveCollider(*this);
    world.AddCollider(*this);
}

}  // namespace engine
