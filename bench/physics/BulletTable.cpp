/*
 * Builds the table's rigid bodies in a Bullet world it is given and keeps the coins behind integer
 * handles. The constructor adds the fixed boxes and the pusher, AddCoin and RemoveCoin change the
 * pile, and Coin reads back one coin's state. Bullet holds plain pointers to bodies and shapes, so
 * they are owned here and leave the world before they are freed.
 */
#include "BulletTable.h"

#include <btBulletDynamicsCommon.h>

namespace bench {
namespace {

btVector3 ToBullet(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

}  // namespace

BulletTable::BulletTable(btDiscreteDynamicsWorld& world, const TableLayout& layout, btCollisionShape& coinShape,
                         CoinSetup setupCoin)
    : world_(world), layout_(layout), coinShape_(coinShape), setupCoin_(std::move(setupCoin)) {
    for (const TableBox& box : layout.FixedBoxes()) AddBox(box.halfExtents, box.center, false);
    pusher_ = &AddBox(layout.pusherHalfExtents, layout.PusherCenter(layout.pusherRestZ), true);
}

BulletTable::~BulletTable() {
    for (auto& coin : coins_) {
        // A removed coin leaves an empty slot until its handle is used again.
        if (coin) world_.removeRigidBody(coin.get());
    }
    for (auto& body : fixed_) world_.removeRigidBody(body.get());
}

btRigidBody& BulletTable::AddBox(const glm::vec3& halfExtents, const glm::vec3& center, bool kinematic) {
    auto& shape = *shapes_.emplace_back(std::make_unique<btBoxShape>(ToBullet(halfExtents)));
    // Zero mass makes the body static; the pusher starts that way too and gets the kinematic flag
    // below, before it joins the world.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &shape);
    info.m_startWorldTransform.setOrigin(ToBullet(center));
    info.m_friction = layout_.friction;
    auto& body = *fixed_.emplace_back(std::make_unique<btRigidBody>(info));
    if (kinematic) body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    world_.addRigidBody(&body);
    return body;
}

int BulletTable::AddCoin(const glm::vec3& position, const glm::quat& rotation) {
    btVector3 inertia(0, 0, 0);
    coinShape_.calculateLocalInertia(layout_.coinMass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(layout_.coinMass, nullptr, &coinShape_, inertia);
    info.m_startWorldTransform.setOrigin(ToBullet(position));
    info.m_startWorldTransform.setRotation(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w));
    info.m_friction = layout_.friction;
    info.m_restitution = layout_.coinRestitution;
    info.m_linearDamping = layout_.coinLinearDamping;
    info.m_angularDamping = layout_.coinAngularDamping;
    auto body = std::make_unique<btRigidBody>(info);
    // Continuous collision: a coin faster than half its thickness per step is swept.
    body->setCcdMotionThreshold(0.5f * layout_.coinHeight);
    // Smaller than the half thickness: with a coin 0.08 high the sphere's radius is 0.032 and the
    // threshold 0.04, which at 0.02 s steps means faster than 2 units per second.
    body->setCcdSweptSphereRadius(0.4f * layout_.coinHeight);
    setupCoin_(*body);
    world_.addRigidBody(body.get());
    int handle;
    // A handle is an index into coins_, so slots are refilled rather than erased: the handles of
    // the other coins stay valid.
    if (freeHandles_.empty()) {
        handle = static_cast<int>(coins_.size());
        coins_.push_back(std::move(body));
    } else {
        handle = freeHandles_.back();
        freeHandles_.pop_back();
        coins_[static_cast<std::size_t>(handle)] = std::move(body);
    }
    return handle;
}

void BulletTable::RemoveCoin(int coin) {
    // The handle must belong to a live coin: at() checks the range, not whether the slot is empty.
    auto& body = coins_.at(static_cast<std::size_t>(coin));
    world_.removeRigidBody(body.get());
    body.reset();
    freeHandles_.push_back(coin);
}

CoinState BulletTable::Coin(int coin) const {
    const btRigidBody& body = *coins_.at(static_cast<std::size_t>(coin));
    const btQuaternion q = body.getWorldTransform().getRotation();
    // glm's quaternion constructor takes w first, Bullet's takes it last.
    return {ToGlm(body.getWorldTransform().getOrigin()), ToGlm(body.getLinearVelocity()), !body.isActive(),
            glm::quat(q.w(), q.x(), q.y(), q.z())};
}

}  // namespace bench
