#pragma once

#include <string>

namespace engine {
template <class R>
class RecordFields;
}  // namespace engine

namespace game {

// One minigame the full jackpot may open: drawn by its weight, played in its own scene,
// loaded over the table.
struct MiniGame {
    std::string Name;
    // The draw's weight; 0 never plays.
    int ShowChance = 1;
    // The build index of the minigame's scene.
    int SceneIndex = 0;
};

// Its data fields, "Name", "ShowChance" and "SceneIndex" (defined with the table components).
void Describe(engine::RecordFields<MiniGame>& fields);

}  // namespace game
