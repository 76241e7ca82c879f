#include "engine/physics/ShockPropagation.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>

namespace engine {
namespace {

// A contact rests when its gap is at most this (units) and its normal is within about 45°
// of the vertical.
constexpr btScalar kResting = btScalar(0.005);
constexpr btScalar kUpright = btScalar(0.7);
// Only a moving stack's support is kept for its friction: the upper body is faster than
// this (units per second).
constexpr btScalar kMovingStack = btScalar(0.05);

// A body the pass works on, above or below: dynamic, awake and with mass (a sleeping body
// is held with none).
btRigidBody* Movable(const btCollisionObject& object) {
    // Manifolds name their bodies const; the pass changes the velocities of the upper ones.
    btRigidBody* body = btRigidBody::upcast(const_cast<btCollisionObject*>(&object));
    if (!body || body->isStaticOrKinematicObject() || !body->isActive() || body->getInvMass() == 0) return nullptr;
    return body;
}

btVector3 VelocityAt(const btRigidBody& body, const btVector3& point) {
    return body.getVelocityInLocalPoint(point - body.getCenterOfMassPosition());
}

}  // namespace

void ShockPropagation::Begin(const btVector3& up, btScalar timeStep) {
    up_ = up;
    timeStep_ = timeStep;
    supports_.clear();
}

void ShockPropagation::Add(btPersistentManifold& manifold) {
    const btCollisionObject& object0 = *manifold.getBody0();
    const btCollisionObject& object1 = *manifold.getBody1();
    if (!object0.hasContactResponse() || !object1.hasContactResponse()) return;
    // Both sides must move. On something fixed, held or kinematic the solver meets the
    // contact in its first pass; left to it, what sits on the plate or under the back wall
    // is not pressed into it.
    btRigidBody* movable0 = Movable(object0);
    btRigidBody* movable1 = Movable(object1);
    if (!movable0 || !movable1) return;
    // The resting points' centre, normal (Bullet's points from body 1 to body 0) and gap.
    btVector3 point(0, 0, 0);
    btVector3 normal(0, 0, 0);
    btScalar gap = BT_LARGE_FLOAT;
    int resting = 0;
    for (int p = 0; p < manifold.getNumContacts(); ++p) {
        const btManifoldPoint& contact = manifold.getContactPoint(p);
        if (contact.getDistance() > kResting) continue;
        point += btScalar(0.5) * (contact.getPositionWorldOnA() + contact.getPositionWorldOnB());
        normal += contact.m_normalWorldOnB;
        gap = btMin(gap, contact.getDistance());
        ++resting;
    }
    if (resting == 0 || normal.fuzzyZero()) return;
    point /= btScalar(resting);
    normal.normalize();
    const btScalar upward = normal.dot(up_);
    if (btFabs(upward) < kUpright) return;
    const bool zeroOnTop = upward > 0;
    btRigidBody* upper = zeroOnTop ? movable0 : movable1;
    const btRigidBody* lower = zeroOnTop ? movable1 : movable0;
    supports_.push_back({point.dot(up_), upper, lower, point, zeroOnTop ? normal : -normal,
                         -btMax(gap, btScalar(0)) / timeStep_, &manifold, resting});
}

btScalar ShockPropagation::KeptSupport(const btManifoldPoint& point) { return point.m_prevRHS; }

void ShockPropagation::ForgetSupport(btManifoldPoint& point) { point.m_prevRHS = 0; }

void ShockPropagation::Finish() {
    std::sort(supports_.begin(), supports_.end(),
              [](const Support& a, const Support& b) { return a.height < b.height; });
    for (const Support& support : supports_) Stop(support);
}

void ShockPropagation::Stop(const Support& support) {
    btRigidBody& upper = *support.upper;
    const btScalar approach =
        (VelocityAt(upper, support.point) - VelocityAt(*support.lower, support.point)).dot(support.normal);
    if (approach >= support.fastestApproach) return;
    const btVector3 arm = support.point - upper.getCenterOfMassPosition();
    const btVector3 turn = arm.cross(support.normal);
    const btScalar effective = upper.getInvMass() + turn.dot(upper.getInvInertiaTensorWorld() * turn);
    if (effective <= 0) return;
    const btScalar impulse = (support.fastestApproach - approach) / effective;
    upper.applyImpulse(support.normal * impulse, arm);
    // A stack at rest carries its weight on the solver's own impulses within a few steps;
    // counted in its friction too, the support tipped a fresh 20-coin stack 2 cm as it
    // settled.
    if (upper.getLinearVelocity().length2() < kMovingStack * kMovingStack) return;
    btPersistentManifold& manifold = *support.manifold;
    const btScalar share = impulse / btScalar(support.restingPoints);
    for (int p = 0; p < manifold.getNumContacts(); ++p) {
        btManifoldPoint& contact = manifold.getContactPoint(p);
        if (contact.getDistance() <= kResting) contact.m_prevRHS = share;
    }
}

}  // namespace engine
