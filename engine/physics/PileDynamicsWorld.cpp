#include "engine/physics/PileDynamicsWorld.h"

#include "engine/physics/FixedContactProjection.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cassert>
#include <climits>
#include <cstddef>

namespace engine {
namespace {

// Bits of a body's third user index, set for the step at hand.
constexpr int kRestless = 1;  // faster than the wake speeds
constexpr int kSleepy = 2;    // at rest for the sleep time: falls asleep unless touched

bool Has(const btCollisionObject& object, int bit) { return object.getUserIndex3() > 0 && (object.getUserIndex3() & bit); }

bool IsFixedByFlags(const btRigidBody& body) { return body.getCollisionFlags() & btCollisionObject::CF_STATIC_OBJECT; }

// Keeps a body awake through the coming sleep. Manifolds name their bodies const; the bits
// are ours, not Bullet's.
void KeepAwake(const btCollisionObject& object) {
    const_cast<btCollisionObject&>(object).setUserIndex3(object.getUserIndex3() & kRestless);
}

}  // namespace

PileDynamicsWorld::PileDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                     btConstraintSolver* solver, btCollisionConfiguration* configuration,
                                     const Options& options)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration),
      options_(options),
      isHeld_([this](const btCollisionObject& object) { return IsHeld(object); }) {
    // Every awake body in one solve: groups of bodies solved apart would each see only
    // their own contacts of a body touching both.
    if (options_.inParts) getSolverInfo().m_minimumSolverBatchSize = INT_MAX;
}

PileDynamicsWorld::~PileDynamicsWorld() {
    while (!held_.empty()) Release(*held_.back().body);
}

int PileDynamicsWorld::stepSimulation(btScalar timeStep, int maxSubSteps, btScalar fixedTimeStep) {
    // Sorted anew by each internal step; none may be left from the last.
    ForgetManifolds();
    if (!options_.inParts) return btDiscreteDynamicsWorld::stepSimulation(timeStep, maxSubSteps, fixedTimeStep);
    // Before Bullet applies gravity, so that a body the game woke falls in this step.
    ReleaseWoken();
    MarkRestless();
    const int steps = btDiscreteDynamicsWorld::stepSimulation(timeStep, maxSubSteps, fixedTimeStep);
    HoldSleepers();
    return steps;
}

void PileDynamicsWorld::removeRigidBody(btRigidBody* body) {
    ForgetManifolds();
    if (body && options_.inParts) {
        if (IsHeld(*body)) Release(*body);
        WakeTouching(*body);
    }
    btDiscreteDynamicsWorld::removeRigidBody(body);
}

void PileDynamicsWorld::removeCollisionObject(btCollisionObject* object) {
    ForgetManifolds();
    // A body goes through removeRigidBody.
    if (object && options_.inParts && !btRigidBody::upcast(object)) WakeTouching(*object);
    btDiscreteDynamicsWorld::removeCollisionObject(object);
}

void PileDynamicsWorld::Wake(btRigidBody& body) {
    if (IsHeld(body)) {
        Release(body);
        return;
    }
    body.activate(true);
}

bool PileDynamicsWorld::IsHeld(const btCollisionObject& object) const {
    const int slot = object.getUserIndex2();
    return slot >= 0 && static_cast<std::size_t>(slot) < held_.size() &&
           held_[static_cast<std::size_t>(slot)].body == &object;
}

btRigidBody& PileDynamicsWorld::HeldBody(const btCollisionObject& object) const {
    assert(IsHeld(object));
    return *held_[static_cast<std::size_t>(object.getUserIndex2())].body;
}

bool PileDynamicsWorld::Wakes(const btCollisionObject& toucher) const {
    if (!toucher.hasContactResponse() || IsHeld(toucher)) return false;
    // A kinematic or fixed object is awake only in the steps in which it moves.
    if (toucher.isStaticOrKinematicObject()) return toucher.isActive();
    return Has(toucher, kRestless);
}

