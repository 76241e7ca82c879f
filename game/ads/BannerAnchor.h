#pragma once

namespace game {

// Where a banner sits on the screen, in the Tapsell network's numbering.
enum class BannerAnchor : int {
    TOP = 1,
    BOTTOM = 2,
    LEFT = 3,
    RIGHT = 4,
    CENTER = 5,
};

}  // namespace game
