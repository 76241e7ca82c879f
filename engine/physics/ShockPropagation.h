#pragma once

#include <LinearMath/btVector3.h>

#include <vector>

class btManifoldPoint;
class btPersistentManifold;
class btRigidBody;

namespace engine {

// One pass after the solver, from the bottom of each stack up, that lets no body sink into
// what it rests on. The solver moves support up a stack by one body a pass, so eight passes
// leave a stack of 20 coins sinking into itself, and it topples within a second. Here each
// resting contact between two awake bodies whose normal is near the vertical, taken from the
// lowest up, keeps the upper body from closing on the lower one faster than the gap between
// them allows, as if the lower one, already final, could not give way. Only the upper body is changed, and
// only its approach: nothing is pushed apart and no bounce is made. What it gives a moving
// stack's contact points is kept with them for the next step's friction (KeptSupport): the
// solver's own impulses fall short of a stack's weight, and friction bounded by them alone
// let a pushed stack shear apart.
class ShockPropagation {
public:
    // Starts a step's pass. `up` is the unit direction against gravity; `timeStep` the step
    // the velocities are for.
    void Begin(const btVector3& up, btScalar timeStep);
    // Takes in the contacts of a manifold between two bodies that are not fixed for Bullet;
    // the support given them is kept in its points until the solver reads it.
    void Add(btPersistentManifold& manifold);
    // Stops each upper body closing on its support, from the lowest contact up.
    void Finish();

    // The impulse the last step's pass gave a contact point of a moving stack, 0 for any
    // other. Bullet carries a point's m_prevRHS from step to step unused by its solver; the
    // pass keeps its support there, and the solver forgets it once read.
    static btScalar KeptSupport(const btManifoldPoint& point);
    static void ForgetSupport(btManifoldPoint& point);

private:
    struct Support {
        btScalar height;  // of the contact, along up
        btRigidBody* upper;
        const btRigidBody* lower;
        btVector3 point;
        btVector3 normal;  // towards the upper body
        btScalar fastestApproach;  // units per second, at most 0: what closes the gap in the step
        btPersistentManifold* manifold;
        int restingPoints;
    };

    static void Stop(const Support& support);

    btVector3 up_{0, 1, 0};
    btScalar timeStep_ = 0;
    // Kept between steps so that a step allocates nothing.
    std::vector<Support> supports_;
};

}  // namespace engine
