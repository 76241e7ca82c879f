/*
 * Keeps a body's settings in plain fields and passes them to its Bullet body while it has one.
 * Setters store the value first and reach Bullet only when `body_` is set, so settings made
 * outside a world are not lost. OnEnable hands the component to the PhysicsWorld and OnDisable
 * takes it out again. Apply pushes damping and swept collision, then ends in ApplyKinematic, which
 * sets mass, flags and gravity for the current mode. Constraints and the targets of kinematic
 * moves are only recorded here.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace engine {
namespace {

btVector3 ToBullet(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

constexpr float kSmallestMass = 1e-4f;

}  // namespace

// Pending velocities, move targets and the world, entry and body pointers are left at their
// defaults, so two components never share one Bullet body.
Rigidbody::Rigidbody(const Rigidbody& other)
    : ComponentOf<Rigidbody>(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      useGravity_(other.useGravity_),
      isKinematic_(other.isKinematic_),
      constraints_(other.constraints_),
      detection_(other.detection_) {}

void Rigidbody::SetMass(float mass) {
    // Written as a negated comparison so that NaN is caught too, along with zero and negative
    // values.
    if (!(mass > 0.0f)) {
        Log::Error("Rigidbody on '{}': mass {} is not positive, using {}", gameObject().name(), mass, kSmallestMass);
        mass = kSmallestMass;
    }
    mass_ = mass;
    // A kinematic body has zero mass in Bullet, so its new mass is only stored and takes hold when
    // it turns dynamic. For a dynamic one the inertia has to be worked out again as well.
    if (body_ && !isKinematic_) ApplyKinematic();
}

void Rigidbody::SetDrag(float drag) {
    drag_ = std::max(0.0f, drag);
    // Bullet sets both dampings in one call, so the unchanged one is passed again.
    if (body_) body_->setDamping(Damping(drag_), Damping(angularDrag_));
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
    if (body_) body_->setDamping(Damping(drag_), Damping(angularDrag_));
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    if (body_) Apply();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    // Setting the same mode again must not drop a move that is still waiting in the targets below.
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    targetPosition_.reset();
    targetRotation_.reset();
    if (body_) ApplyKinematic();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    constraintsChanged_ = true;
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    detection_ = mode;
    if (body_) Apply();
}

glm::vec3 Rigidbody::velocity() const { return body_ ? ToGlm(body_->getLinearVelocity()) : pendingVelocity_; }

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (!body_) {
        pendingVelocity_ = velocity;
        return;
    }
    if (isKinematic_) return;
    Wake();
    body_->setLinearVelocity(ToBullet(velocity));
}

glm::vec3 Rigidbody::angularVelocity() const {
    return body_ ? ToGlm(body_->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
    if (!body_) {
        pendingAngularVelocity_ = velocity;
        return;
    }
    if (isKinematic_) return;
    Wake();
    body_->setAngularVelocity(ToBullet(velocity));
}

glm::vec3 Rigidbody::position() const {
    return body_ ? ToGlm(body_->getWorldTransform().getOrigin()) : transform().position();
}

glm::quat Rigidbody::rotation() const {
    if (!body_) return transform().rotation();
    // Bullet's quaternion ends with w, while glm's constructor takes w first.
    const btQuaternion q = body_->getWorldTransform().getRotation();
    return {q.w(), q.x(), q.y(), q.z()};
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (!body_ || isKinematic_) return;
    Wake();
    const btVector3 f = ToBullet(force);
    switch (mode) {
        case ForceMode::Force:
            body_->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides a force by the mass, so multiplying by it first cancels out: an
            // acceleration of 3 on mass 2 becomes a force of 6 and speeds the body up by 3 again.
            body_->applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            body_->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            body_->applyCentralImpulse(f * mass_);
            break;
    }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (!body_ || isKinematic_) return;
    Wake();
    const btVector3 t = ToBullet(torque);
    // The two mass-free modes are angular accelerations: the body's inertia turns them into
    // torques and angular impulses.
    const btMatrix3x3 inertia = body_->getInvInertiaTensorWorld().inverse();
    switch (mode) {
        case ForceMode::Force:
            body_->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            body_->applyTorque(inertia * t);
            break;
        case ForceMode::Impulse:
            body_->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            body_->applyTorqueImpulse(inertia * t);
            break;
    }
}

void Rigidbody::Sleep() {
    if (!body_) return;
    // The velocities are cleared first, so the body does not resume its old motion when woken.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

bool Rigidbody::IsSleeping() const { return body_ && !body_->isActive(); }

void Rigidbody::WakeUp() {
    if (body_) Wake();
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    if (body_ && isKinematic_) {
        targetPosition_ = position;
        return;
    }
    transform().SetPosition(position);
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    if (body_ && isKinematic_) {
        targetRotation_ = rotation;
        return;
    }
    transform().SetRotation(rotation);
}

void Rigidbody::OnEnable() {
    auto* world = Runtime::Current().FindModule<PhysicsWorld>();
    if (!world) {
        // Without a world `body_` stays null: setters go on storing values, and forces are
        // dropped.
        Log::Error("Rigidbody on '{}': the runtime has no physics world", gameObject().name());
        return;
    }
    world->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->RemoveBody(*this);
}

// Needs `body_` with its collision shape in place, since the sweep sizes and the inertia are both
// read from the shape.
void Rigidbody::Apply() {
    body_->setDamping(Damping(drag_), Damping(angularDrag_));
    if (detection_ == CollisionDetectionMode::Continuous) {
        // Swept once a step moves it more than half its thinnest size, with a sphere that
        // fits inside it.
        btVector3 low;
        btVector3 high;
        // Taken with the identity transform, the box lies along the body's own axes, so its
        // thickness does not change as the body turns. A span of 2 × 1 × 0.2 gives a threshold of
        // 0.1 and a sphere radius of 0.08.
        body_->getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
        const btVector3 span = high - low;
        const float thinnest = std::min(span.x(), std::min(span.y(), span.z()));
        body_->setCcdMotionThreshold(0.5f * thinnest);
        body_->setCcdSweptSphereRadius(0.4f * thinnest);
    } else {
        // A threshold of zero turns Bullet's sweep off, so the radius can stay as it was.
        body_->setCcdMotionThreshold(0.0f);
    }
    ApplyKinematic();
}

void Rigidbody::ApplyKinematic() {
    const btVector3 zero(0, 0, 0);
    int flags = body_->getCollisionFlags();
    if (isKinematic_) {
        body_->setLinearVelocity(zero);
        body_->setAngularVelocity(zero);
        // Bullet marks a massless body static; a kinematic one must stay kinematic.
        body_->setMassProps(0.0f, zero);
        flags = (flags | btCollisionObject::CF_KINEMATIC_OBJECT) & ~btCollisionObject::CF_STATIC_OBJECT;
        body_->setCollisionFlags(flags);
        body_->setActivationState(ISLAND_SLEEPING);
    } else {
        btVector3 inertia(0, 0, 0);
        body_->getCollisionShape()->calculateLocalInertia(mass_, inertia);
        body_->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // Mass comes before gravity because setGravity turns the acceleration into a force using
        // the mass the body holds at that moment.
        body_->setMassProps(mass_, inertia);
        if (useGravity_) {
            body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body_->setGravity(ToBullet(world_->gravity()));
        } else {
            // The flag keeps Bullet's world from giving the body its own gravity; the zero below
            // removes what it already had.
            body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body_->setGravity(zero);
        }
        body_->activate(true);
    }
    // setMassProps changes only the local inertia. The world-space tensor, which AddTorque reads,
    // has to be rebuilt from it.
    body_->updateInertiaTensor();
    // Bullet derives a kinematic body's velocity from the difference between its interpolation and
    // world transforms, so a leftover one would count as motion.
    body_->setInterpolationWorldTransform(body_->getWorldTransform());
    body_->setInterpolationLinearVelocity(body_->getLinearVelocity());
    body_->setInterpolationAngularVelocity(body_->getAngularVelocity());
}

void Rigidbody::Wake() {
    // A sleeping body is held without mass: woken first, it takes the impulse.
    world_->bullet().Wake(*body_);
}

float Rigidbody::Damping(float drag) const {
    // Bullet scales velocity by (1 - damping)^dt; drag asks for 1 / (1 + drag dt) per step.
    const float dt = Runtime::Current().time().fixedDeltaTime;
    // Solving (1 - d)^dt = 1 / (1 + drag dt) for d gives this. With drag 1 and dt 0.02, d is 1 -
    // 1.02^-50, about 0.628, and one step scales velocity by 0.372^0.02, about 0.980, which is 1 /
    // 1.02. Zero drag gives zero damping.
    return 1.0f - std::pow(1.0f + drag * dt, -1.0f / dt);
}

}  // namespace engine
