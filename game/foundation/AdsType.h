/*
 * Numbers the ad types from 0; the Tapsell tags need values below 3.
 */
#pragma once

namespace game {

enum class AdsType : int {
    banner = 0,
    interstetial = 1,
    rewarded = 2,
};

}  // namespace game
