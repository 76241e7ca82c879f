#pragma once

#include "engine/core/Component.h"
#include "engine/render/Ray.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

// A view into the world from its object's transform: it looks along the transform's
// forward (+z) with its up (+y). It covers the whole screen; the aspect follows
// Input::ScreenSize(). Screen points are pixels with the origin at the bottom-left; their
// z is the distance in front of the camera along its forward, in world units. Cameras
// draw in rising depth, each over the ones before (a board's orthographic camera over the
// table's), and each draws the objects on the layers of its culling mask.
class Camera final : public ComponentOf<Camera> {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // Of the enabled cameras on active objects tagged "MainCamera", the one enabled first;
    // null when there is none. Kept until a camera is enabled, disabled or destroyed, or
    // an object is retagged, so asking every frame costs nothing.
    static Camera* main();
    // The enabled cameras on active objects, by rising depth; of equal depths, the one
    // enabled first comes first.
    static std::vector<const Camera*> InDrawOrder();

    float fieldOfView() const { return fieldOfView_; }
    // Vertical, in degrees, kept within (0, 180).
    void SetFieldOfView(float degrees);
    float nearClipPlane() const { return nearClipPlane_; }
    float farClipPlane() const { return farClipPlane_; }
    // Both positive and near below far, else refused.
    void SetClipPlanes(float nearPlane, float farPlane);
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
    // Half the view's height in world units, when orthographic.
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float halfHeight);

    float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    // One bit per layer (0 to 31).
    std::uint32_t cullingMask() const { return cullingMask_; }
    void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
    bool Draws(int layer) const { return (cullingMask_ >> layer) & 1u; }

    float aspect() const;
    glm::vec2 pixelSize() const;

    // World to the camera's eye space, which looks down -z as GL expects.
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // From the near plane through the screen point, away from the camera.
    Ray ScreenPointToRay(const glm::vec2& screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // The point at `screen`'s pixel and `distance` in front, in the camera's own axes
    // (x right, y up, z forward).
    glm::vec3 ScreenToLocal(const glm::vec2& screen, float distance) const;

    float fieldOfView_ = 60.0f;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float depth_ = 0.0f;
    std::uint32_t cullingMask_ = ~0u;
};

}  // namespace engine
