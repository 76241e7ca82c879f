/*
 * Tells the engine's component registry which members of the progression components can be filled
 * from data, and under which names. Describe overloads cover the small records held inside
 * components, while the Register helpers cover the components themselves and attach limits to some
 * numbers. RegisterProgressionComponents runs the helpers, and a separate function adds the debug
 * dump sections. Each entry pairs a string with a member pointer, so renaming a member leaves its
 * data name unchanged until the string is edited too.
 */
#include "game/progression/ProgressionComponents.h"

#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RtlText.h"
#include "game/foundation/DumpSections.h"
#include "game/foundation/PropertiesReward.h"
#include "game/powerups/AdsOfferButtons.h"
#include "game/powerups/PowerUpManager.h"
#include "game/progression/AdOffersDump.h"
#include "game/progression/ChestCollectPopup.h"
#include "game/progression/ChestManager.h"
#include "game/progression/DailyRewardManager.h"
#include "game/progression/DailyRewardPanel.h"
#include "game/progression/IdleAdManager.h"
#include "game/progression/LevelUpPopUp.h"
#include "game/progression/OfflineRewardPopup.h"
#include "game/progression/PlayerActivityManager.h"
#include "game/progression/PlayerPropertiesManager.h"
#include "game/progression/ProgressionDump.h"
#include "game/progression/RewardManager.h"
#include "game/progression/SpecialAdsOfferManager.h"
#include "game/table/CoinDropSystem.h"
#include "game/table/CollectParticlesManager.h"
#include "game/ui/ItemUi.h"
#include "game/ui/UiManager.h"
#include "game/ui/PopUpFields.h"

