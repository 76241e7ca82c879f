#pragma once

namespace game {

// The store edition a build is made for.
enum class TargetPlatform : int {
    CafeBazaar = 1,
    GooglePlay = 2,
};

}  // namespace game
