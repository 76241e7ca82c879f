/*
 * Tells the component registry which fields of the Rozerov components can be set from data and
 * within which limits. RegisterRozerovComponents is the way in: it registers the board's
 * components, then the end popup and its chest cards. Limits on a Field bound one value by itself;
 * where two values depend on each other, a Validate function compares them and puts them in order.
 * The name strings are what the registry knows the types and fields by, so renaming a member
 * leaves its data valid only while the string is kept.
 */
#include "game/rozerov/RozerovComponents.h"

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RtlText.h"
#include "game/rozerov/DovuvadChest.h"
#include "game/rozerov/GameEndColliders.h"
#include "game/rozerov/Handle.h"
#include "game/rozerov/Obstacle.h"
#include "game/rozerov/ObstacleManager.h"
#include "game/rozerov/Price.h"
#include "game/rozerov/RevirodCamera.h"
#include "game/rozerov/RevirodEndGamePopup.h"
#include "game/rozerov/RozerovChestUi.h"
#include "game/rozerov/RozerovDump.h"
#include "game/rozerov/RozerovGameManager.h"
#include "game/ui/ItemUi.h"
#include "game/ui/PopUpFields.h"

#include <utility>

namespace game::Rozerov {

// The prize table's entries (found by the loader through ADL).
void Describe(engine::RecordFields<RozerovGameManager::PriceProperties>& fields) {
    using Entry = RozerovGameManager::PriceProperties;
    // Chance and value may be 0 but not negative; Type has no limit set here.
    fields.Field("SelectChance", &Entry::SelectChance, engine::AtLeast(0))
        .Field("Type", &Entry::Type)
        .Field("Value", &Entry::Value, engine::AtLeast(0));
}

namespace {
constexpr float kLeastTime = 0.01f;  // seconds: a time that divides

// A limit on one field cannot compare it with another, so the pair is checked here. A minimum of
// 50 with a maximum of 20 becomes 20 to 50; equal values pass and leave a single score.
void CheckScoreRange(DovuvadChest& chest, engine::LoadContext& context) {
    if (chest._chestScoreMinValue <= chest._chestScoreMaxValue) return;
    // Warns before the swap, so the message shows the values as they were loaded.
    context.Warn("_chestScoreMinValue {} is above _chestScoreMaxValue {}; the two are swapped",
                 chest._chestScoreMinValue, chest._chestScoreMaxValue);
    std::swap(chest._chestScoreMinValue, chest._chestScoreMaxValue);
}

void CheckCameraBounds(RevirodCamera& camera, engine::LoadContext& context) {
    // RevirodCamera::Update follows only while the ball is strictly between the two, so with the
    // bounds reversed no height would pass and the rig would stay still. For example, a minimum of
    // -0.5 and a maximum of -6 become -6 to -0.5. Equal bounds are let through, and with them the
    // rig does not follow at all.
    if (camera._minYposition <= camera._maxYposition) return;
    context.Warn("_minYposition {} is above _maxYposition {}; the two are swapped", camera._minYposition,
                 camera._maxYposition);
    std::swap(camera._minYposition, camera._maxYposition);
}

void RegisterBoard(engine::ComponentRegistry& registry) {
    // A new field that refers to an object of the same scene or prefab needs its Field line and
    // also a line in its component's RemapReferences, or a clone would go on pointing at the
    // original's object.
    registry.Add<RozerovGameManager>("RozerovGameManager")
        .Field("Prices", &RozerovGameManager::Prices)
        .Field("_handle", &RozerovGameManager::_handle)
        .Field("_playButton", &RozerovGameManager::_playButton)
        .Field("_endGamePopup", &RozerovGameManager::_endGamePopup)
        .Field("_obstacleManager", &RozerovGameManager::_obstacleManager)
        .Field("_camera", &RozerovGameManager::_camera)
        .Field("_raycastBlocker", &RozerovGameManager::_raycastBlocker)
        .Field("_restDistance", &RozerovGameManager::_restDistance, engine::AtLeast(0.0f))
        .Field("_restTime", &RozerovGameManager::_restTime, engine::AtLeast(kLeastTime))
        .Field("_boardMin", &RozerovGameManager::_boardMin)
        .Field("_boardMax", &RozerovGameManager::_boardMax)
        .Field("_playButtonShowTime", &RozerovGameManager::_playButtonShowTime, engine::AtLeast(kLeastTime))
        .Field("_playButtonHideDelay", &RozerovGameManager::_playButtonHideDelay, engine::AtLeast(0.0f));
    // The angle and the forward movement have no limit, so they may be negative to turn or move
    // the other way; speed, range and time may not.
    registry.Add<Handle>("Handle")
        .Field("Active", &Handle::Active)
        .Field("_ball", &Handle::_ball)
        .Field("_handleMovementSpeed", &Handle::_handleMovementSpeed, engine::AtLeast(0.0f))
        .Field("_handleMovementRange", &Handle::_handleMovementRange, engine::AtLeast(0.0f))
        .Field("_leftHandle", &Handle::_leftHandle)
        .Field("_rightHandle", &Handle::_rightHandle)
        .Field("_jawOpenAngle", &Handle::_jawOpenAngle)
        .Field("_jawOpenTime", &Handle::_jawOpenTime, engine::AtLeast(kLeastTime))
        .Field("_handleForwardMovement", &Handle::_handleForwardMovement);
    // Row counts of 0 to 2 are accepted: ObstacleManager::PriceRows gives 0 for them, so such a
    // board has no rows for prizes.
    registry.Add<ObstacleManager>("ObstacleManager")
        .Field("_manager", &ObstacleManager::_manager)
        .Field("_obstaclePrefab", &ObstacleManager::_obstaclePrefab)
        .Field("_rowsCount", &ObstacleManager::_rowsCount, engine::AtLeast(0))
        .Field("_width", &ObstacleManager::_width, engine::AtLeast(0.0f))
        .Field("_distanceBetweenEachRow", &ObstacleManager::_distanceBetweenEachRow, engine::AtLeast(0.0f))
        .Field("_priceCount", &ObstacleManager::_priceCount, engine::AtLeast(0))
        .Field("_priceParent", &ObstacleManager::_priceParent)
        .Field("_pricePrefab", &ObstacleManager::_pricePrefab);
    // The times start at kLeastTime and not at 0, while the bump scale may be 0.
    registry.Add<Obstacle>("Obstacle")
        .Field("_activeColor", &Obstacle::_activeColor)
        .Field("_deactiveColor", &Obstacle::_deactiveColor)
        .Field("_timeRemainsActiveAfterCollision", &Obstacle::_timeRemainsActiveAfterCollision,
               engine::AtLeast(kLeastTime))
        .Field("_bumpScale", &Obstacle::_bumpScale, engine::AtLeast(0.0f))
        .Field("_bumpTime", &Obstacle::_bumpTime, engine::AtLeast(kLeastTime))
        .Field("_spriteRenderer", &Obstacle::_spriteRenderer);
    // _reward and _active are not listed, because Price::Initialize sets them for each prize. An
    // _idleScale below 1 is allowed and makes the icon shrink and return instead of swell.
    registry.Add<Price>("Price")
        .Field("_currenciesSprites", &Price::_currenciesSprites)
        .Field("_bagSprite", &Price::_bagSprite)
        .Field("_collectParticle", &Price::_collectParticle)
        .Field("_spriteRenderer", &Price::_spriteRenderer)
        .Field("_idleScale", &Price::_idleScale, engine::AtLeast(0.0f))
        .Field("_idleTime", &Price::_idleTime, engine::AtLeast(kLeastTime));
    // Each bound is kept at 0 or more by its own limit, and CheckScoreRange then sees to their
    // order.
    registry.Add<DovuvadChest>("DovuvadChest")
        .Field("_chestScoreMinValue", &DovuvadChest::_chestScoreMinValue, engine::AtLeast(0))
        .Field("_chestScoreMaxValue", &DovuvadChest::_chestScoreMaxValue, engine::AtLeast(0))
        .Field("_digits", &DovuvadChest::_digits)
        .Field("_digitSprite", &DovuvadChest::_digitSprite)
        .Validate(&CheckScoreRange);
    registry.Add<GameEndColliders>("GameEndColliders");
    // _lerpSpeed is the share of the distance covered each frame: 0 keeps the rig where it is, 1
    // puts it at the ball's height at once, and more than 1 would carry it past the ball.
    registry.Add<RevirodCamera>("RevirodCamera")
        .Field("_ball", &RevirodCamera::_ball)
        .Field("_maxYposition", &RevirodCamera::_maxYposition)
        .Field("_minYposition", &RevirodCamera::_minYposition)
        .Field("_lerpSpeed", &RevirodCamera::_lerpSpeed, engine::Limits<float>{0.0f, 1.0f})
        .Validate(&CheckCameraBounds);
}

void RegisterEndPopup(engine::ComponentRegistry& registry) {
    // The registration is held in a variable because AddPopUpFields has to add the fields of the
    // PopUp base to it first; the popup's own fields are then chained onto the same component.
    // _oneTimeAdsWatch and _playAgainWithAds are left out, being state that changes during the
    // visit. The limit on _priceAddedAfterEachRound keeps the price from falling as Rounds grows.
    auto popup = registry.Add<RevirodEndGamePopup>("RevirodEndGamePopup");
    AddPopUpFields(popup)
        .Field("_properties", &RevirodEndGamePopup::_properties)
        .Field("_currencySprites", &RevirodEndGamePopup::_currencySprites)
        .Field("_playAgainButtonAd", &RevirodEndGamePopup::_playAgainButtonAd)
        .Field("_playAgainButtonGem", &RevirodEndGamePopup::_playAgainButtonGem)
        .Field("_playAgainText", &RevirodEndGamePopup::_playAgainText)
        .Field("_rewardUiItems", &RevirodEndGamePopup::_rewardUiItems)
        .Field("_rewardUiChests", &RevirodEndGamePopup::_rewardUiChests)
        .Field("_popup", &RevirodEndGamePopup::_popup)
        .Field("_chestScoreBar", &RevirodEndGamePopup::_chestScoreBar)
        .Field("_chestScoreBarText", &RevirodEndGamePopup::_chestScoreBarText)
        .Field("_collectButton", &RevirodEndGamePopup::_collectButton)
        .Field("_playAgainPrice", &RevirodEndGamePopup::_playAgainPrice)
        .Field("_priceAddedAfterEachRound", &RevirodEndGamePopup::_priceAddedAfterEachRound, engine::AtLeast(0));
    // _typeSprites is indexed by reward type, so the order of its entries matters; a type beyond
    // its end gets an empty sprite name.
    registry.Add<RozerovChestUi>("RozerovChestUi")
        .Field("_iconHolder", &RozerovChestUi::_iconHolder)
        .Field("_items", &RozerovChestUi::_items)
        .Field("_stars", &RozerovChestUi::_stars)
        .Field("_typeSprites", &RozerovChestUi::_typeSprites);
}
}  // namespace

void RegisterRozerovComponents(engine::ComponentRegistry& registry) {
    RegisterBoard(registry);
    RegisterEndPopup(registry);
}

// Passes the sections on to RozerovDump, so the caller needs only this header for both
// registrations.
void RegisterRozerovDump(DumpSections& sections) { RozerovDump::Register(sections); }

}  // namespace game::Rozerov
