#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/foundation/ObjectType.h"

namespace game {

// One active table object (a collectable never is one) and its kind.
struct RuntimeDroppableData {
    engine::Ref<engine::GameObject> GameObject;
    ObjectType Type = ObjectType::SilverCoin;

    bool operator==(const RuntimeDroppableData&) const = default;
};

}  // namespace game
