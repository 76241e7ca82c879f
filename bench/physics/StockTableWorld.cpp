/*
 * Runs the same table in a plain Bullet world, as a reference for the other worlds. BulletTable
 * supplies the bodies with no extra coin setup, and MovePusher and Step share two flags that tell
 * when the plate has just stopped. MovePusher is to be called before the Step it belongs to; a
 * Step without it means the plate rests.
 */
#include "StockTableWorld.h"

#include <btBulletDynamicsCommon.h>

namespace bench {

StockTableWorld::StockTableWorld(const TableLayout& layout)
    : layout_(layout),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()) {
    // Multi-point manifolds for convex pairs: three perturbed extra GJK runs per pair.
    configuration_->setConvexConvexMultipointIterations(3, 3);
    configuration_->setPlaneConvexMultipointIterations(3, 3);
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get());
    world_->setGravity(btVector3(0, -9.81f, 0));
    // A Bullet global, so it holds for the other Bullet worlds in the process as well.
    gDeactivationTime = 0.5f;
    coinShape_ = std::make_unique<btCylinderShape>(
        btVector3(layout.coinRadius, 0.5f * layout.coinHeight, layout.coinRadius));
    // The default margin (0.04) is the whole half-height of a coin and leaves GJK a flat
    // disc; a small one keeps the cylinder a cylinder.
    coinShape_->setMargin(0.01f);
    table_ = std::make_unique<BulletTable>(*world_, layout, *coinShape_, [](btRigidBody&) {});
}

// The table takes its bodies out of the world, so it has to go while the world still exists.
StockTableWorld::~StockTableWorld() { table_.reset(); }

int StockTableWorld::DropCoin(const glm::vec3& position, const glm::quat& rotation) {
    return table_->AddCoin(position, rotation);
}

void StockTableWorld::RemoveCoin(int coin) { table_->RemoveCoin(coin); }

CoinState StockTableWorld::Coin(int coin) const { return table_->Coin(coin); }

void StockTableWorld::MovePusher(float z) {
    const glm::vec3 center = layout_.PusherCenter(z);
    btTransform pose = btTransform::getIdentity();
    pose.setOrigin(btVector3(center.x, center.y, center.z));
    btRigidBody& pusher = table_->pusher();
    pusher.setWorldTransform(pose);
    pusher.activate(true);
    pusherMoved_ = true;
}

void StockTableWorld::Step() {
    btRigidBody& pusher = table_->pusher();
    // First step of a rest. Bullet derives a kinematic body's velocity from its change of pose,
    // and only while it is awake, so the old velocity is cleared by hand before the plate is put
    // to sleep; otherwise the contacts would go on dragging coins along.
    if (pusherMovedLastStep_ && !pusherMoved_) {
        pusher.setLinearVelocity(btVector3(0, 0, 0));
        pusher.setInterpolationLinearVelocity(btVector3(0, 0, 0));
        pusher.setInterpolationWorldTransform(pusher.getWorldTransform());
        pusher.setActivationState(ISLAND_SLEEPING);
    }
    // With no substeps allowed Bullet takes one step of exactly the given length.
    world_->stepSimulation(layout_.fixedStep, 0);
    pusherMovedLastStep_ = pusherMoved_;
    pusherMoved_ = false;
}

}  // namespace bench
