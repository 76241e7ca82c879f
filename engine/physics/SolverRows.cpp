/*
 * Solves one constraint row at a time for Bullet's sequential impulse solver. Both row functions
 * work out the impulse still wanted, clamp the row's running total and apply the resulting change
 * to the two bodies. The velocity changes gathered in the solver bodies are shared by the rows, so
 * each row sees what earlier ones did.
 */
#include "engine/physics/SolverRows.h"

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/ConstraintSolver/btSolverBody.h>
#include <BulletDynamics/ConstraintSolver/btSolverConstraint.h>

namespace engine {
namespace {

inline btScalar Dot(const btVector3& a, const btVector3& b) { return a.x() * b.x() + a.y() * b.y() + a.z() * b.z(); }

// The velocity change along the row that the impulses so far have made.
inline btScalar RowVelocity(const btSolverBody& body, const btVector3& normal, const btVector3& arm) {
    return Dot(normal, body.m_deltaLinearVelocity) + Dot(arm, body.m_deltaAngularVelocity);
}

inline void Apply(btSolverBody& body, const btVector3& normal, const btVector3& angular, btScalar impulse) {
    // The fixed body (no original) takes nothing.
    if (!body.m_originalBody) return;
    const btVector3& invMass = body.m_invMass;
    const btVector3& linearFactor = body.m_linearFactor;
    const btVector3& angularFactor = body.m_angularFactor;
    btVector3& linear = body.m_deltaLinearVelocity;
    btVector3& turn = body.m_deltaAngularVelocity;
    linear.setValue(linear.x() + normal.x() * invMass.x() * impulse * linearFactor.x(),
                    linear.y() + normal.y() * invMass.y() * impulse * linearFactor.y(),
                    linear.z() + normal.z() * invMass.z() * impulse * linearFactor.z());
    // The angular component already includes the inverse inertia, so no mass term appears here as
    // it does in the linear part.
    turn.setValue(turn.x() + angular.x() * impulse * angularFactor.x(),
                  turn.y() + angular.y() * impulse * angularFactor.y(),
                  turn.z() + angular.z() * impulse * angularFactor.z());
}

// The right-hand side is already an impulse, so the velocity gained so far is scaled by the row's
// inverse effective mass before it is subtracted. With a right-hand side of 2, no cfm, a velocity
// of 3 and an inverse of 0.5, 2 - 1.5 leaves 0.5 to apply.
inline btScalar Unclamped(const btSolverBody& bodyA, const btSolverBody& bodyB, const btSolverConstraint& row) {
    const btScalar applied = row.m_appliedImpulse;
    return row.m_rhs - applied * row.m_cfm -
           (RowVelocity(bodyA, row.m_contactNormal1, row.m_relpos1CrossNormal) +
            RowVelocity(bodyB, row.m_contactNormal2, row.m_relpos2CrossNormal)) *
               row.m_jacDiagABInv;
}

inline btScalar Finish(btSolverBody& bodyA, btSolverBody& bodyB, const btSolverConstraint& row, btScalar delta) {
    Apply(bodyA, row.m_contactNormal1, row.m_angularComponentA, delta);
    Apply(bodyB, row.m_contactNormal2, row.m_angularComponentB, delta);
    // Dividing turns the impulse back into a velocity change, the measure Bullet uses for its
    // residual.
    return delta / row.m_jacDiagABInv;
}

}  // namespace

void SolverRows::Install(btSequentialImpulseConstraintSolver& solver) {
    solver.setConstraintRowSolverGeneric(&Generic);
    solver.setConstraintRowSolverLowerLimit(&LowerLimit);
}

btScalar SolverRows::Generic(btSolverBody& bodyA, btSolverBody& bodyB, const btSolverConstraint& row) {
    btScalar delta = Unclamped(bodyA, bodyB, row);
    const btScalar applied = row.m_appliedImpulse;
    const btScalar sum = applied + delta;
    // The total is clamped, not the change. With limits of ±2, 1.5 applied and a change of 1, the
    // sum of 2.5 is cut to 2 and only 0.5 is passed on.
    if (sum < row.m_lowerLimit) {
        delta = row.m_lowerLimit - applied;
        row.m_appliedImpulse = row.m_lowerLimit;
    } else if (sum > row.m_upperLimit) {
        delta = row.m_upperLimit - applied;
        row.m_appliedImpulse = row.m_upperLimit;
    } else {
        row.m_appliedImpulse = sum;
    }
    return Finish(bodyA, bodyB, row, delta);
}

btScalar SolverRows::LowerLimit(btSolverBody& bodyA, btSolverBody& bodyB, const btSolverConstraint& row) {
    btScalar delta = Unclamped(bodyA, bodyB, row);
    const btScalar applied = row.m_appliedImpulse;
    const btScalar sum = applied + delta;
    // A later pass may take back earlier impulse, but only down to the limit: with 3 applied, a
    // change of -5 and a limit of 0, the change becomes -3.
    if (sum < row.m_lowerLimit) {
        delta = row.m_lowerLimit - applied;
        row.m_appliedImpulse = row.m_lowerLimit;
    } else {
        row.m_appliedImpulse = sum;
    }
    return Finish(bodyA, bodyB, row, delta);
}

}  // namespace engine