bool PileDynamicsWorld::IsFast(const btRigidBody& body) const {
    return body.getLinearVelocity().length2() > options_.linearSpeed * options_.linearSpeed ||
           body.getAngularVelocity().length2() > options_.angularSpeed * options_.angularSpeed;
}

void PileDynamicsWorld::ReleaseWoken() {
    for (std::size_t k = held_.size(); k-- > 0;) {
        btRigidBody& body = *held_[k].body;
        // Woken by the game, or given a mass or made kinematic by it: the hold is over.
        if (body.isActive() || !IsFixedByFlags(body)) Release(body);
    }
}

void PileDynamicsWorld::MarkRestless() {
    for (int k = 0; k < m_nonStaticRigidBodies.size(); ++k) {
        btRigidBody& body = *m_nonStaticRigidBodies[k];
        const bool restless = body.isActive() && !body.isStaticOrKinematicObject() && IsFast(body);
        body.setUserIndex3(restless ? kRestless : 0);
    }
}

void PileDynamicsWorld::HoldSleepers() {
    // Bullet has marked the bodies at rest for the sleep time; they fall asleep here, each
    // on its own, never in the middle of a step.
    bool anySleepy = false;
    for (int k = 0; k < m_nonStaticRigidBodies.size(); ++k) {
        btRigidBody& body = *m_nonStaticRigidBodies[k];
        if (body.isStaticOrKinematicObject()) continue;
        const int state = body.getActivationState();
        const bool restless = body.isActive() && IsFast(body);
        // Below the sleep speeds for the sleep time but not below the wake speeds: still
        // gaining or losing speed, not at rest yet.
        const bool sleepy = (state == WANTS_DEACTIVATION && !restless) || state == ISLAND_SLEEPING;
        body.setUserIndex3((restless ? kRestless : 0) | (sleepy ? kSleepy : 0));
        anySleepy = anySleepy || sleepy;
    }
    // What would wake a body at once keeps it awake. A sleepy body is not fixed for Bullet,
    // so its manifolds are among those sorted after the solver.
    const auto keepAwakeWhereWoken = [this](const btPersistentManifold& manifold) {
        const btCollisionObject& object0 = *manifold.getBody0();
        const btCollisionObject& object1 = *manifold.getBody1();
        if (Has(object0, kSleepy) && Wakes(object1)) KeepAwake(object0);
        if (Has(object1, kSleepy) && Wakes(object0)) KeepAwake(object1);
    };
    if (anySleepy) {
        for (const btPersistentManifold* manifold : betweenBodies_) keepAwakeWhereWoken(*manifold);
        for (const btPersistentManifold* manifold : againstStill_) keepAwakeWhereWoken(*manifold);
    }
    for (int k = 0; k < m_nonStaticRigidBodies.size(); ++k) {
        btRigidBody& body = *m_nonStaticRigidBodies[k];
        if (body.isStaticOrKinematicObject()) continue;
        if (Has(body, kSleepy)) {
            Hold(body);
        } else if (body.getActivationState() == WANTS_DEACTIVATION || body.getActivationState() == ISLAND_SLEEPING) {
            // Kept from Bullet's own sleeping, which would put it to sleep with all it touches.
            body.setActivationState(ACTIVE_TAG);
        }
    }
}

void PileDynamicsWorld::Hold(btRigidBody& body) {
    assert(!IsHeld(body));
    body.setUserIndex2(static_cast<int>(held_.size()));
    held_.push_back({&body, btScalar(1) / body.getInvMass(), body.getLocalInertia()});
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    // No mass makes it fixed for Bullet: no group, no solver body, no integration.
    body.setMassProps(0, btVector3(0, 0, 0));
    body.updateInertiaTensor();
    body.setActivationState(ISLAND_SLEEPING);
}

void PileDynamicsWorld::Release(btRigidBody& body) {
    const auto slot = static_cast<std::size_t>(body.getUserIndex2());
    assert(IsHeld(body));
    // Given a mass or made kinematic by the game while asleep: that mass stands.
    if (IsFixedByFlags(body)) {
        body.setMassProps(held_[slot].mass, held_[slot].inertia);
        body.updateInertiaTensor();
        body.setInterpolationWorldTransform(body.getWorldTransform());
        body.activate(true);
    }
    body.setUserIndex2(-1);
    if (slot + 1 != held_.size()) {
        held_[slot] = held_.back();
        held_[slot].body->setUserIndex2(static_cast<int>(slot));
    }
    held_.pop_back();
}

