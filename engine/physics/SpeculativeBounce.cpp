#include "engine/physics/SpeculativeBounce.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>

namespace engine {
namespace {

// A body that moves by the solver: dynamic, awake and with mass.
btRigidBody* Moving(const btCollisionObject& object) {
    // Manifolds name their bodies const; the pass changes the landing body.
    btRigidBody* body = btRigidBody::upcast(const_cast<btCollisionObject*>(&object));
    if (!body || body->isStaticOrKinematicObject() || !body->isActive() || body->getInvMass() == 0) return nullptr;
    return body;
}

btVector3 VelocityAt(const btCollisionObject& object, const btVector3& point) {
    const btRigidBody* body = btRigidBody::upcast(&object);
    if (!body) return btVector3(0, 0, 0);
    return body->getVelocityInLocalPoint(point - body->getCenterOfMassPosition());
}

}  // namespace

void SpeculativeBounce::Begin(btScalar timeStep, btScalar restitutionThreshold, btScalar least) {
    timeStep_ = timeStep;
    restitutionThreshold_ = restitutionThreshold;
    least_ = least;
    done_.clear();
}

void SpeculativeBounce::Apply(const btPersistentManifold& manifold) {
    // One pair, one combined bounciness: coins are far below it, and most manifolds end here.
    if (manifold.getNumContacts() == 0 || manifold.getContactPoint(0).m_combinedRestitution < least_) return;
    btRigidBody* body0 = Moving(*manifold.getBody0());
    btRigidBody* body1 = Moving(*manifold.getBody1());
    // Against something that does not move only: between two moving bodies the gap's
    // share of each is another matter.
    if ((body0 == nullptr) == (body1 == nullptr)) return;
    btRigidBody& body = body0 ? *body0 : *body1;
    const btCollisionObject& other = body0 ? *manifold.getBody1() : *manifold.getBody0();
    if (std::find(done_.begin(), done_.end(), &body) != done_.end()) return;
    // The point reached first: the nearest one ahead of touching that the solver pushed on.
    const btManifoldPoint* landing = nullptr;
    for (int p = 0; p < manifold.getNumContacts(); ++p) {
        const btManifoldPoint& point = manifold.getContactPoint(p);
        if (point.getDistance() <= 0 || point.getAppliedImpulse() <= 0) continue;
        if (!landing || point.getDistance() < landing->getDistance()) landing = &point;
    }
    if (!landing) return;
    // Bullet's normal points from body 1 to body 0; this one points to the landing body.
    const btVector3 normal = body0 ? landing->m_normalWorldOnB : -landing->m_normalWorldOnB;
    const btVector3 at = body0 ? landing->getPositionWorldOnA() : landing->getPositionWorldOnB();
    const btScalar gap = landing->getDistance();
    const btScalar restitution = landing->m_combinedRestitution;
    const btScalar leaving = (VelocityAt(body, at) - VelocityAt(other, at)).dot(normal);
    // The solver sent it off at e v - gap / dt, v its approach before this step's gravity:
    // what it came in at follows, and with gravity how fast it closes the gap.
    const btScalar arriving = (leaving + gap / timeStep_) / restitution;
    if (arriving <= restitutionThreshold_) return;
    done_.push_back(&body);
    const btScalar closing = arriving - body.getGravity().dot(normal) * timeStep_;
    // Not there within the step: it flies on as it came; there: it leaves at e v.
    const bool reached = closing * timeStep_ >= gap;
    const btScalar wanted = reached ? restitution * closing : -closing;
    body.setLinearVelocity(body.getLinearVelocity() + normal * (wanted - leaving));
    if (!reached) return;
    btTransform pose = body.getWorldTransform();
    pose.setOrigin(pose.getOrigin() - normal * ((1 + restitution) * gap));
    body.setWorldTransform(pose);
}

}  // namespace engine
