#include "engine/physics/FixedContactProjection.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace engine {
namespace {

// A point whose two sides have slid apart across the normal by more than this (units) is
// stale: the features that made it no longer meet, and its normal may lead anywhere.
constexpr btScalar kStaleDrift = btScalar(0.01);

// A body that moves by the solver: dynamic, awake and with mass.
btRigidBody* Moving(const btCollisionObject& object) {
    // Manifolds name their bodies const; the pass moves the body.
    btRigidBody* body = btRigidBody::upcast(const_cast<btCollisionObject*>(&object));
    if (!body || body->isStaticOrKinematicObject() || !body->isActive() || body->getInvMass() == 0) return nullptr;
    return body;
}

struct Deepest {
    btScalar depth = 0;
    btVector3 normal{0, 0, 0};  // from the fixed object towards the body
    btVector3 point{0, 0, 0};   // on the body
};

// The deepest point of the manifold at the poses just integrated: each point is carried
// with its two bodies, as Bullet refreshes a manifold.
Deepest DeepestOf(const btPersistentManifold& manifold, bool bodyIsFirst) {
    const btTransform& pose0 = manifold.getBody0()->getWorldTransform();
    const btTransform& pose1 = manifold.getBody1()->getWorldTransform();
    Deepest deepest;
    for (int k = 0; k < manifold.getNumContacts(); ++k) {
        const btManifoldPoint& contact = manifold.getContactPoint(k);
        const btVector3 onA = pose0 * contact.m_localPointA;
        const btVector3 onB = pose1 * contact.m_localPointB;
        const btScalar depth = -(onA - onB).dot(contact.m_normalWorldOnB);
        if (depth <= deepest.depth) continue;
        const btVector3 drift = onA + contact.m_normalWorldOnB * depth - onB;
        if (drift.length2() > kStaleDrift * kStaleDrift) continue;
        deepest = {depth, bodyIsFirst ? contact.m_normalWorldOnB : -contact.m_normalWorldOnB, bodyIsFirst ? onA : onB};
    }
    return deepest;
}

btVector3 VelocityAt(const btCollisionObject& object, const btVector3& point) {
    const btRigidBody* body = btRigidBody::upcast(&object);
    if (!body) return btVector3(0, 0, 0);
    return body->getVelocityInLocalPoint(point - body->getCenterOfMassPosition());
}

}  // namespace

void FixedContactProjection::Apply(btDispatcher& dispatcher, btScalar slop,
                                   const std::function<bool(const btCollisionObject&)>& isHeld) {
    const auto isFixed = [&isHeld](const btCollisionObject& object) {
        return object.hasContactResponse() && object.isStaticOrKinematicObject() && !isHeld(object);
    };
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        if (manifold.getNumContacts() == 0) continue;
        // Most manifolds are between two coins: one test of the flags passes them by.
        if (manifold.getBody0()->isStaticOrKinematicObject() == manifold.getBody1()->isStaticOrKinematicObject()) {
            continue;
        }
        btRigidBody* body0 = Moving(*manifold.getBody0());
        btRigidBody* body1 = Moving(*manifold.getBody1());
        const bool bodyIsFirst = body0 && isFixed(*manifold.getBody1());
        if (!bodyIsFirst && !(body1 && isFixed(*manifold.getBody0()))) continue;
        btRigidBody& body = bodyIsFirst ? *body0 : *body1;
        const btCollisionObject& fixed = bodyIsFirst ? *manifold.getBody1() : *manifold.getBody0();
        const Deepest deepest = DeepestOf(manifold, bodyIsFirst);
        if (deepest.depth <= slop) continue;
        btTransform pose = body.getWorldTransform();
        pose.getOrigin() += deepest.normal * (deepest.depth - slop);
        body.proceedToTransform(pose);
        const btScalar closing = (VelocityAt(body, deepest.point) - VelocityAt(fixed, deepest.point)).dot(deepest.normal);
        if (closing < 0) body.setLinearVelocity(body.getLinearVelocity() - deepest.normal * closing);
    }
}

}  // namespace engine
