/*
 * Stores only the local pose and works out world values by walking up the parent chain on each
 * call, so there is no cached matrix to invalidate. World setters convert their argument into the
 * parent's space and end in the local setters, which raise the version counter. Rotations are kept
 * as quaternions; Euler and ToEuler convert angles on the way in and out and must agree on the
 * axis order.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/constants.hpp>

#include <cmath>

namespace engine {
namespace {
// fmod keeps the sign of its input, so negative angles need one more turn: -390 gives -30, then
// 330.
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // Values a hair under 360 come from rounding; they are 0.
    return wrapped >= 359.9999f ? 0.0f : wrapped;
}
}  // namespace

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetLocalPosition(const glm::vec3& position) {
    localPosition_ = position;
    Touched();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    localRotation_ = glm::normalize(rotation);
    Touched();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    localScale_ = scale;
    Touched();
}

glm::vec3 Transform::localEulerAngles() const { return ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(Euler(degrees)); }

glm::vec3 Transform::position() const {
    Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

glm::quat Transform::rotation() const {
    Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

// Multiplies scales per axis and ignores rotation, so it is exact only while the axes line up.
// Under a parent scaled (2, 1, 1), a child turned 90 degrees about z still reads (2, 1, 1), though
// its own y axis is the stretched one.
glm::vec3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const glm::vec3& position) {
    Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const glm::quat& rotation) {
    Transform* p = parent();
    // World is parent * local, so the inverse has to stand on the left.
    SetLocalRotation(p ? glm::inverse(p->rotation()) * rotation : rotation);
}

// The order is free, since each setter reads only the parent's pose. The version rises by two.
void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::eulerAngles() const { return ToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(Euler(degrees)); }

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0.0f, 0.0f, 1.0f); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0.0f, 1.0f, 0.0f); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1.0f, 0.0f, 0.0f); }

void Transform::Translate(const glm::vec3& worldOffset) { SetPosition(position() + worldOffset); }

glm::mat4 Transform::LocalToWorldMatrix() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    Transform* p = parent();
    return p ? p->LocalToWorldMatrix() * local : local;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

// Needs an invertible matrix, so no scale component in the chain may be zero. With this transform
// at (10, 0, 0) and scale 2, world (14, 0, 0) gives (2, 0, 0).
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(LocalToWorldMatrix()) * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }

// Sums the counters up the chain: own 2 and parent 3 give 5, and moving the parent gives 6. Only a
// difference from a remembered value has meaning, not its size.
unsigned Transform::Version() const {
    Transform* p = parent();
    return p ? version_ + p->Version() : version_;
}

glm::quat Transform::Euler(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // Applied z first, then x, then y.
    return qy * qx * qz;
}

glm::vec3 Transform::ToEuler(const glm::quat& rotation) {
    // For R = Ry * Rx * Rz: R[1][2] = -sin x, R[0][2] = sin y cos x, R[2][2] = cos y cos x,
    // R[1][0] = cos x sin z, R[1][1] = cos x cos z (row, column).
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    auto at = [&m](int row, int column) { return m[column][row]; };
    float sx = -at(1, 2);
    float x, y, z;
    // Within about 0.26 degrees of vertical, cos x is so small that both atan2 calls below would
    // work on rounding noise. The limit also keeps a sine rounded past 1 away from asin.
    if (std::abs(sx) < 0.99999f) {
        x = std::asin(sx);
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Looking straight up or down: only y + z or y - z is defined; put it all in y.
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        // With z taken as 0 the first column of R is (cos y, 0, -sin y). Angles (90, 50, 20) read
        // back as (90, 30, 0).
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0.0f;
    }
    // asin yields only -90 to 90, so after wrapping x is at most 90 or at least 270. Angles (120,
    // 0, 0) read back as (60, 180, 180), the same rotation.
    glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
    return {Wrap360(degrees.x), Wrap360(degrees.y), Wrap360(degrees.z)};
}

}  // namespace engine
