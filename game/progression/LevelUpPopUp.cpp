/*
 * Fills the level-up popup with reward cards and manages the offer to double them for an ad.
 * InitializeLevelUpPopUp keeps the rewards, the level and two end actions, the plain one in
 * endFunction and the doubled one aside. Taking the offer leads to OnAdsCompelete, which swaps the
 * end action and redraws the cards, or to OnAdsFailed, which leaves both alone. Either way
 * EndOffer closes the offer.
 */
#include "game/progression/LevelUpPopUp.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/RtlText.h"
#include "game/foundation/SoundEffectType.h"
#include "game/foundation/UiComponentObservable.h"
#include "game/services/ServiceCalls.h"
#include "game/ui/ItemUi.h"

namespace game {

void LevelUpPopUp::RemapReferences(const engine::CloneMap& map) {
    PopUp::RemapReferences(map);
    _levelNumber = map.Remap(_levelNumber);
    _doubleRewardButton = map.Remap(_doubleRewardButton);
    for (engine::Ref<ItemUi>& card : _rewardCards) card = map.Remap(card);
}

void LevelUpPopUp::Awake() {
    PopUp::Awake();
    engine::Services::Register<ILevelUpPopup>(*this);
    if (engine::Button* button = _doubleRewardButton.Get()) {
        button->onClick().Add(engine::Action<>(this, &LevelUpPopUp::DoubleTheReward));
    }
    if (auto* observable = GetComponent<UiComponentObservable>()) {
        observable->CustomeOnClosedAction = {engine::Action<>(this, &LevelUpPopUp::CloseByBackKey)};
    }
}

void LevelUpPopUp::OnDestroy() {
    engine::Services::Unregister<ILevelUpPopup>(*this);
    PopUp::OnDestroy();
}

// Asked every frame, so the button follows the offer while the popup is up.
void LevelUpPopUp::Update() { ShowDoubleButton(_doubleOffer.Offered()); }

void LevelUpPopUp::InitializeLevelUpPopUp(const std::string& titleKey, const std::string& descriptionKey,
                                          const std::string& buttonTextKey, int level, engine::Action<> func,
                                          engine::Action<> funcWithAdsReward,
                                          const std::vector<LevelUpReward>& rewards) {
    ServiceCalls::PlaySound(SoundEffectType::Popup_Levelup);
    if (engine::RtlText* label = _levelNumber.Get()) label->SetText(std::to_string(level));
    // Kept with the level so the cards can be drawn again with factor 2 after the ad.
    _rewards = rewards;
    _level = level;
    endFunction = std::move(func);
    _rewardWithAds = std::move(funcWithAdsReward);
    // Opened before the button is set, since the button's first state comes from this offer.
    _doubleOffer.Open();
    ShowDoubleButton(_doubleOffer.Offered());
    InitializePopUp(titleKey, descriptionKey, buttonTextKey, true);
    GenerateCards(_rewards, _level, 1);
}

void LevelUpPopUp::GenerateCards(const std::vector<LevelUpReward>& rewards, int level, int factor) {
    for (std::size_t j = 0; j < _rewardCards.size(); ++j) {
        ItemUi* card = _rewardCards[j].Get();
        if (!card) continue;
        // Spare cards are hidden: with 2 rewards and 4 cards, the last two go dark. This also
        // clears cards left from an earlier level.
        card->gameObject().SetActive(j < rewards.size());
        if (j >= rewards.size()) continue;
        const LevelUpReward& reward = rewards[j];
        const auto type = static_cast<std::size_t>(reward.Type);
        const std::string sprite = type < _itemIcons.size() ? _itemIcons[type] : std::string();
        switch (reward.Type) {
            // A collectable shows the factor itself, so 1 becomes 2 after the ad, while shakePower
            // stays at 1 and the other kinds compute their amount from level and factor.
            case PropertiesRewardType::collectable: card->Initialize(sprite, factor); break;
            case PropertiesRewardType::shakePower: card->Initialize(sprite, 1); break;
            default: card->Initialize(sprite, reward.ShownAmount(level, factor)); break;
        }
    }
    if (rewards.size() > _rewardCards.size()) {
        engine::Log::Warning("LevelUpPopUp: {} rewards for {} cards; the rest are not shown", rewards.size(),
                             _rewardCards.size());
    }
}

void LevelUpPopUp::DoubleTheReward() {
    // Hidden at once, without waiting for the next Update.
    ShowDoubleButton(false);
    _doubleOffer.Take(engine::Action<>(this, &LevelUpPopUp::OnAdsCompelete),
                      engine::Action<>(this, &LevelUpPopUp::OnAdsFailed));
}

void LevelUpPopUp::OnAdsCompelete() {
    // Replaces the plain action instead of adding to it, so the end action matches the doubled
    // cards drawn below.
    endFunction = _rewardWithAds;
    EndOffer();
    GenerateCards(_rewards, _level, 2);
}

void LevelUpPopUp::OnAdsFailed() { EndOffer(); }

void LevelUpPopUp::EndOffer() {
    _doubleOffer.End();
    ShowDoubleButton(false);
}

void LevelUpPopUp::ShowDoubleButton(bool show) {
    if (engine::Button* button = _doubleRewardButton.Get()) button->gameObject().SetActive(show);
}

}  // namespace game
