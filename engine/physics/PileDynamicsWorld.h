#pragma once

#include "engine/physics/ShockPropagation.h"
#include "engine/physics/SpeculativeBounce.h"

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <functional>
#include <vector>

class btPersistentManifold;

namespace engine {

// A Bullet dynamics world in which a pile falls asleep in parts. Bullet puts a whole group
// of touching bodies to sleep or none of it, so a pile that the pusher keeps stirring at one
// end never sleeps. Here a body that has been at rest for the sleep time falls asleep on its
// own at the end of a step, once it is also slower than the wake speeds (a coin starting
// down a slope stays below the sleep speeds for a while, but not below those) and unless
// something that would wake it touches it. While asleep it is held still as if it were
// fixed (no mass, no group), so the awake bodies on it rest on solid ground and the solver
// never sees it. A sleeping body wakes, before the solver runs, when a body faster than the
// wake speeds touches it, or a kinematic or fixed object that moves in this step; and at
// once when the game wakes it (Wake: a force, a velocity, a teleport), or when something it
// touches leaves the world.
//
// Between the solver and the poses it also runs the two passes the solver needs help with:
// support up a stack (ShockPropagation) and the bounce of a landing met ahead of touching
// (SpeculativeBounce); and after the poses, the lift out of what cannot give way
// (FixedContactProjection). One walk over the manifolds after the solver serves them all and
// the sleeping at the end of the step.
class PileDynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    struct Options {
        bool inParts = true;
        btScalar linearSpeed = 0;   // units per second
        btScalar angularSpeed = 0;  // radians per second
        // After the solver, a pass up each stack that lets no body sink into its support.
        bool shockPropagation = true;
        // After the solver, the bounce a contact made ahead of touching took away is given
        // back to pairs at least this bouncy (0: never).
        btScalar bounceBackFrom = 0;
        // After the poses, bodies are lifted out of fixed and kinematic objects to within
        // this depth (units; 0: never).
        btScalar fixedSlop = 0;
    };

    PileDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                      btCollisionConfiguration* configuration, const Options& options);
    PileDynamicsWorld(const PileDynamicsWorld&) = delete;
    PileDynamicsWorld& operator=(const PileDynamicsWorld&) = delete;
    ~PileDynamicsWorld() override;

    int stepSimulation(btScalar timeStep, int maxSubSteps, btScalar fixedTimeStep) override;
    // What leaves the world wakes the sleeping bodies it touched: they may have rested on it.
    void removeRigidBody(btRigidBody* body) override;
    void removeCollisionObject(btCollisionObject* object) override;

    // Wakes `body` now, so that a velocity or an impulse given next takes hold.
    void Wake(btRigidBody& body);

    // Bodies asleep and held still.
    int HeldCount() const { return static_cast<int>(held_.size()); }

protected:
    void calculateSimulationIslands() override;
    void integrateTransforms(btScalar timeStep) override;

private:
    // A sleeping body's mass and inertia while it is held with none.
    struct Held {
        btRigidBody* body;
        btScalar mass;
        btVector3 inertia;
    };

    bool IsHeld(const btCollisionObject& object) const;
    btRigidBody& HeldBody(const btCollisionObject& object) const;
    bool Wakes(const btCollisionObject& toucher) const;
    bool IsFast(const btRigidBody& body) const;
    void ReleaseWoken();
    void MarkRestless();
    void HoldSleepers();
    void WakeTouched();
    void WakeTouching(const btCollisionObject& object);
    void SortManifolds(btScalar timeStep);
    void ForgetManifolds();
    bool IsPredictive(const btPersistentManifold& manifold) const;
    void Hold(btRigidBody& body);
    void Release(btRigidBody& body);

    Options options_;
    std::vector<Held> held_;
    // IsHeld, made once so that a step allocates nothing.
    std::function<bool(const btCollisionObject&)> isHeld_;
    ShockPropagation shock_;
    SpeculativeBounce bounce_;
    // This step's manifolds with contacts and a body that is not fixed for Bullet, by whether
    // the other is (fixed, kinematic or held) or not: sorted in one walk after the solver, for
    // the passes after it. Two held or fixed things touching concern none of them, and in a
    // pile that sleeps these are most manifolds. Valid until the world's next change.
    std::vector<btPersistentManifold*> betweenBodies_;
    std::vector<btPersistentManifold*> againstStill_;
};

}  // namespace engine
