#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/progression/DailyReward.h"

#include <string>
#include <vector>

namespace engine {
class Button;
}  // namespace engine

namespace game {

class DailyRewardManager;
class Localize;
class PopUp;
class PowerUpManager;

// Shows the day's reward: one view per kind (the random power-up's with that power-up's
// icon and title, from the manager's power-ups), the collect button and, while the manager
// offers a re-roll, the re-roll button; the offer is checked every frame the panel is open.
// Collecting, or the back key, takes the reward shown.
class DailyRewardPanel final : public engine::ComponentOf<DailyRewardPanel> {
public:
    engine::Ref<engine::Button> _rollButton;
    engine::Ref<Localize> _rollButtonTextLocalize;
    engine::Ref<engine::Button> _reRollButton;
    // One view per DailyRewardType, by value; its own image is the icon.
    std::vector<engine::Ref<engine::GameObject>> _itemTypes;
    // The child of a view that holds its value label.
    int _itemsTextChildIndex = 0;
    engine::Ref<PopUp> _popupPanel;
    // Localization keys by DailyRewardType (the random power-up's is its title).
    std::vector<std::string> _descriptionKeysOfRewardsTypes;
    engine::Ref<DailyRewardManager> _dailyRewardManager;

    void RemapReferences(const engine::CloneMap& map) override;
    void Awake() override;
    void Update() override;

    void initialize(const DailyReward& reward, DailyRewardManager& manager, int _powerupType);
    void SetRewardsLayout(int rewardType, const std::string& value, int powerupType);
    void CollectReward();
    void ReRoll();
    void ClosePanel();

private:
    bool ReRollOffered() const;
    // The re-roll button, and the collect button's text that goes with it.
    void ShowReRoll(bool offered);
    const PowerUpManager* PowerUps() const;
    std::string DescriptionKey(const DailyReward& reward, int powerupType) const;

    // As last shown, so that a frame with no change sets no text.
    bool _reRollShown = false;
};

}  // namespace game
