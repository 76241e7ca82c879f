#include "engine/physics/PileConstraintSolver.h"

#include "engine/physics/ShockPropagation.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>
#include <cassert>
#include <cstddef>

namespace engine {
namespace {

constexpr int kPatchRows = 3;  // two across the normal, one about it
// Points whose normals are this close (cosine) to the first one's lie on one face.
constexpr btScalar kOneFace = btScalar(0.999);
// A uniformly pressed disc of radius r resists twisting with mu N 2r/3.
constexpr btScalar kTwistArm = btScalar(2.0 / 3.0);

btVector3 Centre(const btPersistentManifold& manifold) {
    btVector3 sum(0, 0, 0);
    for (int p = 0; p < manifold.getNumContacts(); ++p) sum += manifold.getContactPoint(p).getPositionWorldOnA();
    return sum / static_cast<btScalar>(manifold.getNumContacts());
}

const btManifoldPoint& PointOf(const btSolverConstraint& contactRow) {
    return *static_cast<const btManifoldPoint*>(contactRow.m_originalContactPoint);
}

// A point's place in its manifold.
std::size_t IndexIn(const btPersistentManifold& manifold, const btManifoldPoint& point) {
    const std::ptrdiff_t index = &point - &manifold.getContactPoint(0);
    assert(index >= 0 && index < manifold.getNumContacts());
    return static_cast<std::size_t>(index);
}

}  // namespace

void PileConstraintSolver::convertContacts(btPersistentManifold** manifolds, int count,
                                           const btContactSolverInfo& info) {
    bounds_.clear();
    patches_.clear();
    Order(manifolds, count);
    for (const auto& [height, manifold] : ordered_) Convert(*manifold, info);
}

void PileConstraintSolver::Order(btPersistentManifold** manifolds, int count) {
    ordered_.clear();
    for (int m = 0; m < count; ++m) {
        btPersistentManifold* manifold = manifolds[m];
        if (manifold->getNumContacts() == 0) continue;
        const btManifoldPoint& point = manifold->getContactPoint(0);
        ordered_.emplace_back((point.getPositionWorldOnA() + point.getPositionWorldOnB()).dot(up_), manifold);
    }
    std::sort(ordered_.begin(), ordered_.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
}

void PileConstraintSolver::Convert(btPersistentManifold& manifold, const btContactSolverInfo& info) {
    const int firstContactRow = m_tmpSolverContactConstraintPool.size();
    const int firstFrictionRow = m_tmpSolverContactFrictionConstraintPool.size();
    const int points = manifold.getNumContacts();
    const bool faceOn = IsFaceOn(manifold);
    btScalar supports[MANIFOLD_CACHE_SIZE] = {};
    for (int p = 0; p < points; ++p) supports[p] = ShockPropagation::KeptSupport(manifold.getContactPoint(p));
    // A patch's points keep its impulse in shares (KeepImpulses), which Bullet would take
    // for the impulses of rows of their own and start each point's friction from.
    btScalar shares[MANIFOLD_CACHE_SIZE] = {};
    if (faceOn) {
        for (int p = 0; p < points; ++p) std::swap(shares[p], manifold.getContactPoint(p).m_appliedImpulseLateral1);
    }
    convertContact(&manifold, info);
    for (int f = firstFrictionRow; f < m_tmpSolverContactFrictionConstraintPool.size(); ++f) {
        const btSolverConstraint& contact =
            m_tmpSolverContactConstraintPool[m_tmpSolverContactFrictionConstraintPool[f].m_frictionIndex];
        bounds_.push_back({1, supports[IndexIn(manifold, PointOf(contact))]});
    }
    if (faceOn) {
        for (int p = 0; p < points; ++p) manifold.getContactPoint(p).m_appliedImpulseLateral1 = shares[p];
        // A row for every point, or the patch is not whole.
        if (m_tmpSolverContactConstraintPool.size() - firstContactRow == points) {
            MakePatch(manifold, firstContactRow, info);
        }
    }
    assert(bounds_.size() == static_cast<std::size_t>(m_tmpSolverContactFrictionConstraintPool.size()));
}

bool PileConstraintSolver::IsFaceOn(const btPersistentManifold& manifold) const {
    if (!patchFriction_ || manifold.getNumContacts() < kPatchRows) return false;
    if (manifold.getBody0()->isStaticOrKinematicObject() || manifold.getBody1()->isStaticOrKinematicObject()) {
        return false;
    }
    const btVector3& normal = manifold.getContactPoint(0).m_normalWorldOnB;
    for (int p = 1; p < manifold.getNumContacts(); ++p) {
        if (manifold.getContactPoint(p).m_normalWorldOnB.dot(normal) < kOneFace) return false;
    }
    return true;
}

void PileConstraintSolver::MakePatch(btPersistentManifold& manifold, int firstContactRow,
                                     const btContactSolverInfo& info) {
    const int points = manifold.getNumContacts();
    // Bullet made one contact row and one friction row a point, in the points' order.
    const int firstFrictionRow = m_tmpSolverContactFrictionConstraintPool.size() - points;
    assert(m_tmpSolverContactConstraintPool[firstContactRow].m_frictionIndex == firstFrictionRow);
    Patch& patch = patches_.emplace_back();
    patch.manifold = &manifold;
    patch.firstFrictionRow = firstFrictionRow;
    patch.centre = Centre(manifold);
    btManifoldPoint& first = manifold.getContactPoint(0);
    patch.normal = first.m_normalWorldOnB;
    btPlaneSpace1(patch.normal, patch.across1, patch.across2);
    btScalar arm = 0;
    btScalar support = 0;
    btVector3 onB(0, 0, 0);
    for (int p = 0; p < points; ++p) {
        arm += (manifold.getContactPoint(p).getPositionWorldOnA() - patch.centre).length();
        onB += manifold.getContactPoint(p).getPositionWorldOnB();
        support += bounds_[static_cast<std::size_t>(firstFrictionRow + p)].support;
    }
    arm *= kTwistArm / static_cast<btScalar>(points);
    onB /= static_cast<btScalar>(points);

    auto* object0 = const_cast<btCollisionObject*>(manifold.getBody0());
    auto* object1 = const_cast<btCollisionObject*>(manifold.getBody1());
    const btVector3 relative0 = patch.centre - object0->getWorldTransform().getOrigin();
    const btVector3 relative1 = onB - object1->getWorldTransform().getOrigin();
    const btSolverConstraint& contact = m_tmpSolverContactConstraintPool[firstContactRow];
    const int bodyA = contact.m_solverBodyIdA;
    const int bodyB = contact.m_solverBodyIdB;
    btSolverConstraint* rows = &m_tmpSolverContactFrictionConstraintPool[firstFrictionRow];
    setupFrictionConstraint(rows[0], patch.across1, bodyA, bodyB, first, relative0, relative1, object0, object1,
                            info.m_sor, info);
    setupFrictionConstraint(rows[1], patch.across2, bodyA, bodyB, first, relative0, relative1, object0, object1,
                            info.m_sor, info);
    setupTorsionalFrictionConstraint(rows[2], patch.normal, bodyA, bodyB, first, first.m_combinedFriction * arm,
                                     relative0, relative1, object0, object1, info.m_sor);
    m_tmpSolverContactFrictionConstraintPool.resizeNoInitialize(firstFrictionRow + kPatchRows);
    bounds_.resize(static_cast<std::size_t>(firstFrictionRow + kPatchRows));
    for (int r = 0; r < kPatchRows; ++r) {
        rows[r].m_frictionIndex = firstContactRow;
        bounds_[static_cast<std::size_t>(firstFrictionRow + r)] = {points, support};
    }
    // Bullet writes each point's friction impulse back from the row its contact names;
    // KeepImpulses puts the point's share there after it.
    for (int p = 0; p < points; ++p) m_tmpSolverContactConstraintPool[firstContactRow + p].m_frictionIndex = firstFrictionRow;
    if (info.m_solverMode & SOLVER_USE_WARMSTARTING) StartFrom(patch, info);
}

void PileConstraintSolver::StartFrom(const Patch& patch, const btContactSolverInfo& info) {
    // The shares sum to the last step's impulse across the normal, and their moments about
    // the centre to its twist (KeepImpulses).
    btScalar started[kPatchRows] = {0, 0, 0};
    const btPersistentManifold& manifold = *patch.manifold;
    for (int p = 0; p < manifold.getNumContacts(); ++p) {
        const btManifoldPoint& point = manifold.getContactPoint(p);
        const btVector3 share = patch.across1 * point.m_appliedImpulseLateral1 + patch.across2 * point.m_appliedImpulseLateral2;
        started[0] += point.m_appliedImpulseLateral1;
        started[1] += point.m_appliedImpulseLateral2;
        started[2] -= (point.getPositionWorldOnA() - patch.centre).cross(share).dot(patch.normal);
    }
    for (int r = 0; r < kPatchRows; ++r) {
        btSolverConstraint& row = m_tmpSolverContactFrictionConstraintPool[patch.firstFrictionRow + r];
        row.m_appliedImpulse = started[r] * info.m_warmstartingFactor;
        WarmStart(row);
    }
}

void PileConstraintSolver::WarmStart(const btSolverConstraint& row) {
    // As the solver applies a row's impulse to its two bodies.
    btSolverBody& bodyA = m_tmpSolverBodyPool[row.m_solverBodyIdA];
    btSolverBody& bodyB = m_tmpSolverBodyPool[row.m_solverBodyIdB];
    const btScalar impulse = row.m_appliedImpulse;
    bodyA.internalApplyImpulse(row.m_contactNormal1 * bodyA.internalGetInvMass(), row.m_angularComponentA, impulse);
    bodyB.internalApplyImpulse(row.m_contactNormal2 * bodyB.internalGetInvMass(), row.m_angularComponentB, impulse);
}

btScalar PileConstraintSolver::NormalImpulse(int frictionRow) const {
    const btSolverConstraint& row = m_tmpSolverContactFrictionConstraintPool[frictionRow];
    const Bound& bound = bounds_[static_cast<std::size_t>(frictionRow)];
    btScalar total = 0;
    for (int c = row.m_frictionIndex; c < row.m_frictionIndex + bound.contacts; ++c) {
        total += m_tmpSolverContactConstraintPool[c].m_appliedImpulse;
    }
    // A contact the solver leaves without pressure this pass takes no friction.
    return total > 0 ? total + bound.support : total;
}

btScalar PileConstraintSolver::solveSingleIteration(int iteration, btCollisionObject** /*bodies*/, int /*bodyCount*/,
                                                    btPersistentManifold** /*manifolds*/, int /*manifoldCount*/,
                                                    btTypedConstraint** /*constraints*/, int constraintCount,
                                                    const btContactSolverInfo& info, btIDebugDraw* /*debugDrawer*/) {
    assert(constraintCount == 0 && m_tmpSolverNonContactConstraintPool.size() == 0);
    (void)constraintCount;
    if (iteration >= info.m_numIterations) return 0;
    btScalar residual2 = 0;
    const auto solve = [this, &residual2](const btSolverConstraint& row, bool lowerLimit) {
        btSolverBody& bodyA = m_tmpSolverBodyPool[row.m_solverBodyIdA];
        btSolverBody& bodyB = m_tmpSolverBodyPool[row.m_solverBodyIdB];
        const btScalar residual = lowerLimit ? resolveSingleConstraintRowLowerLimit(bodyA, bodyB, row)
                                             : resolveSingleConstraintRowGeneric(bodyA, bodyB, row);
        residual2 = std::max(residual2, residual * residual);
    };
    // All contacts first, then the friction they bound, as Bullet orders them.
    for (int j = 0; j < m_tmpSolverContactConstraintPool.size(); ++j) {
        solve(m_tmpSolverContactConstraintPool[m_orderTmpConstraintPool[j]], true);
    }
    for (int j = 0; j < m_tmpSolverContactFrictionConstraintPool.size(); ++j) {
        const int index = m_orderFrictionConstraintPool[j];
        btSolverConstraint& row = m_tmpSolverContactFrictionConstraintPool[index];
        const btScalar normal = NormalImpulse(index);
        if (normal <= 0) continue;
        row.m_lowerLimit = -row.m_friction * normal;
        row.m_upperLimit = row.m_friction * normal;
        solve(row, false);
    }
    // Rolling friction as Bullet bounds it: by its point's impulse, at most its coefficient.
    for (int j = 0; j < m_tmpSolverContactRollingFrictionConstraintPool.size(); ++j) {
        btSolverConstraint& row = m_tmpSolverContactRollingFrictionConstraintPool[j];
        const btScalar normal = m_tmpSolverContactConstraintPool[row.m_frictionIndex].m_appliedImpulse;
        if (normal <= 0) continue;
        const btScalar limit = std::min(row.m_friction * normal, row.m_friction);
        row.m_lowerLimit = -limit;
        row.m_upperLimit = limit;
        solve(row, false);
    }
    return residual2;
}

btScalar PileConstraintSolver::solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int bodyCount,
                                                             const btContactSolverInfo& info) {
    for (Patch& patch : patches_) {
        for (int r = 0; r < kPatchRows; ++r) {
            patch.impulses[r] = m_tmpSolverContactFrictionConstraintPool[patch.firstFrictionRow + r].m_appliedImpulse;
        }
    }
    const btScalar result = btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyFinish(bodies, bodyCount, info);
    for (const Patch& patch : patches_) KeepImpulses(patch);
    patches_.clear();
    // Read: the stack pass keeps this step's support after this.
    for (const auto& [height, manifold] : ordered_) {
        for (int p = 0; p < manifold->getNumContacts(); ++p) ShockPropagation::ForgetSupport(manifold->getContactPoint(p));
    }
    return result;
}

void PileConstraintSolver::KeepImpulses(const Patch& patch) {
    // Each point keeps an equal share of the impulse across the normal plus its part of the
    // twist, f = F / n - twist (normal x r) / sum r^2 with r from the centre: the shares sum
    // to F and their moments to the twist, for whichever points the next step still finds.
    btPersistentManifold& manifold = *patch.manifold;
    const int points = manifold.getNumContacts();
    btScalar spread = 0;
    for (int p = 0; p < points; ++p) {
        const btVector3 arm = manifold.getContactPoint(p).getPositionWorldOnA() - patch.centre;
        spread += (arm - patch.normal * arm.dot(patch.normal)).length2();
    }
    const btVector3 across =
        (patch.across1 * patch.impulses[0] + patch.across2 * patch.impulses[1]) / static_cast<btScalar>(points);
    for (int p = 0; p < points; ++p) {
        btManifoldPoint& point = manifold.getContactPoint(p);
        btVector3 share = across;
        if (spread > SIMD_EPSILON) {
            share -= patch.normal.cross(point.getPositionWorldOnA() - patch.centre) * (patch.impulses[2] / spread);
        }
        point.m_appliedImpulseLateral1 = share.dot(patch.across1);
        point.m_appliedImpulseLateral2 = share.dot(patch.across2);
    }
}

}  // namespace engine
