#pragma once

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/foundation/IntVariable.h"
#include "game/foundation/ObjectType.h"
#include "game/foundation/PowerUpType.h"
#include "game/foundation/PropertiesRewardType.h"
#include "game/services/IRewardManager.h"
#include "game/services/LevelUpReward.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace game {

class CoinDropSystem;
class CollectParticlesManager;

// The one way the game gives the player something: amounts that fly as particles to their
// counter and are credited on arrival, prizes and special coins dropped onto the table, and
// the rewards of a new level.
//
// Every credit is bound to what it pays when its particles start: a level-up credit carries
// its own rule (and factor), so a batch that arrives late, or never, cannot shift the
// credits of the others onto the wrong rule. Its amount is computed with the level at
// arrival, as for every other reward of the level-up (an experience reward may raise it).
//
// The IRewardManager service while it lives.
class RewardManager final : public engine::ComponentOf<RewardManager>, public IRewardManager {
public:
    // Seconds after a prize was given: the player and the table are saved, spread out.
    static constexpr float kSaveDelay = 5.0f;

    // A credit on its way to its counter.
    struct RewardInFlight {
        std::uint64_t id = 0;
        PropertiesRewardType Type = PropertiesRewardType::coin;
        // A plain reward's amount; none for a level-up rule, whose amount follows the level.
        std::optional<int> Amount;
        int Factor = 1;
    };

    // Reward particles start here.
    engine::Ref<engine::GameObject> _hudObject;
    engine::Ref<CoinDropSystem> _dropSystem;
    // The player's numbers, indexed by PropertiesRewardType (collectable has none).
    std::vector<engine::Ref<IntVariable>> _playerProperties;
    int _powerUpsCount = 6;
    engine::Ref<IntVariable> _playerLevel;
    std::vector<LevelUpReward> _levelUpRewards;
    engine::Ref<CollectParticlesManager> _collectParticleManager;
    // The coin count the generator refills to, and its seconds per coin, for the answers
    // about a full supply.
    engine::Ref<IntVariable> _coinGeneratorMaximumCap;
    engine::Ref<IntVariable> _offlineCoinRegenerationSpeed;

    void Awake() override;
    void OnDestroy() override;

    void PropertiesReward(PropertiesRewardType type, int value) override;
    // A prize chosen by the inventory, dropped where the drop system drops its own.
    void CollectableReward() override;
    // The prize [collection, collectable].
    void CollectableReward(const std::vector<int>& collectableIndex);
    void CollectableReward(const std::vector<int>& collectableIndex, const glm::vec3& position);
    // The drop alone, without the later save.
    void DropCollectableReward(const std::vector<int>& collectable);
    void SpecialCoinsReward();
    void CoinsReward(ObjectType type);
    void CoinsReward(PowerUpType powerupType);
    void GiveLevelUpReward(int factor);
    // Copies of the rules that apply at the current level, in their order.
    std::vector<LevelUpReward> LevelUpRewards() const;

    bool IsCoinRegeneratorReachedTheCap() override;
    DateTime CalculateMaximumOfflineRewardTime() override;
    int coinRegenerationCapacity() override;

    const std::vector<RewardInFlight>& RewardsInFlight() const { return _rewardsInFlight; }

private:
    void Fly(const RewardInFlight& credit, engine::Action<> onArrival);
    void Credit(std::uint64_t id, PropertiesRewardType type, int amount);
    void CreditLevelUpReward(std::uint64_t id, const LevelUpReward& rule, int factor);
    void ScheduleSave();
    void SaveSpreadOut();
    // The prize of a [collection, collectable] pair; none (with a line) for a shorter list.
    static bool IsPrize(const std::vector<int>& collectableIndex);
    IntVariable* PropertyVariable(PropertiesRewardType type) const;
    int Property(PropertiesRewardType type) const;
    int Read(const engine::Ref<IntVariable>& variable) const { return variable ? variable->RuntimeValue() : 0; }

    std::vector<RewardInFlight> _rewardsInFlight;
    std::uint64_t _creditsStarted = 0;
};

}  // namespace game
