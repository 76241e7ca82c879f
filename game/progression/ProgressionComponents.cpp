#include "game/progression/ProgressionComponents.h"

#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RtlText.h"
#include "game/foundation/DumpSections.h"
#include "game/foundation/PropertiesReward.h"
#include "game/progression/LevelUpPopUp.h"
#include "game/progression/PlayerPropertiesManager.h"
#include "game/progression/ProgressionDump.h"
#include "game/progression/RewardManager.h"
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
    fields.Field("Value", &Entry::Value)
        .Field("Scriptable", &Entry::Scriptable)
        .Field("InitializeFirstTimeOnly", &Entry::InitializeFirstTimeOnly);
}

void Describe(engine::RecordFields<CoinInformation>& fields) {
    fields.Field("AddedCoin", &CoinInformation::AddedCoin)
        .Field("AddedGems", &CoinInformation::AddedGems)
        .Field("AddedXp", &CoinInformation::AddedXp)
        .Field("AddedScore", &CoinInformation::AddedScore);
}

void Describe(engine::RecordFields<CoinsInformationScriptable>& fields) {
    fields.Field("Data", &CoinsInformationScriptable::Data);
}

void Describe(engine::RecordFields<PropertiesReward>& fields) {
    fields.Field("Type", &PropertiesReward::Type).Field("Amount", &PropertiesReward::Amount);
}

void Describe(engine::RecordFields<LevelUpReward>& fields) {
    fields.Field("Type", &LevelUpReward::Type)
        .Field("BaseValue", &LevelUpReward::BaseValue)
        .Field("AddedValuePerLevel", &LevelUpReward::AddedValuePerLevel)
        .Field("EveryLevel", &LevelUpReward::EveryLevel, engine::AtLeast(1))
        .Field("StartLevel", &LevelUpReward::StartLevel);
}

namespace {
void RegisterPlayerProperties(engine::ComponentRegistry& registry) {
    using M = PlayerPropertiesManager;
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
    registry.Add<M>("RewardManager")
        .Field("_hudObject", &M::_hudObject)
        .Field("_dropSystem", &M::_dropSystem)
        .Field("_playerProperties", &M::_playerProperties)
        .Field("_powerUpsCount", &M::_powerUpsCount, engine::AtLeast(2))
        .Field("_playerLevel", &M::_playerLevel)
        .Field("_levelUpRewards", &M::_levelUpRewards)
        .Field("_collectParticleManager", &M::_collectParticleManager)
        .Field("_coinGeneratorMaximumCap", &M::_coinGeneratorMaximumCap)
        .Field("_offlineCoinRegenerationSpeed", &M::_offlineCoinRegenerationSpeed);
    auto popUp = registry.Add<LevelUpPopUp>("LevelUpPopUp");
    AddPopUpFields(popUp)
        .Field("_levelNumber", &LevelUpPopUp::_levelNumber)
        .Field("_doubleRewardButton", &LevelUpPopUp::_doubleRewardButton)
        .Field("_rewardCards", &LevelUpPopUp::_rewardCards)
        .Field("_itemIcons", &LevelUpPopUp::_itemIcons);
}
}  // namespace

void RegisterProgressionComponents(engine::ComponentRegistry& registry) {
    RegisterPlayerProperties(registry);
    RegisterRewards(registry);
}

void RegisterProgressionDump(DumpSections& sections) { sections.Add("progression", &ProgressionDump::Section); }

}  // namespace game
