#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/foundation/ObjectType.h"

namespace game {

// One configured pool: the kind, the template its objects are copied from, and how many
// are made up front.
struct Pool {
    ObjectType Tag = ObjectType::SilverCoin;
    engine::Ref<engine::GameObject> Prefab;
    int Size = 0;
};

}  // namespace game
