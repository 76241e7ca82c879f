#pragma once

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "game/services/ILevelUpPopup.h"
#include "game/services/LevelUpReward.h"
#include "game/progression/RewardedDoubleOffer.h"
#include "game/ui/PopUp.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class RtlText;
}  // namespace engine

namespace game {

class ItemUi;

// Announces a new level, lists its rewards on cards and offers to double them for a
// rewarded ad. Closing it runs the plain reward, or the doubled one once the ad was watched.
// The double button shows exactly while the offer may be taken.
//
// The ILevelUpPopup service while it lives.
class LevelUpPopUp final : public engine::ComponentOf<LevelUpPopUp, PopUp>, public ILevelUpPopup {
public:
    engine::Ref<engine::RtlText> _levelNumber;
    engine::Ref<engine::Button> _doubleRewardButton;
    std::vector<engine::Ref<ItemUi>> _rewardCards;
    // Sprites by PropertiesRewardType.
    std::vector<std::string> _itemIcons;

    void RemapReferences(const engine::CloneMap& map) override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void InitializeLevelUpPopUp(const std::string& titleKey, const std::string& descriptionKey,
                                const std::string& buttonTextKey, int level, engine::Action<> func,
                                engine::Action<> funcWithAdsReward, const std::vector<LevelUpReward>& rewards) override;
    void GenerateCards(const std::vector<LevelUpReward>& rewards, int level, int factor);
    void DoubleTheReward();
    void OnAdsCompelete();
    void OnAdsFailed();

    int Level() const { return _level; }

private:
    void EndOffer();
    void ShowDoubleButton(bool show);
    // The back key: as the continue button, so that backing out never loses the reward,
    // doubled or not.
    void CloseByBackKey() { PopUpClose(true); }

    engine::Action<> _rewardWithAds;
    std::vector<LevelUpReward> _rewards;
    int _level = 0;
    RewardedDoubleOffer _doubleOffer;
};

}  // namespace game
