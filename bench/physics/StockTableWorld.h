#pragma once

#include "BulletTable.h"
#include "TableWorld.h"

#include <memory>

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCylinderShape;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;

namespace bench {

// World (c), the reference: stock Bullet set up the way that keeps a coin pile stable
// without our contacts: cylinder shapes through the generic convex path with perturbed
// multi-point manifolds, continuous collision, a little damping, 0.5 s to fall asleep and a
// pusher that is awake only while it moves.
class StockTableWorld final : public TableWorld {
public:
    explicit StockTableWorld(const TableLayout& layout);
    ~StockTableWorld() override;

    std::string Name() const override { return "(c) stock Bullet, stable setup"; }
    int DropCoin(const glm::vec3& position, const glm::quat& rotation) override;
    void RemoveCoin(int coin) override;
    CoinState Coin(int coin) const override;
    void MovePusher(float z) override;
    void Step() override;

private:
    const TableLayout& layout_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btCylinderShape> coinShape_;
    std::unique_ptr<BulletTable> table_;
    bool pusherMoved_ = false;
    bool pusherMovedLastStep_ = false;
};

}  // namespace bench
