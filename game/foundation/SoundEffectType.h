/*
 * Gives every sound cue a fixed integer, running from 0 to 34 without a gap, and states the number
 * of cues as a separate constant.
 */
#pragma once

namespace game {

// The sound cues; the number is the cue's key, so the order never changes.
enum class SoundEffectType : int {
    LogoType = 0,
    DropCoin = 1,
    DropCollectableCommon = 2,
    DropCollectableRare = 3,
    DropCollectableLegendary = 4,
    DropSpecialCoin = 5,
    CollectCoin = 6,
    DoubleCoin = 7,
    CollectCollectable = 8,
    LoseCollectable = 9,
    ClickCommonButton = 10,
    Powerup_Tower = 11,
    Powerup_WallsApearing = 12,
    Powerup_WallsDesapearing = 13,
    Powerup_Shake = 14,
    Powerup_Token = 15,
    Powerup_GiantCoin = 16,
    Powerup_PusherAttack = 17,
    Powerup_refreshingPowerupShop = 18,
    Popup_CloseBtn = 19,
    Popup_ClaimReward = 20,
    Popup_Levelup = 21,
    Popup_RewardPopup = 22,
    PanelOpening = 23,
    CoinCollect = 24,
    AdsOffer = 25,
    Popup_CollectableCollect = 26,
    Rozerov_HitObstacles = 27,
    Rozerov_CollectCoins = 28,
    Rozerov_BallRelease = 29,
    Rozerov_BallHitTarget = 30,
    Chest_RewardOpen = 31,
    Chest_RewardCounting_Short = 32,
    Chest_RewardCounting_Long = 33,
    Holes_FireBurst = 34,
};

// One past the last cue: Holes_FireBurst is 34, so the count is 35. Nothing ties it to the
// enumeration, so a cue appended as 35 needs this raised to 36.
inline constexpr int kSoundEffectTypeCount = 35;

}  // namespace game
