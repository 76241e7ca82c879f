/*
 * Passes changes of a 2D collider's settings on to the world it is in. Outside a world the setters
 * only store, and the shape is made from the stored values on joining.
 */
#include "engine/physics2d/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

// The links to world, entry and fixture stay null: copied, they would make two colliders claim one
// fixture.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other), isTrigger_(other.isTrigger_), offset_(other.offset_), material_(other.material_) {}

void Collider2D::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    // A trigger and a solid report different things: the collider's pairs start anew.
    if (!world_) return;
    // RemoveCollider clears `world_`, so the reference is taken first.
    PhysicsWorld2D& world = *world_;
    world.RemoveCollider(*this);
    world.AddCollider(*this);
}

void Collider2D::SetOffset(glm::vec2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetSharedMaterial(const PhysicsMaterial2D& material) {
    material_ = material;
    ShapeChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // A disabled body found here counts as none; the search does not go on past it.
    Rigidbody2D* body = gameObject().GetComponentInParent<Rigidbody2D>();
    return body && body->IsEnabled() ? body : nullptr;
}

void Collider2D::OnEnable() {
    if (PhysicsWorld2D* world = PhysicsWorld2D::For("Collider2D", gameObject())) world->AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (world_) world_->RemoveCollider(*this);
}

void Collider2D::ShapeChanged() {
    if (world_) world_->RebuildFixture(*this);
}

}  // namespace engine
