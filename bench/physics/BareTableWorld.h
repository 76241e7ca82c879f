#pragma once

#include "BulletTable.h"
#include "TableWorld.h"

#include "engine/physics/BulletWorld.h"

#include <memory>
#include <string>

class btCylinderShape;

namespace bench {

// World (b): a bare Bullet world with the engine's shapes, disc contacts and tuned settings,
// no components: what the physics costs without the game around it.
class BareTableWorld final : public TableWorld {
public:
    explicit BareTableWorld(const TableLayout& layout, const engine::PhysicsSettings& settings = {},
                            std::string name = "(b) bare Bullet, our contacts");
    ~BareTableWorld() override;

    std::string Name() const override { return name_; }
    int DropCoin(const glm::vec3& position, const glm::quat& rotation) override;
    void RemoveCoin(int coin) override;
    CoinState Coin(int coin) const override;
    void MovePusher(float z) override;
    void Step() override;

private:
    const TableLayout& layout_;
    std::string name_;
    engine::BulletWorld world_;
    std::unique_ptr<btCylinderShape> coinShape_;
    BulletTable table_;
};

}  // namespace bench
