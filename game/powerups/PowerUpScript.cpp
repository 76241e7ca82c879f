#include "game/powerups/PowerUpScript.h"

namespace game {

// An effect without a body of its own ends at once.
void PowerUpScript::Play(engine::Action<> onCompelete) { onCompelete(); }

}  // namespace game
