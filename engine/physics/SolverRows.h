#pragma once

#include <LinearMath/btScalar.h>

class btSequentialImpulseConstraintSolver;
struct btSolverBody;
struct btSolverConstraint;

namespace engine {

// The solver's row functions, one pass of Gauss-Seidel over one constraint row, written for
// a build without SIMD. Debian builds Bullet without SSE, and its portable row functions go
// through four-wide vector types it cannot vectorise; these are the same arithmetic on plain
// floats, skipping the fixed body's half.
class SolverRows {
public:
    // Makes `solver` use these for its contact and friction rows.
    static void Install(btSequentialImpulseConstraintSolver& solver);

    // A row bounded both ways (friction). Returns the row's change, scaled as Bullet's.
    static btScalar Generic(btSolverBody& bodyA, btSolverBody& bodyB, const btSolverConstraint& row);
    // A row bounded below only (a contact pushing apart).
    static btScalar LowerLimit(btSolverBody& bodyA, btSolverBody& bodyB, const btSolverConstraint& row);
};

}  // namespace engine
