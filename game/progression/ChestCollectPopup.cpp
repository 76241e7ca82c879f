/*
 * Shows a won chest, plays its opening and pays it out through the action given to Initialize.
 * Initialize fills the cards and resets the visuals, a press starts the Opening routine, and
 * CollectChestItems hides the popup and runs the action. The state moves from Closed through
 * Opening to Opened, but collecting is possible from each of them. Cards are reused from chest to
 * chest, so whatever an interrupted opening left behind has to be undone before the next one.
 */
#include "game/progression/ChestCollectPopup.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RtlText.h"
#include "game/foundation/CustomLerp.h"
#include "game/foundation/SoundEffectType.h"
#include "game/foundation/UiComponentObservable.h"
#include "game/services/ServiceCalls.h"
#include "game/ui/ItemUi.h"
#include "game/ui/PopUp.h"

#include <fmt/format.h>

namespace game {

namespace {
// Seconds of the opening's pauses: before the chest shrinks, before the cards show, after
// they show (before their count), after the glow fades; the collect button's growth.
constexpr float kBeforeShrink = 0.1f;
constexpr float kBeforeCards = 0.3f;
constexpr float kBeforeCount = 0.3f;
constexpr float kAfterGlow = 0.2f;
constexpr float kCollectGrowth = 0.3f;
// From this many cards the longer counting sound plays.
constexpr std::size_t kLongCountCards = 3;
// Values below this count in half the time.
constexpr int kQuickCountBelow = 2;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* live = object.Get()) live->SetActive(active);
}

std::string CardText(int amount) { return fmt::format("+{}", amount); }
}  // namespace

// A cloned popup must point at its own children and not at those of the popup it was copied from.
// A new reference to a child has to be added here as well.
void ChestCollectPopup::RemapReferences(const engine::CloneMap& map) {
    _popup = map.Remap(_popup);
    _itemsParentButton = map.Remap(_itemsParentButton);
    _chestPanel = map.Remap(_chestPanel);
    _chestGlow = map.Remap(_chestGlow);
    _itemsInsideOfChestPanel = map.Remap(_itemsInsideOfChestPanel);
    _collectButton = map.Remap(_collectButton);
    for (engine::Ref<ItemUi>& card : _items) card = map.Remap(card);
    _chestIcon = map.Remap(_chestIcon);
}

void ChestCollectPopup::Awake() {
    if (engine::Button* button = _itemsParentButton.Get()) {
        button->onClick().Add(engine::Action<>(this, &ChestCollectPopup::OpenChest));
    }
    if (auto* observable = GetComponent<UiComponentObservable>()) {
        observable->CustomeOnClosedAction = {engine::Action<>(this, &ChestCollectPopup::CloseByBackKey)};
    }
}

// The labels hold their final amounts from the start, but ResetValues keeps their panel hidden
// until the opening shows it.
void ChestCollectPopup::Initialize(const ChestInformation& chest, engine::Action<> action) {
    _endAction = std::move(action);
    ShowCards(chest.Rewards);
    if (engine::Image* icon = _chestIcon.Get()) icon->SetSprite(chest.Icon);
    ResetValues();
    _state = State::Closed;
    if (PopUp* popup = _popup.Get()) {
        popup->InitializePopUp(engine::Action<>(this, &ChestCollectPopup::CollectChestItems), {});
    }
}

void ChestCollectPopup::ShowCards(const std::vector<PropertiesReward>& rewards) {
    // The card list only grows: 2 cards and 5 rewards make 3 copies, which stay for later chests.
    // The loop also ends when no copy can be made.
    while (_items.size() < rewards.size() && MakeCard()) {
    }
    if (rewards.size() > _items.size()) {
        engine::Log::Warning("ChestCollectPopup: {} rewards and no card to copy; the rest are paid unseen",
                             rewards.size());
    }
    _itemValues.clear();
    for (std::size_t i = 0; i < _items.size(); ++i) {
        ItemUi* card = _items[i].Get();
        // A missing card adds no value either, which keeps _itemValues in step with the list
        // ShownCards builds.
        if (!card) continue;
        // An opening cut short can leave a card small and still growing; the tween is stopped
        // first, or it would go on changing the scale set next.
        engine::Tweens::Kill(card->transform());
        card->transform().SetLocalScale(glm::vec3(1.0f));
        card->gameObject().SetActive(i < rewards.size());
        if (i >= rewards.size()) continue;
        const PropertiesReward& reward = rewards[i];
        const auto type = static_cast<std::size_t>(reward.Type);
        // A reward type beyond the sprite list gets an empty sprite name instead of reading past
        // its end.
        card->Initialize(type < _typeSprites.size() ? _typeSprites[type] : std::string(), reward.Amount);
        if (engine::RtlText* label = card->Value.Get()) label->SetText(CardText(reward.Amount));
        _itemValues.push_back(reward.Amount);
    }
}

// A copy of the last card, beside it.
bool ChestCollectPopup::MakeCard() {
    ItemUi* last = _items.empty() ? nullptr : _items.back().Get();
    // The last card is the template, so an empty list or a last card that is gone ends the
    // copying.
    if (!last) return false;
    engine::GameObject& copy = engine::Instantiate(last->gameObject(), last->transform().parent());
    ItemUi* card = copy.GetComponent<ItemUi>();
    if (!card) return false;
    _items.emplace_back(*card);
    return true;
}

