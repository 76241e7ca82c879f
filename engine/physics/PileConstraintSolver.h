#pragma once

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

#include <utility>
#include <vector>

namespace engine {

// Bullet's sequential impulse solver, made to hold a pile and a stack together under
// friction. Three changes:
// - Patch friction: where two moving coins lie face on face (a manifold of three or more
//   points along one normal), their friction is two rows at the points' centre and one row
//   against twisting about the normal, bounded by the friction of the whole patch (its
//   summed normal impulse), in place of one row a point. One row a point resists slipping
//   only along the direction the pair slipped in at the start of the step, so a coin on a
//   moving coin slipped freely across it; two rows a point hold it but cost a tenth to a
//   quarter of a step more. The patch takes fewer rows than either. Manifolds of one or
//   two points (a rim on a face, a side against a wall) keep Bullet's rows, and so does a
//   coin on what the solver does not move (the table, the plate, a sleeping coin): with a
//   patch there too, the game lost a third as many coins off the table's sides (41 against
//   123 in ten minutes of autoplay), which its payouts are not tuned for.
// - Contacts are solved from the highest down, so that each pass carries a stack's weight
//   further down than from the bottom up.
// - Friction is bounded by the normal impulse the solver gives and the support the pass up
//   each stack gave the same points last step (ShockPropagation::KeptSupport). Eight passes do
//   not carry a stack's weight down to its foot: sliding, a 20-coin stack pressed the table
//   with under a third of its weight, its upper coins kept too little friction to slow with
//   the foot, and the stack sheared apart.
// The world has no joints.
class PileConstraintSolver final : public btSequentialImpulseConstraintSolver {
public:
    // `up` is the unit direction against gravity.
    void SetUp(const btVector3& up) { up_ = up; }
    // Off, every manifold keeps Bullet's friction rows.
    void SetPatchFriction(bool on) { patchFriction_ = on; }

protected:
    void convertContacts(btPersistentManifold** manifolds, int count, const btContactSolverInfo& info) override;
    btScalar solveSingleIteration(int iteration, btCollisionObject** bodies, int bodyCount,
                                  btPersistentManifold** manifolds, int manifoldCount, btTypedConstraint** constraints,
                                  int constraintCount, const btContactSolverInfo& info,
                                  btIDebugDraw* debugDrawer) override;
    btScalar solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int bodyCount,
                                           const btContactSolverInfo& info) override;

private:
    // A manifold whose friction is a patch, for the step being solved.
    struct Patch {
        btPersistentManifold* manifold;
        int firstFrictionRow;
        btVector3 centre;  // of the points on body A
        btVector3 normal;
        // The rows' directions across the normal, fixed by the normal alone so that the
        // impulses kept in the points mean the same next step.
        btVector3 across1;
        btVector3 across2;
        // The patch's impulses: along across1, across2 and about the normal.
        btScalar impulses[3];
    };
    // What bounds a friction row: the impulses of `contacts` contact rows from its
    // m_frictionIndex on, and the support the stack pass gave their points.
    struct Bound {
        int contacts;
        btScalar support;
    };

    void Order(btPersistentManifold** manifolds, int count);
    void Convert(btPersistentManifold& manifold, const btContactSolverInfo& info);
    bool IsFaceOn(const btPersistentManifold& manifold) const;
    void MakePatch(btPersistentManifold& manifold, int firstContactRow, const btContactSolverInfo& info);
    void StartFrom(const Patch& patch, const btContactSolverInfo& info);
    void WarmStart(const btSolverConstraint& row);
    btScalar NormalImpulse(int frictionRow) const;
    static void KeepImpulses(const Patch& patch);

    btVector3 up_{0, 1, 0};
    bool patchFriction_ = true;
    // Kept between steps so that a step allocates nothing.
    std::vector<std::pair<btScalar, btPersistentManifold*>> ordered_;
    std::vector<Bound> bounds_;  // one a friction row
    std::vector<Patch> patches_;
};

}  // namespace engine
