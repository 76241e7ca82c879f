#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A cylinder standing on the object's local y axis: `height` along y, `radius` across. A
// coin is a flat one, and the world gives it its own contact algorithm.
class CylinderCollider final : public ComponentOf<CylinderCollider, Collider> {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);

    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 1.0f;
};

}  // namespace engine
