/*
 * Finds a cue by searching a table of names, where the position of the match is the cue's number.
 */
#include "game/table/SoundEffectTypeName.h"

#include <algorithm>
#include <array>

namespace game {

// A new cue needs its name at the position of its number. Too many names do not compile, but too
// few do, leaving empty entries at the end.
std::optional<SoundEffectType> SoundEffectTypeFromName(std::string_view name) {
    // In the order of the cues' numbers.
    static constexpr std::array<std::string_view, kSoundEffectTypeCount> kNames{
        "LogoType", "DropCoin", "DropCollectableCommon", "DropCollectableRare", "DropCollectableLegendary",
        "DropSpecialCoin", "CollectCoin", "DoubleCoin", "CollectCollectable", "LoseCollectable", "ClickCommonButton",
        "Powerup_Tower", "Powerup_WallsApearing", "Powerup_WallsDesapearing", "Powerup_Shake", "Powerup_Token",
        "Powerup_GiantCoin", "Powerup_PusherAttack", "Powerup_refreshingPowerupShop", "Popup_CloseBtn",
        "Popup_ClaimReward", "Popup_Levelup", "Popup_RewardPopup", "PanelOpening", "CoinCollect", "AdsOffer",
        "Popup_CollectableCollect", "Rozerov_HitObstacles", "Rozerov_CollectCoins", "Rozerov_BallRelease",
        "Rozerov_BallHitTarget", "Chest_RewardOpen", "Chest_RewardCounting_Short", "Chest_RewardCounting_Long",
        "Holes_FireBurst",
    };
    const auto found = std::find(kNames.begin(), kNames.end(), name);
    if (found == kNames.end()) return std::nullopt;
    // "DropCoin" is the second entry, so the distance is 1 and the result is cue 1. The match is
    // exact: "dropcoin" gives none.
    return static_cast<SoundEffectType>(found - kNames.begin());
}

}  // namespace game
