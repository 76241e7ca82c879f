/*
 * Fills one chest card with its stars, picture and reward cells, clearing what an earlier chest
 * left there, so a card can be filled again for another tier.
 */
#include "game/rozerov/RozerovChestUi.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/ui/ItemUi.h"

namespace game::Rozerov {

void RozerovChestUi::RemapReferences(const engine::CloneMap& map) {
    _iconHolder = map.Remap(_iconHolder);
    for (auto& item : _items) item = map.Remap(item);
    for (auto& star : _stars) star = map.Remap(star);
}

void RozerovChestUi::Initialize(const std::vector<PropertiesReward>& items, int stars, bool, const std::string& icon) {
    // With stars = 2, the images at 0 and 1 are on and the rest off; a count above the list's size
    // lights them all.
    for (std::size_t i = 0; i < _stars.size(); ++i) {
        if (engine::Image* star = _stars[i].Get()) star->gameObject().SetActive(static_cast<int>(i) < stars);
    }
    if (engine::Image* holder = _iconHolder.Get(); holder && !icon.empty()) holder->SetSprite(icon);
    // All cells go off first, so a chest with fewer rewards shows none of the previous one's.
    for (const auto& item : _items) {
        if (item) item->gameObject().SetActive(false);
    }
    for (std::size_t j = 0; j < items.size() && j < _items.size(); ++j) {
        ItemUi* cell = _items[j].Get();
        if (!cell) continue;
        const auto type = static_cast<std::size_t>(items[j].Type);
        cell->gameObject().SetActive(true);
        cell->Initialize(type < _typeSprites.size() ? _typeSprites[type] : std::string(), items[j].Amount);
    }
}

}  // namespace game::Rozerov
