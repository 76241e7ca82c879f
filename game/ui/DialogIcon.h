#pragma once

#include "game/foundation/IconType.h"

#include <string>

namespace game {

// The picture of one header icon type of the general dialogue.
struct DialogIcon {
    IconType Type = IconType::none;
    // A sprite name.
    std::string IconSprite;
};

}  // namespace game
