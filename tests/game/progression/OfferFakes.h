#pragma once

#include "engine/core/Component.h"
#include "engine/core/Services.h"
#include "game/foundation/PropertiesReward.h"
#include "game/progression/RewardManager.h"
#include "game/services/ISoundEffects.h"

#include <vector>

namespace game::test {

// Keeps the cues played, in order.
class RecordingSounds final : public engine::ComponentOf<RecordingSounds>, public ISoundEffects {
public:
    void Awake() override { engine::Services::Register<ISoundEffects>(*this); }
    void PlaySoundEffect(SoundEffectType soundEffect) override { cues.push_back(soundEffect); }
    std::vector<SoundEffectType> cues;
};

// The amounts on their way to a counter, in the order they started.
inline std::vector<PropertiesReward> Flying(const RewardManager& rewards) {
    std::vector<PropertiesReward> flying;
    for (const RewardManager::RewardInFlight& credit : rewards.RewardsInFlight()) {
        flying.push_back({credit.Type, credit.Amount.value_or(-1)});
    }
    return flying;
}

}  // namespace game::test
