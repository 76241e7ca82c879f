#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// One active collectable: its table object, its visible model (a child) and its address.
struct RuntimeCollectableData {
    engine::Ref<engine::GameObject> GameObject;
    engine::Ref<engine::GameObject> Model;
    int CollectionId = 0;
    int CollectableId = 0;

    bool operator==(const RuntimeCollectableData&) const = default;
};

}  // namespace game
