#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace bench {

// Rides on a table object the benchmark dropped, to tell when the game took it off the
// table (won, lost or returned to its pool) even if the pool hands the same object out
// again before the benchmark looks.
class CoinWatch final : public engine::ComponentOf<CoinWatch> {
public:
    void OnDisable() override;

    int Leaves() const { return leaves_; }
    // Where the object was when it last left.
    const glm::vec3& LeftAt() const { return leftAt_; }

private:
    int leaves_ = 0;
    glm::vec3 leftAt_{0.0f};
};

}  // namespace bench