void PileDynamicsWorld::WakeTouched() {
    btDispatcher& dispatcher = *getDispatcher();
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        if (manifold.getNumContacts() == 0) continue;
        const btCollisionObject& object0 = *manifold.getBody0();
        const btCollisionObject& object1 = *manifold.getBody1();
        if (IsHeld(object0) && Wakes(object1)) {
            Release(HeldBody(object0));
        } else if (IsHeld(object1) && Wakes(object0)) {
            Release(HeldBody(object1));
        }
    }
}

bool PileDynamicsWorld::IsPredictive(const btPersistentManifold& manifold) const {
    return m_predictiveManifolds.findLinearSearch(const_cast<btPersistentManifold*>(&manifold)) <
           m_predictiveManifolds.size();
}

void PileDynamicsWorld::WakeTouching(const btCollisionObject& object) {
    btDispatcher& dispatcher = *getDispatcher();
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        // Bullet keeps the swept-motion manifolds of the last step until the next one, also
        // when one of their bodies has left the world since: they may name freed bodies.
        if (manifold.getNumContacts() == 0 || IsPredictive(manifold)) continue;
        const btCollisionObject& object0 = *manifold.getBody0();
        const btCollisionObject& object1 = *manifold.getBody1();
        if (&object0 == &object && IsHeld(object1)) Release(HeldBody(object1));
        if (&object1 == &object && IsHeld(object0)) Release(HeldBody(object0));
    }
}

void PileDynamicsWorld::ForgetManifolds() {
    // The sorted manifolds serve one step's passes: collision detection and what leaves the
    // world free manifolds.
    betweenBodies_.clear();
    againstStill_.clear();
}

void PileDynamicsWorld::SortManifolds(btScalar timeStep) {
    const bool bounce = options_.bounceBackFrom > 0;
    const bool shock = options_.shockPropagation;
    if (bounce) bounce_.Begin(timeStep, getSolverInfo().m_restitutionVelocityThreshold, options_.bounceBackFrom);
    if (shock) shock_.Begin(-m_gravity.normalized(), timeStep);
    ForgetManifolds();
    btDispatcher& dispatcher = *getDispatcher();
    btPersistentManifold** manifolds = dispatcher.getInternalManifoldPointer();
    const int count = dispatcher.getNumManifolds();
    for (int m = 0; m < count; ++m) {
        btPersistentManifold& manifold = *manifolds[m];
        if (manifold.getNumContacts() == 0) continue;
        const bool still0 = manifold.getBody0()->isStaticOrKinematicObject();
        const bool still1 = manifold.getBody1()->isStaticOrKinematicObject();
        if (still0 && still1) continue;
        // Bounces are given back as the walk goes and supports up a stack stopped after it,
        // so each support reads the velocities with every bounce in.
        if (bounce) bounce_.Apply(manifold);
        if (still0 != still1) {
            againstStill_.push_back(&manifold);
            continue;
        }
        betweenBodies_.push_back(&manifold);
        if (shock) shock_.Add(manifold);
    }
    if (shock) shock_.Finish();
}

void PileDynamicsWorld::integrateTransforms(btScalar timeStep) {
    // The solver is done with the velocities; the poses follow from them here.
    SortManifolds(timeStep);
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
    if (options_.fixedSlop > 0) FixedContactProjection::Apply(againstStill_, options_.fixedSlop, isHeld_);
}

void PileDynamicsWorld::calculateSimulationIslands() {
    // The contacts are fresh here and the solver has not run: a body woken now takes part in
    // this step's solve.
    if (options_.inParts) WakeTouched();
    btDiscreteDynamicsWorld::calculateSimulationIslands();
}

}  // namespace engine
