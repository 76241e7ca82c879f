#pragma once

#include "engine/core/Action.h"

namespace game {

// The prize inventory as the rewards see it.
class ICollectableInventory {
public:
    virtual ~ICollectableInventory() = default;
    // Chooses a prize to give; `onCompelete` gets its collection and its index in it.
    virtual void GetCollectable(engine::Action<int, int> onCompelete) = 0;
};

}  // namespace game
