#pragma once

#include "engine/physics/DiscContacts.h"

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

class btCollisionDispatcher;
class btPersistentManifold;

namespace engine {

// Bullet's collision algorithm for cylinders (coins) against cylinders, boxes and planes,
// registered with the dispatcher in place of the generic convex path (GJK, EPA and the
// perturbed extra points of a multi-point manifold). The contacts come from DiscContacts.
class DiscCollisionAlgorithm final : public btActivatingCollisionAlgorithm {
public:
    struct CreateFunc final : public btCollisionAlgorithmCreateFunc {
        // Whether points ahead of touching may reach beyond the manifold's margin, as far as
        // the two bodies close by their relative motion (else by their travel, capped).
        bool reachBeyondMargin = true;

        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

    DiscCollisionAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                           const btCollisionObjectWrapper* body1, bool reachBeyondMargin);
    DiscCollisionAlgorithm(const DiscCollisionAlgorithm&) = delete;
    DiscCollisionAlgorithm& operator=(const DiscCollisionAlgorithm&) = delete;
    ~DiscCollisionAlgorithm() override;

    // Makes `dispatcher` use this algorithm for every cylinder pair it can handle.
    // `createFunc` must outlive the dispatcher.
    static void Register(btCollisionDispatcher& dispatcher, CreateFunc& createFunc);

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1,
                                   const btDispatcherInfo& dispatchInfo, btManifoldResult* result) override;
    void getAllContactManifolds(btManifoldArray& manifolds) override;

private:
    btPersistentManifold* manifold_ = nullptr;
    bool ownManifold_ = false;
    // The margin the manifold keeps points for (units), set when it was made.
    btScalar margin_ = 0;
    bool reachBeyondMargin_;
    DiscContacts::Hint hint_;
};

}  // namespace engine
