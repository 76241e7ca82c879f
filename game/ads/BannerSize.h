#pragma once

namespace game {

// Banner sizes in the Tapsell network's numbering.
enum class BannerSize : int {
    BANNER_320x50 = 1,
    BANNER_320x100 = 2,
    BANNER_250x250 = 3,
    BANNER_300x250 = 4,
};

}  // namespace game
