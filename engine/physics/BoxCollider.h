#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` (full edge lengths in the object's local units).
class BoxCollider final : public ComponentOf<BoxCollider, Collider> {
public:
    const glm::vec3& size() const { return size_; }
    void SetSize(const glm::vec3& size);

    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;

private:
    glm::vec3 size_{1.0f};
};

}  // namespace engine
