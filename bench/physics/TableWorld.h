#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>

namespace bench {

struct CoinState {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    bool sleeping = false;
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// One simulated table that the scenario drives: the same layout (TableLayout), the same
// drops and the same pusher motion for every world, so their step times compare.
class TableWorld {
public:
    virtual ~TableWorld() = default;

    virtual std::string Name() const = 0;
    // A new coin at rest at `position`; returns its handle.
    virtual int DropCoin(const glm::vec3& position, const glm::quat& rotation) = 0;
    virtual void RemoveCoin(int coin) = 0;
    virtual CoinState Coin(int coin) const = 0;
    // The pusher plate's centre z for the coming step. Not called while the plate rests.
    virtual void MovePusher(float z) = 0;
    // One fixed step. The scenario times this call only.
    virtual void Step() = 0;
};

}  // namespace bench
