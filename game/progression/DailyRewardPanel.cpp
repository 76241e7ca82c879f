/*
 * Displays the reward chosen by the manager and turns the player's taps into calls on it. The
 * manager calls initialize, at first and after each re-roll, to set the view, the texts and the
 * re-roll button; Update then keeps that button in step with the offer. Collecting goes to the
 * manager, which pays and calls ClosePanel in return, so the panel decides neither payment nor
 * re-rolls. _dailyRewardManager is the link for all of this, and until it is set taps do nothing
 * and no re-roll is offered.
 */
#include "game/progression/DailyRewardPanel.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RtlText.h"
#include "game/foundation/UiComponentObservable.h"
#include "game/localization/Localize.h"
#include "game/powerups/PowerUpManager.h"
#include "game/progression/DailyRewardManager.h"
#include "game/ui/PopUp.h"

namespace game {

// Points a cloned panel at the clone's own children. The manager reference is not remapped;
// initialize sets it.
void DailyRewardPanel::RemapReferences(const engine::CloneMap& map) {
    _rollButton = map.Remap(_rollButton);
    _rollButtonTextLocalize = map.Remap(_rollButtonTextLocalize);
    _reRollButton = map.Remap(_reRollButton);
    for (engine::Ref<engine::GameObject>& view : _itemTypes) view = map.Remap(view);
    _popupPanel = map.Remap(_popupPanel);
}

void DailyRewardPanel::Awake() {
    if (engine::Button* button = _rollButton.Get()) {
        button->onClick().Add(engine::Action<>(this, &DailyRewardPanel::CollectReward));
    }
    if (engine::Button* button = _reRollButton.Get()) {
        button->onClick().Add(engine::Action<>(this, &DailyRewardPanel::ReRoll));
    }
    if (auto* observable = GetComponent<UiComponentObservable>()) {
        // Assigned rather than added, so collecting becomes the whole closing action of the popup.
        observable->CustomeOnClosedAction = {engine::Action<>(this, &DailyRewardPanel::CollectReward)};
    }
}

void DailyRewardPanel::Update() {
    const bool offered = ReRollOffered();
    // Compared with the last shown state, so the label key and the button change only when the
    // offer does.
    if (offered != _reRollShown) ShowReRoll(offered);
}

void DailyRewardPanel::initialize(const DailyReward& reward, DailyRewardManager& manager, int _powerupType) {
    // Must come first: the re-roll offer, the power-up icon and the description key below are all
    // reached through this reference.
    _dailyRewardManager = manager;
    // Called without comparing, so a fresh panel gets the right button and label whatever
    // _reRollShown held before.
    ShowReRoll(ReRollOffered());
    SetRewardsLayout(static_cast<int>(reward.Type), std::to_string(reward.Value), _powerupType);
    if (PopUp* popup = _popupPanel.Get()) {
        popup->InitializePopUp("daily_reward_title", DescriptionKey(reward, _powerupType), "change_rewards_button",
                               false);
    }
}

void DailyRewardPanel::SetRewardsLayout(int rewardType, const std::string& value, int powerupType) {
    // Hides every view first, so a re-roll from coins to gems does not leave both showing.
    for (const engine::Ref<engine::GameObject>& view : _itemTypes) {
        if (engine::GameObject* object = view.Get()) object->SetActive(false);
    }
    // A negative kind turns into a huge index here and falls into the same no-view branch as one
    // past the end.
    const auto index = static_cast<std::size_t>(rewardType);
    engine::GameObject* view = index < _itemTypes.size() ? _itemTypes[index].Get() : nullptr;
    if (!view) {
        engine::Log::Warning("DailyRewardPanel: no view for reward kind {}", rewardType);
        return;
    }
    // This kind has one view for all power-ups, so its icon is set on each call.
    if (rewardType == static_cast<int>(DailyRewardType::RandomPowerup)) {
        const PowerUpManager* powerUps = PowerUps();
        auto* icon = view->GetComponent<engine::Image>();
        if (powerUps && icon) icon->SetSprite(powerUps->Icon(static_cast<PowerUpType>(powerupType)));
    }
    view->SetActive(true);
    // The label is found by its position among the view's children, so reordering them needs
    // _itemsTextChildIndex to change too; an index out of range leaves the text as it was.
    const auto child = static_cast<std::size_t>(_itemsTextChildIndex);
    auto* label = child < view->children().size() ? view->children()[child]->GetComponent<engine::RtlText>() : nullptr;
    if (label) label->SetText(value);
}

void DailyRewardPanel::CollectReward() {
    if (DailyRewardManager* manager = _dailyRewardManager.Get()) manager->CollectTheReward();
}

void DailyRewardPanel::ReRoll() {
    if (DailyRewardManager* manager = _dailyRewardManager.Get()) manager->ReRollWithAds();
}

void DailyRewardPanel::ClosePanel() {
    if (PopUp* popup = _popupPanel.Get()) popup->PopUpClose(false);
    gameObject().SetActive(false);
}

bool DailyRewardPanel::ReRollOffered() const {
    const DailyRewardManager* manager = _dailyRewardManager.Get();
    return manager && manager->ReRollOffered();
}

void DailyRewardPanel::ShowReRoll(bool offered) {
    _reRollShown = offered;
    if (Localize* label = _rollButtonTextLocalize.Get()) {
        // The collect button has its own wording when a re-roll stands beside it.
        label->SetKey(offered ? "get_reward_button_3" : "get_reward_button_2");
    }
    if (engine::Button* button = _reRollButton.Get()) button->gameObject().SetActive(offered);
}

// Borrows the manager's own reference, so the panel needs none; null when either link is missing.
const PowerUpManager* DailyRewardPanel::PowerUps() const {
    const DailyRewardManager* manager = _dailyRewardManager.Get();
    return manager ? manager->_powerupManager.Get() : nullptr;
}

std::string DailyRewardPanel::DescriptionKey(const DailyReward& reward, int powerupType) const {
    if (reward.Type == DailyRewardType::RandomPowerup) {
        const PowerUpManager* powerUps = PowerUps();
        // The type's number is also its position in the Powerups list, so that list must follow
        // the enum's order.
        const auto index = static_cast<std::size_t>(powerupType);
        if (powerUps && index < powerUps->Powerups().size()) return powerUps->Powerups()[index].TitleKey;
        return {};
    }
    const auto index = static_cast<std::size_t>(reward.Type);
    // Coins, kind 1, take the second key; a kind with no key gives an empty string.
    return index < _descriptionKeysOfRewardsTypes.size() ? _descriptionKeysOfRewardsTypes[index] : std::string();
}

}  // namespace game
