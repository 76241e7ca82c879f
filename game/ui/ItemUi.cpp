/*
 * Points a card's picture and label at its own copy after cloning, and fills them from a sprite
 * name and a count.
 */
#include "game/ui/ItemUi.h"

#include "engine/core/CloneMap.h"
#include "engine/ui/Image.h"
#include "engine/ui/RtlText.h"

namespace game {

void ItemUi::RemapReferences(const engine::CloneMap& map) {
    Icon = map.Remap(Icon);
    Value = map.Remap(Value);
}

void ItemUi::Initialize(const std::string& sprite, int count) {
    // An unassigned picture or label is skipped on its own.
    if (engine::Image* icon = Icon.Get(); icon && !sprite.empty()) icon->SetSprite(sprite);
    if (engine::RtlText* value = Value.Get()) value->SetText(std::to_string(count));
}

}  // namespace game
