/*
 * Plays the game by itself, making at most one move per tap period. Update keeps the timer and
 * lifts the held touch; PressSomewhere picks the move: an offer paid by a video if _takeOffers is
 * set, else closing an open popup, else a touch at a random point of the coin drop area. Buttons
 * are pressed by raising their click event, while the area tap goes through the input system as a
 * touch down and a later touch up. _down and _timer tie the two together, so a new move waits
 * until the finger is up.
 */
#include "game/scenes/AutoPlayer.h"

#include "engine/core/ObjectQueries.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/core/Services.h"
#include "engine/ui/Button.h"
#include "game/powerups/AdsOfferButtons.h"
#include "game/powerups/PowerUpManager.h"
#include "game/progression/DailyRewardPanel.h"
#include "game/progression/LevelUpPopUp.h"
#include "game/progression/OfflineRewardPopup.h"
#include "game/progression/SpecialAdsOfferManager.h"
#include "game/rozerov/RevirodEndGamePopup.h"
#include "game/services/IAds.h"
#include "game/startup/MainLoadingManager.h"
#include "game/table/CoinDropSystem.h"
#include "game/ui/GeneralPopupsManager.h"
#include "game/ui/PopUp.h"

#include <algorithm>

namespace game {
namespace {
// Taps keep this far inside the touch box's bounds (world units), so each is accepted.
constexpr float kMargin = 0.25f;

// Indexed by the Offer value in OfferName, so the order has to follow the enum; a new offer needs
// its name at the matching place.
constexpr std::array<std::string_view, AutoPlayer::kOfferCount> kOfferNames = {
    "powerUpOffer", "prizeOffer", "specialCoinOffer", "coinsOffer",
    "levelUpDouble", "offlineDouble", "dailyReRoll", "rozerovPlayAgain"};
// The no-coins dialogue's confirm says this when it offers coins for a video.
constexpr std::string_view kVideoButtonKey = "video_button";

// May be null, which the callers check before they inject anything.
engine::InputSystem* Input() { return engine::Runtime::Current().FindModule<engine::InputSystem>(); }

bool Pressable(const engine::Button* button) {
    return button && button->gameObject().activeInHierarchy() && button->IsInteractable();
}

// Clicks the button as a tap on it would.
bool Press(engine::Button* button) {
    if (!Pressable(button)) return false;
    // Raises the click event directly, with no touch and no hit test, so the checks in Pressable
    // are what keeps hidden or disabled buttons from being clicked.
    button->onClick().Raise();
    return true;
}

bool PressShownOffer(const engine::Ref<AdsOfferButtons>& offer) {
    const AdsOfferButtons* button = offer.Get();
    return button && button->IsShown() && Press(button->GetComponent<engine::Button>());
}

// The double button of the first shown popup of type T.
template <typename T>
bool PressDouble() {
    for (T* popup : engine::FindObjectsOfType<T>()) {
        // A shown popup whose double button cannot be pressed is passed over and the search goes
        // on.
        if (popup->IsShown() && Press(popup->_doubleRewardButton.Get())) return true;
    }
    return false;
}

bool PressRozerovPlayAgain() {
    for (Rozerov::RevirodEndGamePopup* popup : engine::FindObjectsOfType<Rozerov::RevirodEndGamePopup>()) {
        if (popup->IsShown() && Press(popup->_playAgainButtonAd.Get())) return true;
    }
    return false;
}

bool PressDailyReRoll() {
    for (DailyRewardPanel* panel : engine::FindObjectsOfType<DailyRewardPanel>()) {
        const PopUp* popup = panel->_popupPanel.Get();
        if (popup && popup->IsShown() && Press(panel->_reRollButton.Get())) return true;
    }
    return false;
}

// Presses the first shown offer that accepts it and reports its kind: Collectable counts as Prize,
// any other operation as SpecialCoin.
std::optional<AutoPlayer::Offer> PressSpecialOffer() {
    const SpecialAdsOfferManager* offers = engine::FindObjectOfType<SpecialAdsOfferManager>();
    if (!offers) return std::nullopt;
    for (const SpecialAdsOfferManager::OfferButton& offer : offers->_offers) {
        if (!PressShownOffer(offer.Button)) continue;
        return offer.Operation == SpecialAdsOfferManager::Offer::Collectable ? AutoPlayer::Offer::Prize
                                                                               : AutoPlayer::Offer::SpecialCoin;
    }
    return std::nullopt;
}

bool PressPowerUpOffer() {
    const PowerUpManager* powerUps = PowerUpManager::Instance();
    if (!powerUps) return false;
    // any_of stops at the first true result, so one call presses at most one button, although the
    // predicate has a side effect.
    return std::any_of(powerUps->_powerUpsButtons.begin(), powerUps->_powerUpsButtons.end(),
                       [](const engine::Ref<AdsOfferButtons>& offer) { return PressShownOffer(offer); });
}

bool VideoReady() {
    const auto ads = engine::Services::Find<IAds>();
    return ads && ads->IsThereAnyVideo(AdsType::rewarded);
}
}  // namespace

std::string_view AutoPlayer::OfferName(Offer offer) { return kOfferNames[static_cast<std::size_t>(offer)]; }

void AutoPlayer::Update() {
    // The player taps once the table is there; the loading scene takes no taps.
    if (MainLoadingManager::Loading()) return;
    _timer += engine::Time::DeltaTime();
    // _timer restarts at each press, so it also measures how long the finger has been down. With 2
    // taps per second and a hold of 0.1 s, the touch lifts at about 0.1 s and the next one starts
    // at about 0.5 s. A hold longer than the period delays the next press until the lift.
    if (_down && _timer >= _holdSeconds) Lift();
    // A rate of zero or less falls back to one move per second, which also avoids dividing by
    // zero.
    const float period = _tapsPerSecond > 0.0f ? 1.0f / _tapsPerSecond : 1.0f;
    if (!_down && _timer >= period) {
        // Reset before the move is chosen, so an attempt that finds nothing to press still uses up
        // the period instead of retrying every frame.
        _timer = 0.0f;
        PressSomewhere();
    }
}

void AutoPlayer::OnDisable() {
    // Update no longer runs once the component is disabled, so a touch still held would never be
    // released.
    if (_down) Lift();
}

void AutoPlayer::PressSomewhere() {
    // The order matters: closing popups first would dismiss the ones that carry an offer before it
    // could be taken.
    if (_takeOffers && TakeOffer()) return;
    if (CloseOpenPopup()) return;
    const CoinDropSystem* drop = DropSystem();
    engine::Camera* camera = engine::Camera::main();
    engine::InputSystem* input = Input();
    if (!drop || !camera || !input) return;
    // The margin is taken off both ends: an area from -3 to 3 gives points from -2.75 to 2.75. The
    // area has to be wider than twice the margin for the range to stay in order.
    const glm::vec3 point{engine::Random::Range(drop->_minTouchPositionX + kMargin, drop->_maxTouchPositionX - kMargin),
                          0.0f,
                          engine::Random::Range(drop->_minTouchPositionZ + kMargin, drop->_maxTouchPositionZ - kMargin)};
    const glm::vec3 screen = camera->WorldToScreenPoint(point);
    // A depth of zero or less means the point is not in front of the camera, so its screen
    // position is no use for a touch.
    if (screen.z <= 0.0f) return;
    input->InjectTouchDown(kFinger, {screen.x, screen.y});
    _down = true;
    ++_taps;
}

// A popup holds the game paused until it is closed, as a player closes it: by its main button;
// a question of the general dialogue (the rate-the-game one, say) or the reward popup is
// backed out of, which a player may always do.
bool AutoPlayer::CloseOpenPopup() {
    const GeneralPopupsManager* popups = GeneralPopupsManager::Instance();
    if (popups && (popups->VisibleDialogue() || popups->IsRewardPopupShown())) {
        if (engine::InputSystem* input = Input()) input->InjectBackKey();
        // Returned even without an input system, so no tap is aimed at the table while the
        // dialogue or reward popup is open.
        return true;
    }
    for (PopUp* popup : engine::FindObjectsOfType<PopUp>()) {
        engine::Button* button = popup->_mainButton.Get();
        if (!button || !popup->IsShown()) continue;
        button->onClick().Raise();
        return true;
    }
    return false;
}

// True means this move is used up, not that an offer was pressed. Presses are counted only when
// PressOfferButton names the offer it pressed.
bool AutoPlayer::TakeOffer() {
    const GeneralPopupsManager* popups = GeneralPopupsManager::Instance();
    const engine::GameObject* overlay = popups ? popups->_loading_go.Get() : nullptr;
    // While the loading overlay is up the move is spent on waiting, so PressSomewhere neither
    // closes a popup nor taps the table.
    if (overlay && overlay->activeInHierarchy()) return true;
    if (!VideoReady()) return false;
    const std::optional<Offer> pressed = PressOfferButton(popups);
    if (!pressed) return false;
    ++_presses[static_cast<std::size_t>(*pressed)];
    _lastOffer = pressed;
    return true;
}

// The dialogue and the popups sit above the main page, so their buttons come first.
std::optional<AutoPlayer::Offer> AutoPlayer::PressOfferButton(const GeneralPopupsManager* popups) {
    // An open dialogue hides the other offers from the search: either its confirm button offers a
    // video and is pressed, or nothing is. In the second case TakeOffer returns false and
    // CloseOpenPopup backs out of the dialogue.
    if (popups && popups->VisibleDialogue()) {
        const bool video = popups->VisibleDialogue()->confirmBtnText_key == kVideoButtonKey;
        const engine::GameObject* confirm = popups->_dialogConfirmBtn_go.Get();
        if (video && confirm && Press(confirm->GetComponent<engine::Button>())) return Offer::Coins;
        return std::nullopt;
    }
    if (PressDouble<LevelUpPopUp>()) return Offer::LevelUpDouble;
    if (PressDouble<OfflineRewardPopup>()) return Offer::OfflineDouble;
    if (PressRozerovPlayAgain()) return Offer::RozerovPlayAgain;
    if (PressDailyReRoll()) return Offer::DailyReRoll;
    if (const std::optional<Offer> special = PressSpecialOffer()) return special;
    if (PressPowerUpOffer()) return Offer::PowerUp;
    return std::nullopt;
}

void AutoPlayer::Lift() {
    if (engine::InputSystem* input = Input()) input->InjectTouchUp(kFinger);
    // Cleared even when there is no input system, since Update makes no further move while _down
    // is set.
    _down = false;
}

const CoinDropSystem* AutoPlayer::DropSystem() {
    // The search runs only while the reference is empty, so once the drop system is found, later
    // taps reuse it.
    if (!_dropSystem) _dropSystem = engine::FindObjectOfType<CoinDropSystem>();
    return _dropSystem.Get();
}

}  // namespace game
