/*
 * Builds one JSON object from the live player-properties component at the moment it is called, so
 * each dump shows the current values. Variables that are not set read as 0, and the credits still
 * flying come from the reward manager; without one their list is empty.
 */
#include "game/progression/ProgressionDump.h"

#include "engine/core/ObjectQueries.h"
#include "game/progression/PlayerPropertiesManager.h"
#include "game/progression/RewardManager.h"

namespace game {
namespace {
using Document = nlohmann::ordered_json;

int Read(const engine::Ref<IntVariable>& variable) { return variable ? variable->RuntimeValue() : 0; }

Document InFlight(const RewardManager* rewards) {
    Document list = Document::array();
    if (!rewards) return list;
    for (const RewardManager::RewardInFlight& credit : rewards->RewardsInFlight()) {
        Document entry{{"type", static_cast<int>(credit.Type)}, {"factor", credit.Factor}};
        // An explicit null marks a level-up credit, whose amount is not worked out until it
        // arrives. A plain credit shows its number, even when that is 0.
        entry["amount"] = credit.Amount ? Document(*credit.Amount) : Document();
        list.push_back(std::move(entry));
    }
    return list;
}
}  // namespace

Document ProgressionDump::Section() {
    PlayerPropertiesManager* player = engine::FindObjectOfType<PlayerPropertiesManager>();
    if (!player) return nullptr;
    const int level = Read(player->_playerLevel);
    return {{"level", level},
            {"xp", Read(player->_playerXp)},
            {"capacity", Read(player->_currentLevelXpCapacity)},
            {"nextCapacity", player->LevelCapacity(level + 1)},
            {"coins", Read(player->_playerCoins)},
            {"generatorCapacity", Read(player->_currentCoinGeneratorCapacity)},
            {"secondsUntilNextCoin", player->SecondsUntilNextCoin()},
            {"rewardsInFlight", InFlight(engine::FindObjectOfType<RewardManager>())}};
}

}  // namespace game