// Brings back the closed look from whatever point the last opening reached. The routine is stopped
// first, so that none of its later steps can act on the new chest.
void ChestCollectPopup::ResetValues() {
    StopRoutine(_opening);
    // A chest closed mid-count leaves its labels counting; the next chest's cards reuse them.
    for (const engine::Ref<ItemUi>& card : _items) {
        if (const ItemUi* live = card.Get(); live && live->Value) CustomLerp::Stop(*live->Value.Get());
    }
    if (engine::Button* button = _itemsParentButton.Get()) button->SetInteractable(true);
    if (engine::Button* button = _collectButton.Get()) button->gameObject().SetActive(false);
    if (engine::Image* glow = _chestGlow.Get()) {
        // Tweens are killed before their targets are reset, here and for the panel below; a fade
        // still running would dim the glow again.
        engine::Tweens::Kill(*glow);
        glow->SetColor(glm::vec4(1.0f));
    }
    if (engine::GameObject* panel = _chestPanel.Get()) {
        engine::Tweens::Kill(panel->transform());
        panel->transform().SetLocalScale(glm::vec3(1.0f));
        panel->SetActive(true);
    }
    SetActive(_itemsInsideOfChestPanel, false);
}

void ChestCollectPopup::OpenChest() {
    // Only the first press on a closed chest gets through, so two openings can't run side by side.
    if (_state != State::Closed) return;
    if (engine::Button* button = _itemsParentButton.Get()) button->SetInteractable(false);
    _state = State::Opening;
    _opening = StartRoutine(Opening());
}

// The first card starts counting after 0.1 + 0.3 + 0.3 = 0.7 seconds, and the others follow one
// step apart. The tweens run beside the routine: it waits by fixed times and not for their end.
engine::Routine ChestCollectPopup::Opening() {
    ServiceCalls::PlaySound(SoundEffectType::Chest_RewardOpen);
    co_await engine::Wait(kBeforeShrink);
    if (engine::GameObject* panel = _chestPanel.Get()) engine::Tweens::Scale(panel->transform(), 0.0f, kStepSeconds);
    co_await engine::Wait(kBeforeCards);
    const std::vector<ItemUi*> cards = ShownCards();
    // Shrunk before their panel is shown, so the cards don't appear at full size ahead of their
    // turn.
    for (ItemUi* card : cards) card->transform().SetLocalScale(glm::vec3(0.0f));
    SetActive(_itemsInsideOfChestPanel, true);
    co_await engine::Wait(kBeforeCount);
    ServiceCalls::PlaySound(cards.size() >= kLongCountCards ? SoundEffectType::Chest_RewardCounting_Long
                                                            : SoundEffectType::Chest_RewardCounting_Short);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // The same index fits both lists, since ShowCards stored one value for each live card in
        // use, in card order.
        const int value = _itemValues[i];
        engine::Log::Info("{}", CardText(value));
        if (engine::RtlText* label = cards[i]->Value.Get()) {
            // A value of 1 counts in half a step and 2 or more in a whole one; the next card waits
            // a whole step either way.
            const float count = value < kQuickCountBelow ? kStepSeconds / 2.0f : kStepSeconds;
            CustomLerp::Lerp(false, *label, 0.0, value, count, {}, "+");
        }
        engine::Tweens::Scale(cards[i]->transform(), 1.0f, kStepSeconds).SetEase(engine::Ease::InOutBack);
        co_await engine::Wait(kStepSeconds);
    }
    if (engine::Image* glow = _chestGlow.Get()) engine::Tweens::Fade(*glow, 0.0f, kStepSeconds);
    co_await engine::Wait(kAfterGlow);
    // The panel was already scaled to nothing; switching it off takes it out of the scene until
    // ResetValues brings it back.
    SetActive(_chestPanel, false);
    if (engine::Button* button = _collectButton.Get()) {
        engine::Transform& grown = button->transform();
        grown.SetLocalScale(glm::vec3(0.0f));
        button->gameObject().SetActive(true);
        engine::Tweens::Scale(grown, 1.0f, kCollectGrowth);
    }
    // Set last, so the state reads Opening until the collect button has been brought up.
    _state = State::Opened;
}

// The cards that show a reward, as many as there are values.
std::vector<ItemUi*> ChestCollectPopup::ShownCards() const {
    std::vector<ItemUi*> cards;
    for (const engine::Ref<ItemUi>& card : _items) {
        // Cards past the last reward are inactive and have no value, so the list stops once each
        // value has its card.
        if (cards.size() == _itemValues.size()) break;
        if (ItemUi* live = card.Get()) cards.push_back(live);
    }
    return cards;
}

void ChestCollectPopup::CollectChestItems() {
    // Collecting may come in the middle of the opening; without this the routine could go on to
    // set the state back to Opened.
    StopRoutine(_opening);
    _state = State::Hidden;
    // Hidden before the action runs, so that a next chest opened by the action is not hidden
    // again.
    gameObject().SetActive(false);
    // Taken before it runs: it may open the next chest, which keeps an action of its own.
    const engine::Action<> pay = std::move(_endAction);
    // Cleared before the call and not after it, or the action set for a next chest would be wiped.
    _endAction = {};
    pay();
}

// The back key collects, whether the chest was opened or not: its rewards are never lost.
void ChestCollectPopup::CloseByBackKey() {
    if (PopUp* popup = _popup.Get()) {
        // The popup was given CollectChestItems in Initialize, so closing is left to it;
        // collecting directly is for when there is no popup.
        popup->PopUpClose(true);
        return;
    }
    CollectChestItems();
}

std::vector<std::string> ChestCollectPopup::CardTexts() const {
    std::vector<std::string> texts;
    for (const ItemUi* card : ShownCards()) {
        const engine::RtlText* label = card->Value.Get();
        // A card without a label still adds an empty text, so the positions match the shown cards.
        // During the count a label may hold a number below its final one.
        texts.push_back(label ? label->text() : std::string());
    }
    return texts;
}

}  // namespace game
