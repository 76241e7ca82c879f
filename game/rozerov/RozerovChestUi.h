#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/foundation/PropertiesReward.h"

#include <string>
#include <vector>

namespace engine {
class Image;
}

namespace game {
class ItemUi;
}

namespace game::Rozerov {

// One chest card of the end popup: the chest's picture, its stars (its tier + 1) and what
// it holds.
class RozerovChestUi final : public engine::ComponentOf<RozerovChestUi> {
public:
    engine::Ref<engine::Image> _iconHolder;
    std::vector<engine::Ref<ItemUi>> _items;
    std::vector<engine::Ref<engine::Image>> _stars;
    // Sprites by PropertiesRewardType.
    std::vector<std::string> _typeSprites;

    void RemapReferences(const engine::CloneMap& map) override;

    // `icon` (a sprite name) replaces the card's picture unless empty; rewards beyond the
    // card's cells are not shown.
    void Initialize(const std::vector<PropertiesReward>& items, int stars, bool unlocked, const std::string& icon);
};

}  // namespace game::Rozerov
