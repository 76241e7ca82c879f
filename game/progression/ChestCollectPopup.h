#pragma once

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/services/IChests.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

class ItemUi;
class PopUp;

// The chest popup: a closed chest that opens when tapped, its reward cards counting up one
// by one, then a collect button. Collecting, and the back key at any moment (an unopened
// chest too), runs the chest's payment once and hides the popup.
class ChestCollectPopup final : public engine::ComponentOf<ChestCollectPopup> {
public:
    enum class State { Hidden, Closed, Opening, Opened };

    // Seconds each step of the opening takes.
    static constexpr float kStepSeconds = 0.4f;

    engine::Ref<PopUp> _popup;
    engine::Ref<engine::Button> _itemsParentButton;
    engine::Ref<engine::GameObject> _chestPanel;
    engine::Ref<engine::Image> _chestGlow;
    engine::Ref<engine::GameObject> _itemsInsideOfChestPanel;
    engine::Ref<engine::Button> _collectButton;
    // A chest with more rewards than cards gets copies of the last card.
    std::vector<engine::Ref<ItemUi>> _items;
    // Sprites by PropertiesRewardType.
    std::vector<std::string> _typeSprites;
    engine::Ref<engine::Image> _chestIcon;

    void RemapReferences(const engine::CloneMap& map) override;
    void Awake() override;

    // Shows the chest's rewards on its cards, closed; `action` pays them when collected.
    void Initialize(const ChestInformation& chest, engine::Action<> action);
    void ResetValues();
    void OpenChest();
    void CollectChestItems();

    State state() const { return _state; }
    // The texts of the shown cards, in order.
    std::vector<std::string> CardTexts() const;

private:
    engine::Routine Opening();
    void ShowCards(const std::vector<PropertiesReward>& rewards);
    bool MakeCard();
    std::vector<ItemUi*> ShownCards() const;
    void CloseByBackKey();

    engine::Action<> _endAction;
    std::vector<int> _itemValues;
    State _state = State::Hidden;
    engine::RoutineHandle _opening;
};

}  // namespace game
