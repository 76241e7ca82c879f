#pragma once

#include "TableLayout.h"
#include "TableWorld.h"

#include <functional>
#include <memory>
#include <vector>

class btCollisionShape;
class btDiscreteDynamicsWorld;
class btRigidBody;

namespace bench {

// The table's bodies in a bare Bullet world: the static box table, walls and back wall, the
// kinematic pusher plate and the coins. Removes them from the world when it goes.
class BulletTable {
public:
    using CoinSetup = std::function<void(btRigidBody&)>;

    // `coinShape` is shared by every coin and must outlive the table; `setupCoin` finishes
    // each new coin the way its world wants before it joins.
    BulletTable(btDiscreteDynamicsWorld& world, const TableLayout& layout, btCollisionShape& coinShape,
                CoinSetup setupCoin);
    BulletTable(const BulletTable&) = delete;
    BulletTable& operator=(const BulletTable&) = delete;
    ~BulletTable();

    int AddCoin(const glm::vec3& position, const glm::quat& rotation);
    void RemoveCoin(int coin);
    CoinState Coin(int coin) const;
    btRigidBody& pusher() { return *pusher_; }

private:
    btRigidBody& AddBox(const glm::vec3& halfExtents, const glm::vec3& center, bool kinematic);

    btDiscreteDynamicsWorld& world_;
    const TableLayout& layout_;
    btCollisionShape& coinShape_;
    CoinSetup setupCoin_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> fixed_;
    btRigidBody* pusher_ = nullptr;
    std::vector<std::unique_ptr<btRigidBody>> coins_;
    std::vector<int> freeHandles_;
};

}  // namespace bench
