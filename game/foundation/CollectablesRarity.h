#pragma once

namespace game {

// A collectable's rarity; the drop sound of a rarity is cue 2 + rarity.
enum class CollectablesRarity : int {
    common = 0,
    rare = 1,
    legendary = 2,
};

}  // namespace game
