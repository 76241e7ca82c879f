#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule standing on the object's local y axis; `height` includes both round ends.
class CapsuleCollider final : public ComponentOf<CapsuleCollider, Collider> {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);

    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

}  // namespace engine
