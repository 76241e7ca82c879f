/*
 * Forwards a score to the game services, and drops it when none is registered.
 */
#include "game/progression/Leaderboard.h"

#include "engine/core/Services.h"
#include "services/gameservices/IGameServices.h"

namespace game {

void Leaderboard::SubmitScore(int score) {
    if (auto games = engine::Services::Get<services::IGameServices>()) games->SubmitScore(kName, score, {});
}

}  // namespace game
