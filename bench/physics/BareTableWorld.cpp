/*
 * Runs the bench table in a Bullet world built by the engine's own physics code. BulletTable makes
 * and owns the bodies, BulletWorld steps them, and the methods here pass handles, poses and calls
 * between the two. The layout is kept by reference, so it must outlive the world.
 */
#include "BareTableWorld.h"

#include <btBulletDynamicsCommon.h>

#include <utility>

namespace bench {

namespace {

std::unique_ptr<btCylinderShape> MakeCoinShape(const TableLayout& layout) {
    auto shape = std::make_unique<btCylinderShape>(
        btVector3(layout.coinRadius, 0.5f * layout.coinHeight, layout.coinRadius));
    // The disc contacts use the exact shape; the margin only rounds what ray and sweep tests see.
    shape->setMargin(0.005f);
    return shape;
}

}  // namespace

// Members initialise in declaration order: the table needs the world and the coin shape, and being
// last it goes first, while both still exist.
BareTableWorld::BareTableWorld(const TableLayout& layout, const engine::PhysicsSettings& settings, std::string name)
    : layout_(layout),
      name_(std::move(name)),
      world_(settings),
      coinShape_(MakeCoinShape(layout)),
      table_(world_.world(), layout, *coinShape_, [this](btRigidBody& coin) { world_.SetupBody(coin); }) {}

BareTableWorld::~BareTableWorld() = default;

int BareTableWorld::DropCoin(const glm::vec3& position, const glm::quat& rotation) {
    return table_.AddCoin(position, rotation);
}

void BareTableWorld::RemoveCoin(int coin) { table_.RemoveCoin(coin); }

CoinState BareTableWorld::Coin(int coin) const { return table_.Coin(coin); }

void BareTableWorld::MovePusher(float z) {
    const glm::vec3 center = layout_.PusherCenter(z);
    btTransform pose = btTransform::getIdentity();
    pose.setOrigin(btVector3(center.x, center.y, center.z));
    world_.MoveKinematic(table_.pusher(), pose);
}

void BareTableWorld::Step() { world_.Step(layout_.fixedStep); }

}  // namespace bench
