#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// A lane a collect sign flies along: from one scene anchor to another.
struct MovePosition {
    engine::Ref<engine::GameObject> startPosition;
    engine::Ref<engine::GameObject> endPosition;
};

}  // namespace game
