/*
 * Tracks the enabled cameras and converts between world space and screen pixels using each
 * camera's pose and lens settings. OnEnable and OnDisable maintain one shared registry, which
 * main() searches by tag and InDrawOrder() sorts by depth. WorldToScreenPoint multiplies through
 * the view and projection matrices, while the way back inverts neither: ScreenToLocal rebuilds a
 * camera-space point from the lens settings, and the transform's position and rotation carry it
 * into the world. The two directions match only while both ignore the transform's scale and treat
 * +z as forward.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticRegistry.h"
#include "engine/input/Input.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {
namespace {
// The enabled cameras in the order they were enabled, and the answer of Camera::main()
// until a camera is enabled or disabled (so destroyed) or any object is retagged.
struct CameraRegistry {
    std::vector<Camera*> enabled;
    Camera* main = nullptr;
    // Kept apart from `main` because null is a valid cached answer: with no tagged camera enabled,
    // the search is not repeated on every call.
    bool known = false;
    std::uint64_t tagChanges = 0;
};
RegisteredStatic<CameraRegistry> g_cameras;
}  // namespace

Camera* Camera::main() {
    CameraRegistry& cameras = *g_cameras;
    if (cameras.known && cameras.tagChanges == GameObject::TagChanges()) return cameras.main;
    // If several enabled cameras carry the tag, the one enabled earliest wins.
    auto it = std::find_if(cameras.enabled.begin(), cameras.enabled.end(),
                           [](const Camera* camera) { return camera->gameObject().CompareTag(kMainCameraTag); });
    cameras.main = it == cameras.enabled.end() ? nullptr : *it;
    cameras.known = true;
    cameras.tagChanges = GameObject::TagChanges();
    return cameras.main;
}

std::vector<const Camera*> Camera::InDrawOrder() {
    std::vector<const Camera*> cameras(g_cameras->enabled.begin(), g_cameras->enabled.end());
    // Stable, so cameras of equal depth stay in the order they were enabled: depths 1, 0, 1 give
    // the 0 first, then the two 1s as they were.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    return cameras;
}

void Camera::OnEnable() {
    g_cameras->enabled.push_back(this);
    g_cameras->known = false;
}

void Camera::OnDisable() {
    std::erase(g_cameras->enabled, this);
    // Without this, main() could go on returning the camera that has just left the list.
    g_cameras->known = false;
}

void Camera::SetFieldOfView(float degrees) {
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    if (!(degrees > 0.0f && degrees < 180.0f)) {
        Log::Error("Camera: field of view {} refused; keeping {}", degrees, fieldOfView_);
        return;
    }
    fieldOfView_ = degrees;
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    if (!(nearPlane > 0.0f && farPlane > nearPlane)) {
        Log::Error("Camera: clip planes {}..{} refused; keeping {}..{}", nearPlane, farPlane, nearClipPlane_,
                   farClipPlane_);
        return;
    }
    nearClipPlane_ = nearPlane;
    farClipPlane_ = farPlane;
}

void Camera::SetOrthographicSize(float halfHeight) {
    if (!(halfHeight > 0.0f)) {
        Log::Error("Camera: orthographic size {} refused; keeping {}", halfHeight, orthographicSize_);
        return;
    }
    orthographicSize_ = halfHeight;
}

glm::vec2 Camera::pixelSize() const { return Input::ScreenSize(); }

float Camera::aspect() const {
    const glm::vec2 size = pixelSize();
    return size.x / size.y;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // The inverse of the unscaled pose, then z flipped: our forward is +z, GL's eye looks
    // down -z.
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // For an unrotated camera at the origin, a point at z = 5 gets eye z = -5, which
    // WorldToScreenPoint negates back to a distance of 5.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix() const {
    if (orthographic_) {
        const float halfWidth = orthographicSize_ * aspect();
        return glm::ortho(-halfWidth, halfWidth, -orthographicSize_, orthographicSize_, nearClipPlane_,
                          farClipPlane_);
    }
    return glm::perspective(glm::radians(fieldOfView_), aspect(), nearClipPlane_, farClipPlane_);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec4 eye = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix() * eye;
    const float distance = -eye.z;
    // A point in the camera's own plane has no projection; it maps to the screen centre.
    const glm::vec2 ndc = std::abs(clip.w) > 1e-12f ? glm::vec2(clip) / clip.w : glm::vec2(0.0f);
    // Maps -1..1 to 0..size with y upwards, so pixel (0, 0) is the bottom left and a centred point
    // on a 1920x1080 screen lands at (960, 540).
    const glm::vec2 pixels = (ndc * 0.5f + 0.5f) * pixelSize();
    return {pixels, distance};
}

glm::vec3 Camera::ScreenToLocal(const glm::vec2& screen, float distance) const {
    const glm::vec2 ndc = screen / pixelSize() * 2.0f - 1.0f;
    // Half the visible height at that distance: a 60 degree view at distance 10 gives 10 *
    // tan(30°), about 5.77. An orthographic view has the same height at every distance.
    const float halfHeight =
        orthographic_ ? orthographicSize_ : distance * std::tan(glm::radians(fieldOfView_) * 0.5f);
    return {ndc.x * halfHeight * aspect(), ndc.y * halfHeight, distance};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const Transform& t = transform();
    // screen.z is depth along the camera's forward axis, not straight-line range, as in the z that
    // WorldToScreenPoint returns.
    return t.position() + t.rotation() * ScreenToLocal(glm::vec2(screen), screen.z);
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    const Transform& t = transform();
    const glm::vec3 nearLocal = ScreenToLocal(screen, nearClipPlane_);
    // Perspective rays fan out from the eye, so the near-plane point is also the direction;
    // orthographic rays all run parallel to forward. Either way the ray starts on the near plane,
    // not at the camera's position.
    const glm::vec3 localDirection = orthographic_ ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::normalize(nearLocal);
    return {t.position() + t.rotation() * nearLocal, t.rotation() * localDirection};
}

}  // namespace engine
