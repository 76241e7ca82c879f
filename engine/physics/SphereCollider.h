#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere; an unevenly scaled object scales it by its largest axis.
class SphereCollider final : public ComponentOf<SphereCollider, Collider> {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
