#pragma once

#include "engine/core/Action.h"
#include "game/services/LevelUpReward.h"

#include <string>
#include <vector>

namespace game {

// The level-up popup as the main interface opens it when the popup's turn in the queue
// comes: `func` runs when it closes plainly, `funcWithAdsReward` when it closes after a
// watched ad doubled the rewards.
class ILevelUpPopup {
public:
    virtual ~ILevelUpPopup() = default;
    virtual void InitializeLevelUpPopUp(const std::string& titleKey, const std::string& descriptionKey,
                                        const std::string& buttonTextKey, int level, engine::Action<> func,
                                        engine::Action<> funcWithAdsReward,
                                        const std::vector<LevelUpReward>& rewards) = 0;
};

}  // namespace game
