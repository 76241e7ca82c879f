#pragma once

#include "engine/core/Component.h"
#include "engine/physics2d/PhysicsMaterial2D.h"
#include "engine/physics2d/ShapePlacement2D.h"

#include <glm/vec2.hpp>

#include <memory>

class b2Fixture;
class b2Shape;

namespace engine {

class PhysicsWorld2D;
class Rigidbody2D;
struct PhysicsEntry2D;

// The shape of an object in the 2D world. Under a Rigidbody2D (on its object or any child)
// it is part of that body; without one it is static and follows its object's Transform. A
// trigger reports what enters and leaves it and stops nothing. The shape takes its object's
// world scale, and its pose in the body, when either changes.
class Collider2D : public Component {
public:
    Collider2D() = default;
    // A copy is a new collider with the same settings, not yet in any world.
    Collider2D(const Collider2D& other);

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Offset of the shape in the object's local space.
    glm::vec2 offset() const { return offset_; }
    void SetOffset(glm::vec2 offset);
    const PhysicsMaterial2D& sharedMaterial() const { return material_; }
    void SetSharedMaterial(const PhysicsMaterial2D& material);

    // The body this collider is part of, or null.
    Rigidbody2D* attachedRigidbody() const;

    // The Box2D shape placed in its body's frame; null (with a log line) when the settings
    // give no shape Box2D can take.
    virtual std::unique_ptr<b2Shape> MakeShape(const ShapePlacement2D& placement) const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // A setting of the shape changed: the world builds it anew.
    void ShapeChanged();

private:
    friend class PhysicsWorld2D;

    bool isTrigger_ = false;
    glm::vec2 offset_{0.0f};
    PhysicsMaterial2D material_;
    // Set while the collider is in a world: the entry (its own or its body's) lives there.
    PhysicsWorld2D* world_ = nullptr;
    PhysicsEntry2D* entry_ = nullptr;
    b2Fixture* fixture_ = nullptr;  // null when the settings give no shape
    // What the fixture was built from.
    ShapePlacement2D placement_;
    unsigned version_ = 0;
    int layer_ = 0;
};

}  // namespace engine
