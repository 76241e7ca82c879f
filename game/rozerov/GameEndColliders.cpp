/*
 * Calls GameFinished when a collider with the ball's tag enters, without collecting points, and
 * ignores other colliders.
 */
#include "game/rozerov/GameEndColliders.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "game/rozerov/RozerovGameManager.h"

namespace game::Rozerov {

void GameEndColliders::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().tag() == RozerovGameManager::kBallTag) RozerovGameManager::GameFinished();
}

}  // namespace game::Rozerov