namespace game {

// The records the progression's components hold in lists (found by the loader through ADL).
template <class T, class Variable>
void Describe(engine::RecordFields<InitializeData<T, Variable>>& fields) {
    using Entry = InitializeData<T, Variable>;
    // One template serves every pairing of a value type with its variable type, so the int and
    // float start value lists need no overloads of their own.
    fields.Field("Value", &Entry::Value)
        .Field("Scriptable", &Entry::Scriptable)
        .Field("InitializeFirstTimeOnly", &Entry::InitializeFirstTimeOnly);
}

void Describe(engine::RecordFields<CoinInformation>& fields) {
    // All four amounts are described without limits, so zero and negative values are not excluded
    // here.
    fields.Field("AddedCoin", &CoinInformation::AddedCoin)
        .Field("AddedGems", &CoinInformation::AddedGems)
        .Field("AddedXp", &CoinInformation::AddedXp)
        .Field("AddedScore", &CoinInformation::AddedScore);
}

void Describe(engine::RecordFields<CoinsInformationScriptable>& fields) {
    // The wrapper has a single described field; the amounts inside it come from the
    // CoinInformation overload above.
    fields.Field("Data", &CoinsInformationScriptable::Data);
}

void Describe(engine::RecordFields<PropertiesReward>& fields) {
    fields.Field("Type", &PropertiesReward::Type).Field("Amount", &PropertiesReward::Amount);
}

void Describe(engine::RecordFields<LevelUpReward>& fields) {
    // EveryLevel is the one field here with a lower bound, 1, which keeps out zero and negative
    // steps. StartLevel and the two value fields are unbounded.
    fields.Field("Type", &LevelUpReward::Type)
        .Field("BaseValue", &LevelUpReward::BaseValue)
        .Field("AddedValuePerLevel", &LevelUpReward::AddedValuePerLevel)
        .Field("EveryLevel", &LevelUpReward::EveryLevel, engine::AtLeast(1))
        .Field("StartLevel", &LevelUpReward::StartLevel);
}

void Describe(engine::RecordFields<DailyReward>& fields) {
    // A daily reward is worth at least 1, so an entry cannot be used to mean an empty day.
    fields.Field("Value", &DailyReward::Value, engine::AtLeast(1)).Field("Type", &DailyReward::Type);
}

void Describe(engine::RecordFields<ChestInformation>& fields) {
    // A needed score of 0 is within the bound; negative scores are not.
    fields.Field("Icon", &ChestInformation::Icon)
        .Field("Rewards", &ChestInformation::Rewards)
        .Field("ScoreNeededToUnlock", &ChestInformation::ScoreNeededToUnlock, engine::AtLeast(0));
}

void Describe(engine::RecordFields<SpecialAdsOfferManager::OfferButton>& fields) {
    // OfferButton is nested in SpecialAdsOfferManager, yet this overload belongs in the
    // surrounding namespace: argument-dependent lookup for a nested class searches the namespace
    // of its outer class.
    fields.Field("Button", &SpecialAdsOfferManager::OfferButton::Button)
        .Field("Operation", &SpecialAdsOfferManager::OfferButton::Operation);
}

namespace {
void RegisterPlayerProperties(engine::ComponentRegistry& registry) {
    using M = PlayerPropertiesManager;
    // The bound of 2 on _maxFinalLevel protects LevelCapacity, which divides by _maxFinalLevel -
    // 1: a value of 1 would divide by zero, while 2 gives a divisor of 1. _coinsInformation is
    // indexed by object type, so the order of its entries is part of the data. The generator timer
    // and the first-time state are left out, as they belong to one run and start from their
    // in-class values.
    registry.Add<M>("PlayerPropertiesManager")
        .Field("_gameplayPause", &M::_gameplayPause)
        .Field("_initializeDataInt", &M::_initializeDataInt)
        .Field("_initializeDataFloat", &M::_initializeDataFloat)
        .Field("_playerCoins", &M::_playerCoins)
        .Field("_currentCoinGeneratorCapacity", &M::_currentCoinGeneratorCapacity)
        .Field("_playerLevel", &M::_playerLevel)
        .Field("_playerXp", &M::_playerXp)
        .Field("_currentLevelXpCapacity", &M::_currentLevelXpCapacity)
        .Field("_playerScore", &M::_playerScore)
        .Field("_playerGems", &M::_playerGems)
        .Field("_coinGeneratorCoolDown", &M::_coinGeneratorCoolDown)
        .Field("_shakePowerUpPower", &M::_shakePowerUpPower)
        .Field("_vibrationMute", &M::_vibrationMute)
        .Field("_instagramFollowRewardCompeleted", &M::_instagramFollowRewardCompeleted)
        .Field("_onInitializeForTheFirstTime", &M::_onInitializeForTheFirstTime)
        .Field("_coinsInformation", &M::_coinsInformation)
        .Field("_levelUpRewardEvent", &M::_levelUpRewardEvent)
        .Field("_spawnRandomCoinsEvent", &M::_spawnRandomCoinsEvent)
        .Field("_coinCollectEvent", &M::_coinCollectEvent)
        .Field("_uiManager", &M::_uiManager)
        .Field("_rewardManager", &M::_rewardManager)
        .Field("_maxFinalLevelXp", &M::_maxFinalLevelXp, engine::AtLeast(1))
        .Field("_maxFinalLevel", &M::_maxFinalLevel, engine::AtLeast(2))
        .Field("initializeEveryTime", &M::initializeEveryTime);
}

void RegisterRewards(engine::ComponentRegistry& registry) {
    using M = RewardManager;
    // The numeric bounds apply to fields stored in the component itself. The player level is a
    // reference here, so its value is not limited by this registration.
    registry.Add<M>("RewardManager")
        .Field("_hudObject", &M::_hudObject)
        .Field("_dropSystem", &M::_dropSystem)
        .Field("_playerProperties", &M::_playerProperties)
        .Field("_powerUpsCount", &M::_powerUpsCount, engine::AtLeast(2))
        .Field("_playerLevel", &M::_playerLevel)
        .Field("_levelUpRewards", &M::_levelUpRewards)
        .Field("_collectParticleManager", &M::_collectParticleManager)
        .Field("_coinGeneratorMaximumCap", &M::_coinGeneratorMaximumCap)
        .Field("_offlineCoinRegenerationSpeed", &M::_offlineCoinRegenerationSpeed)
        .Field("_offlineRewardCap", &M::_offlineRewardCap, engine::AtLeast(1))
        .Field("_offlineRewardPopUp", &M::_offlineRewardPopUp)
        .Field("_scheduledNotificationEvent", &M::_scheduledNotificationEvent);
    // Kept in a named variable because the shared popup fields and this class's own fields are
    // added to the same registration.
    auto popUp = registry.Add<LevelUpPopUp>("LevelUpPopUp");
    // The fields common to popups go in first through the helper, and the chain then continues
    // with those declared by LevelUpPopUp. Leaving the helper out would drop the common ones from
    // the registration.
    AddPopUpFields(popUp)
        .Field("_levelNumber", &LevelUpPopUp::_levelNumber)
        .Field("_doubleRewardButton", &LevelUpPopUp::_doubleRewardButton)
        .Field("_rewardCards", &LevelUpPopUp::_rewardCards)
        .Field("_itemIcons", &LevelUpPopUp::_itemIcons);
}

void RegisterTimedRewards(engine::ComponentRegistry& registry) {
    using O = OfflineRewardPopup;
    // Follows the same two steps as LevelUpPopUp: register the class, then add the common popup
    // fields ahead of its own. The amount, the close actions and the offer state are not
    // registered, since InitializeOfflineRewardPopUp sets them on each opening.
    auto offline = registry.Add<O>("OfflineRewardPopup");
    AddPopUpFields(offline)
        .Field("_valueText", &O::_valueText)
        .Field("_doubleRewardButton", &O::_doubleRewardButton)
        .Field("_offlineCoinRegeneratorCapacityText", &O::_offlineCoinRegeneratorCapacityText)
        .Field("_hintButton", &O::_hintButton)
        .Field("_offlineCoinRegenerationSpeed", &O::_offlineCoinRegenerationSpeed)
        .Field("_onlineCoinRegenerationSpeed", &O::_onlineCoinRegenerationSpeed);
    using D = DailyRewardManager;
    // _rewardsCount is a number of its own, at least 1; it is not derived here from the length of
    // _dailyRewards.
    registry.Add<D>("DailyRewardManager")
        .Field("_dailyRewardPanel", &D::_dailyRewardPanel)
        .Field("_rewardManager", &D::_rewardManager)
        .Field("_powerupManager", &D::_powerupManager)
        .Field("_dailyRewards", &D::_dailyRewards)
        .Field("_rewardsCount", &D::_rewardsCount, engine::AtLeast(1));
    using P = DailyRewardPanel;
    // _itemsTextChildIndex may be 0 but not negative, as suits an index.
    registry.Add<P>("DailyRewardPanel")
        .Field("_rollButton", &P::_rollButton)
        .Field("_rollButtonTextLocalize", &P::_rollButtonTextLocalize)
        .Field("_reRollButton", &P::_reRollButton)
        .Field("_itemTypes", &P::_itemTypes)
        .Field("_itemsTextChildIndex", &P::_itemsTextChildIndex, engine::AtLeast(0))
        .Field("_popupPanel", &P::_popupPanel)
        .Field("_descriptionKeysOfRewardsTypes", &P::_descriptionKeysOfRewardsTypes)
        .Field("_dailyRewardManager", &P::_dailyRewardManager);
}

void RegisterChestsAndOffers(engine::ComponentRegistry& registry) {
    // ChestManager is written out in full, while the longer registrations around it use a
    // one-letter alias that is local to the function.
    registry.Add<ChestManager>("ChestManager")
        .Field("_chestsInformation", &ChestManager::_chestsInformation)
        .Field("_chestCollectPopup", &ChestManager::_chestCollectPopup);
    using C = ChestCollectPopup;
    // Unlike the two popups registered above, this one does not pass through AddPopUpFields and
    // lists a _popup field of its own.
    registry.Add<C>("ChestCollectPopup")
        .Field("_popup", &C::_popup)
        .Field("_itemsParentButton", &C::_itemsParentButton)
        .Field("_chestPanel", &C::_chestPanel)
        .Field("_chestGlow", &C::_chestGlow)
        .Field("_itemsInsideOfChestPanel", &C::_itemsInsideOfChestPanel)
        .Field("_collectButton", &C::_collectButton)
        .Field("_items", &C::_items)
        .Field("_typeSprites", &C::_typeSprites)
        .Field("_chestIcon", &C::_chestIcon);
    using S = SpecialAdsOfferManager;
    // The display chance runs from 0 to 100, not from 0 to 1, so one half is written as 50. Both
    // ends are allowed. The two times are fractional and may be 0.
    registry.Add<S>("SpecialAdsOfferManager")
        .Field("_specialOffersEnabled", &S::_specialOffersEnabled)
        .Field("_gamePlayPause", &S::_gamePlayPause)
        .Field("_offerRefreshTime", &S::_offerRefreshTime, engine::AtLeast(0.0f))
        .Field("_offerOnScreenTime", &S::_offerOnScreenTime, engine::AtLeast(0.0f))
        .Field("_chanceOfDisplay", &S::_chanceOfDisplay, engine::Limits<float>{0.0f, 100.0f})
        .Field("_rewardManager", &S::_rewardManager)
        .Field("_offers", &S::_offers)
        .Field("_defaultValueForCoinOffer", &S::_defaultValueForCoinOffer, engine::AtLeast(1));
    using A = PlayerActivityManager;
    // The limit has to be at least 1 second. With 0, Update would clear the timer in every counted
    // frame that adds time, because any positive value is already above the limit, and the idle
    // time would never build up.
    registry.Add<A>("PlayerActivityManager")
        .Field("_timerForPlayerDeactivity", &A::_timerForPlayerDeactivity, engine::AtLeast(1))
        .Field("_onWatchAnAd", &A::_onWatchAnAd)
        .Field("_playerCoins", &A::_playerCoins)
        .Field("_onGamePlayPause", &A::_onGamePlayPause)
        .Field("_onPowerUpPlaying", &A::_onPowerUpPlaying);
    // The idle ad has its own cap, separate from _timerForPlayerDeactivity. Both are held to at
    // least 1, but nothing here compares the two.
    registry.Add<IdleAdManager>("IdleAdManager")
        .Field("_idleAdEnabled", &IdleAdManager::_idleAdEnabled)
        .Field("_timerCapForIdleAd", &IdleAdManager::_timerCapForIdleAd, engine::AtLeast(1))
        .Field("_activity", &IdleAdManager::_activity)
        .Field("_onWatchAnAd", &IdleAdManager::_onWatchAnAd);
}
}  // namespace

// The helpers have internal linkage, so this is the way in for the rest of the program. A new
// helper must be called here, or its components stay unregistered.
void RegisterProgressionComponents(engine::ComponentRegistry& registry) {
    RegisterPlayerProperties(registry);
    RegisterRewards(registry);
    RegisterTimedRewards(registry);
    RegisterChestsAndOffers(registry);
}

void RegisterProgressionDump(DumpSections& sections) {
    // Functions are handed over, not their results, so nothing is dumped at this point. The ad
    // offers and the player activity are separate sections although both come from AdOffersDump.
    sections.Add("progression", &ProgressionDump::Section);
    sections.Add("adOffers", &AdOffersDump::AdOffers);
    sections.Add("activity", &AdOffersDump::Activity);
}

}  // namespace game
