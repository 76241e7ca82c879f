/*
 * Starts power-ups and runs the two ways of offering them: timed batches of ad buttons, and a shop
 * whose offers are kept in the settings. Coins, completed ads, purchases and rewards all end in
 * Begin, which counts the start, announces it, plays the effect and brings the shared playing flag
 * up to date. Update moves a single timer that alternates between waiting for a batch and showing
 * it. Shop offers and cards are two lists matched by slot, so code changes and stores the offers
 * first and redraws the cards afterwards. InitializeShop must settle the offers before the cards
 * are made from them.
 */
#include "game/powerups/PowerUpManager.h"

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Settings.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/foundation/PowerUpType.h"
#include "game/foundation/UiComponentObservable.h"
#include "game/powerups/AdsOfferButtons.h"
#include "game/powerups/PowerUpDraw.h"
#include "game/powerups/PowerUpItem.h"
#include "game/powerups/PowerUpScript.h"
#include "game/powerups/Shake.h"
#include "game/services/IAds.h"
#include "game/services/IGeneralPopups.h"
#include "game/services/IMainInterface.h"
#include "game/services/IShop.h"
#include "game/services/IShopPurchasePopUp.h"
#include "game/services/ServiceCalls.h"
#include "game/table/CollectSignsManager.h"
#include "game/ui/ItemUi.h"
#include "game/ui/PopUp.h"
#include "services/analytics/IAnalytics.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>

namespace game {
namespace {
// A name's position is its power-up index, so the order must follow the records. Name also builds
// analytics event names from these, and Find matches scripts' names against them.
constexpr std::array<std::string_view, 6> kTypeNames = {"Shake", "LongDozer", "SideWalls", "GiantCoin", "CoinShower",
                                                    "CoinTower"};
// The record after the six types that scripts may name.
constexpr std::string_view kBiggerJackpotName = "BiggerJackpot";
// Indexed by the StartPath value. Dump reads one counter of _starts for each name, so a new path
// needs an enum value, a name here and a longer _starts.
constexpr std::array<const char*, 4> kPathNames = {"coin", "ad", "shop", "reward"};
constexpr float kShopButtonSeconds = 0.6f;
// Ad offers: the first two tries avoid the power-up offered last.
constexpr int kAdStrictTries = 2;
// Shop offers: a full refresh keeps its first three tries off the old offers, the
// replacement after a purchase its first four.
constexpr int kRefreshStrictTries = 3;
// The old offers include the one just sold, so these tries also keep the sold power-up from coming
// straight back.
constexpr int kReplaceStrictTries = 4;
// The tutorial's gift: refreshes until slot 1 holds no side walls, at most this many.
constexpr int kFreeRefreshes = 10;

// Without an analytics service the event is dropped, so callers need no check of their own.
void DesignEvent(std::string_view name) {
    if (auto analytics = engine::Services::Get<services::IAnalytics>()) analytics->DesignEvent(name);
}

std::string CurrencyName(ShopCurrency currency) { return currency == ShopCurrency::Gem ? "Gem" : "Coin"; }

// Writes the form that ParseOffers reads back: offers 2, 0 and 4 become "2|0|4".
std::string JoinOffers(const std::vector<int>& offers) {
    std::string text;
    for (std::size_t i = 0; i < offers.size(); ++i) {
        if (i > 0) text += '|';
        text += std::to_string(offers[i]);
    }
    return text;
}

bool Holds(const std::vector<int>& offers, int index) {
    return std::find(offers.begin(), offers.end(), index) != offers.end();
}

// An empty or expired reference is passed over, which lets the scene leave out optional objects
// such as the notification icon.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* live = object.Get()) live->SetActive(active);
}
}  // namespace

engine::RegisteredStatic<engine::Event<>> PowerUpManager::PowerupActivated;
engine::RegisteredStatic<engine::Event<>> PowerUpManager::PowerupBought;
engine::RegisteredStatic<engine::Ref<PowerUpManager>> PowerUpManager::_instance;

PowerUpManager* PowerUpManager::Instance() { return _instance->Get(); }

// Indices 0 to 5 get their fixed name even when no record exists. With seven records, index 6
// gives that record's Title, while 7 or -1 comes back as the bare number, so a log line can still
// show it.
std::string PowerUpManager::Name(int index) const {
    const auto slot = static_cast<std::size_t>(index);
    if (index >= 0 && slot < kTypeNames.size()) return std::string(kTypeNames[slot]);
    return Valid(index) ? _powerUps[static_cast<std::size_t>(index)].Title : std::to_string(index);
}

// Searches just the indices that have a record. If two later records share a Title, the lower
// index wins.
std::optional<int> PowerUpManager::Find(std::string_view name) const {
    for (int i = 0; i < static_cast<int>(_powerUps.size()); ++i) {
        if (Name(i) == name) return i;
    }
    return std::nullopt;
}

// Checks fixed names without looking at the records, so it works with no manager alive. A name
// accepted here can still be absent from Find when no record carries it.
bool PowerUpManager::IsScriptName(std::string_view name) {
    return name == kBiggerJackpotName ||
           std::find(kTypeNames.begin(), kTypeNames.end(), name) != kTypeNames.end();
}

void PowerUpManager::Awake() {
    *_instance = engine::Ref<PowerUpManager>(*this);
    engine::Services::Register<IPowerUps>(*this);
}

void PowerUpManager::OnDestroy() {
    // Another manager may have taken the slot in its own Awake; clearing it without this test
    // would lose that one.
    if (_instance->Get() == this) *_instance = nullptr;
    engine::Services::Unregister<IPowerUps>(*this);
    // The flag is an asset and outlives the scene: no effect of this scene runs any more.
    if (BoolVariable* playing = _onPowerupPlaying.Get()) playing->SetFalse();
}

void PowerUpManager::OnEnable() { Listen(true); }

void PowerUpManager::OnDisable() { Listen(false); }

// Both directions build their actions from the same object and methods, so a removal names exactly
// what was registered. A new subscription added here is therefore undone by OnDisable as well.
void PowerUpManager::Listen(bool listen) {
    const engine::Action<int> collect(this, &PowerUpManager::ActivatePowerUp);
    if (IntGameEvent* channel = _onPowerUpCollectEvent.Get()) {
        listen ? channel->RegisterFunction(collect) : channel->RemoveFunction(collect);
    }
    const engine::Action<> stopped(this, &PowerUpManager::UpdatePlaying);
    listen ? PowerUpScript::EffectStopped->Add(stopped) : PowerUpScript::EffectStopped->Remove(stopped);
    const engine::Action<> visibility(this, &PowerUpManager::ShopButtonVisibility);
    if (BoolVariable* enabled = _powerupShopEnabled.Get()) {
        listen ? enabled->AddListener(visibility) : enabled->RemoveListener(visibility);
    }
}

// Buttons are wired first and the shop is filled before its button may appear. The last call
// corrects the playing flag, which can carry a value from before this scene.
void PowerUpManager::Start() {
    SetUpOfferButtons();
    if (engine::Button* button = _shopButton.Get()) {
        // Keys tell this manager's lambda actions apart: 0 closes the shop, 1 opens it, and the
        // offer buttons take 2 and up.
        button->onClick().Add(engine::Action<>::Keyed(this, 1, [this] { ShowPowerupShop(true); }));
    }
    if (engine::Button* refresh = _refreshButton ? _refreshButton->GetComponent<engine::Button>() : nullptr) {
        refresh->onClick().Add(engine::Action<>(this, &PowerUpManager::ForceRefreshShopOffers));
    }
    WireShopClose();
    InitializeShop();
    ShopButtonVisibility();
    UpdatePlaying();
}

// Pairs buttons with records by index and leaves each button hidden until RefreshTheUi draws it.
// Empty entries are normal and are skipped without shifting the later indices.
void PowerUpManager::SetUpOfferButtons() {
    for (std::size_t i = 0; i < _powerUpsButtons.size(); ++i) {
        AdsOfferButtons* button = _powerUpsButtons[i].Get();
        if (!button) continue;
        const int index = static_cast<int>(i);
        if (engine::Button* press = button->GetComponent<engine::Button>()) {
            // The index is captured by value because the press comes long after this loop has
            // ended. A button beyond the last record is wired too, but ExecutePowerUp ignores its
            // index.
            press->onClick().Add(engine::Action<>::Keyed(this, 2 + i, [this, index] { ExecutePowerUp(index); }));
        }
        if (Valid(index) && _powerUps[i].UpdateButtonUi) button->Setup(_powerUps[i].Icon, _powerUps[i].TitleKey);
        button->gameObject().SetActive(false);
    }
}

// Runs at the start and again as a listener on the shop's enabling variable. A missing variable
// counts as disabled.
void PowerUpManager::ShopButtonVisibility() {
    engine::Button* button = _shopButton.Get();
    if (!button) return;
    engine::GameObject& object = button->gameObject();
    const BoolVariable* enabled = _powerupShopEnabled.Get();
    if (!enabled || !enabled->RuntimeValue()) {
        object.SetActive(false);
        return;
    }
    // Shrunk to nothing before it is activated, so the button doesn't flash at full size before
    // the tween grows it.
    object.transform().SetLocalScale(glm::vec3(0.0f));
    object.SetActive(true);
    engine::Tweens::Scale(object.transform(), 1.0f, kShopButtonSeconds).SetEase(engine::Ease::OutBack);
}

// A shake won by coin goes through the ordinary Play; FreePlay is kept for StartAsFromShop.
void PowerUpManager::ActivatePowerUp(int powerUpType) { Begin(powerUpType, StartPath::Coin, false); }

void PowerUpManager::ActivatePowerUpFromShop(PowerUpType type) {
    StartAsFromShop(static_cast<int>(type), StartPath::Reward);
}

std::string PowerUpManager::Icon(PowerUpType type) const {
    const int index = static_cast<int>(type);
    return Valid(index) ? _powerUps[static_cast<std::size_t>(index)].Icon : std::string();
}

// The result says whether the record exists, not whether an effect ran: a record without a script
// still gives true.
bool PowerUpManager::StartAsFromShop(int index, StartPath path) {
    Begin(index, path, index == static_cast<int>(PowerUpType::Shake));
    return Valid(index);
}

// The common end of each start path. An index without a record, or a record without a script, is
// logged and leaves before anything is counted or announced, so the counters and events stand for
// effects that were really asked to play.
void PowerUpManager::Begin(int index, StartPath path, bool freePlay) {
    if (!Valid(index)) {
        engine::Log::Warning("Power-ups: no power-up {} to start", index);
        return;
    }
    const PowerUp& record = _powerUps[static_cast<std::size_t>(index)];
    PowerUpScript* script = record.Script.Get();
    if (!script) {
        engine::Log::Warning("Power-ups: {} has no effect to start", Name(index));
        return;
    }
    ++_starts[static_cast<std::size_t>(path)];
    // Raised before the effect plays, so listeners run while the playing flag still shows the
    // state before this start.
    PowerupActivated->Raise();
    if (CollectSignsManager* signs = _signsManager.Get()) signs->PublicEventActivation(record.TitleKey);
    const engine::Action<> ended(this, &PowerUpManager::UpdatePlaying);
    // The cast also guards against a shake record that holds some other script: the result is then
    // null and the effect starts through Play.
    auto* shake = freePlay ? dynamic_cast<Shake*>(script) : nullptr;
    shake ? shake->FreePlay(ended) : script->Play(ended);
    UpdatePlaying();
}

// Asked of the effects at every start, completion and stop, so one ending never clears the
// flag while another runs, and an effect stopped without its completion never leaves it set.
void PowerUpManager::UpdatePlaying() {
    BoolVariable* playing = _onPowerupPlaying.Get();
    if (!playing) return;
    // A record without a script counts as not running, so an incomplete list can't hold the flag
    // up.
    const bool running = std::any_of(_powerUps.begin(), _powerUps.end(), [](const PowerUp& record) {
        const PowerUpScript* script = record.Script.Get();
        return script && script->IsRunning();
    });
    // Recomputing is frequent and mostly finds the same answer, so the variable is written just
    // when the answer differs.
    if (playing->RuntimeValue() != running) playing->SetRuntimeValue(running);
}

void PowerUpManager::Update() { AdvanceOffers(engine::Time::DeltaTime()); }

// A batch's time counts only while its buttons' bars do (the main page, no gameplay
// pause), so an offer never expires unseen.
void PowerUpManager::AdvanceOffers(float deltaTime) {
    // The same timer serves both phases and returns to zero at each change. With the defaults it
    // starts at 10 and must pass 40, so the first batch comes after about 30 seconds; a batch then
    // stays for 15 counted seconds. The waiting phase ignores the gameplay pause.
    if (!_isPowerUpWithAdsActive) {
        _refreshTimer += deltaTime;
        if (_refreshTimer <= _PowerUpsUiRefreshTime) return;
        _refreshTimer = 0.0f;
        RefreshTheUi();
        // Set even if RefreshTheUi found nothing to show. A missing video therefore costs a whole
        // on-screen phase and another wait before the next attempt.
        _isPowerUpWithAdsActive = true;
        return;
    }
    if (!AdsOfferButtons::Counting(_gamePlayPause.Get())) return;
    _refreshTimer += deltaTime;
    if (_refreshTimer <= _powerUpsWithAdsOnScreenTime) return;
    _refreshTimer = 0.0f;
    HideOfferButtons(false);
    _isPowerUpWithAdsActive = false;
}

// Clears the previous batch before any of the early returns, so a refresh that can offer nothing
// leaves no stale entries in _shownOffers.
void PowerUpManager::RefreshTheUi() {
    HideOfferButtons(true);
    auto ads = engine::Services::Find<IAds>();
    const BoolVariable* enabled = _powerupWithAdsEnabled.Get();
    if (!ads || !ads->IsThereAnyVideo(AdsType::rewarded) || !enabled || !enabled->RuntimeValue()) return;
    const std::vector<int> weights = Weights(false);
    // Also demands a live button entry within range, because the chosen index is used below to
    // dereference _powerUpsButtons.
    const auto offerable = [this](int index) {
        return _powerUps[static_cast<std::size_t>(index)].UpdateButtonUi &&
               index < static_cast<int>(_powerUpsButtons.size()) && _powerUpsButtons[static_cast<std::size_t>(index)];
    };
    // Each draw avoids just the one before it, and only in its strict tries. A batch of two can
    // therefore land twice on the same button, which is then set up again, and fewer buttons show
    // than the maximum.
    for (int shown = 0; shown < _maxCountOfPowerUpsInUi; ++shown) {
        const int last = _currentActivePowerUpButtonIndex;
        const auto pick = PowerUpDraw::Pick(
            weights, kAdStrictTries, [&](int index) { return offerable(index) && index != last; }, offerable);
        if (!pick) {
            if (!_saidAdsShort) engine::Log::Warning("Power-ups: no power-up with a weight can be offered for an ad");
            _saidAdsShort = true;
            return;
        }
        _currentActivePowerUpButtonIndex = *pick;
        AdsOfferButtons& button = *_powerUpsButtons[static_cast<std::size_t>(*pick)];
        button.gameObject().SetActive(true);
        button.DrawLast();
        ServiceCalls::PlaySound(SoundEffectType::AdsOffer);
        button.Initialize(_powerUpsWithAdsOnScreenTime);
        // A repeated pick is listed once, so the list matches the buttons on screen.
        if (!Holds(_shownOffers, *pick)) _shownOffers.push_back(*pick);
    }
}

// With the flag set, buttons whose record has no ad-offer mark, or that have no record, are left
// alone. The list of shown offers is emptied either way.
void PowerUpManager::HideOfferButtons(bool onlyWithButtonUi) {
    for (std::size_t i = 0; i < _powerUpsButtons.size(); ++i) {
        AdsOfferButtons* button = _powerUpsButtons[i].Get();
        if (!button) continue;
        if (onlyWithButtonUi && !(i < _powerUps.size() && _powerUps[i].UpdateButtonUi)) continue;
        button->Hide();
    }
    _shownOffers.clear();
}

// One weight per record in record order, so the position a draw picks is itself the power-up
// index.
std::vector<int> PowerUpManager::Weights(bool forShop) const {
    std::vector<int> weights;
    weights.reserve(_powerUps.size());
    for (const PowerUp& record : _powerUps) {
        weights.push_back(forShop ? record.SelectShopChance : record.SelectAdsChance);
    }
    return weights;
}

// The completion callback carries no argument, so the choice is remembered in _selectedPowerUpType
// before the ad is shown. The batch goes away at once, whether or not an ads service exists.
void PowerUpManager::ExecutePowerUp(int powerUpType) {
    if (!Valid(powerUpType)) return;
    DesignEvent("Powerups:" + Name(powerUpType) + ":StartAds");
    _selectedPowerUpType = powerUpType;
    if (auto ads = engine::Services::Get<IAds>()) {
        // Callbacks are set before the ad is shown. The other two are empty, so an ad that doesn't
        // complete starts no power-up here.
        ads->SetVideoCallbacks(engine::Action<>(this, &PowerUpManager::AdCompleted), {}, {});
        ads->ShowAd(AdsType::rewarded, 0);
    }
    DeactivePowerUpWithAds();
}

// Zeroing the timer gives a full _PowerUpsUiRefreshTime before the next batch, however long this
// one had been up.
void PowerUpManager::DeactivePowerUpWithAds() {
    _refreshTimer = 0.0f;
    HideOfferButtons(false);
    _isPowerUpWithAdsActive = false;
}

void PowerUpManager::AdCompleted() {
    DesignEvent("Powerups:" + Name(_selectedPowerUpType) + ":CompeletedWithAds");
    Begin(_selectedPowerUpType, StartPath::Ad, false);
}

// Three cases: offers that are due are redrawn, stored ones still in their period are reused, and
// unreadable ones are replaced without comparing. The cards come last because one is made for each
// offer held at that moment.
void PowerUpManager::InitializeShop() {
    SetActive(_notificationIcon, engine::Settings::GetInt(kNotificationKey) == 1);
    if (IsNewOffersAvailable()) {
        UpdateShopOffers();
    } else if (auto stored = ParseOffers(engine::Settings::GetString(kOffersKey))) {
        _currentShopOfferIndexes = *stored;
    } else {
        engine::Log::Warning("Power-ups: the stored shop offers '{}' are not {} offers; new ones are drawn",
                             engine::Settings::GetString(kOffersKey), _offersCount);
        RefreshShopOffers(false, -1);
    }
    CreateCards();
    ShowRefreshButton();
}

// The period is tested only here, at the start. A time that cannot be read, or that lies
// after now (the clock was set back), counts as due.
bool PowerUpManager::IsNewOffersAvailable() {
    // With no stored time, as on a first run, the offers are due.
    if (engine::Settings::HasKey(kLastRefreshKey)) {
        const auto last = DateTime::Parse(engine::Settings::GetString(kLastRefreshKey));
        const DateTime now = ServiceCalls::Now();
        // Hours held as a double, so a period such as 0.5 works.
        const std::chrono::duration<double, std::ratio<3600>> period(_shopOffersRefreshRateByHours);
        // With a period of 6 hours and a refresh at 10:00, a start at 15:59 keeps the offers and
        // one at 16:00 redraws them, since the test is strict.
        if (last && last->value <= now.value && now.value - last->value < period) return false;
    }
    // Finding new offers due also turns the badge on and stores it, so asking is not free of side
    // effects.
    GetPlayerNotified(true);
    return true;
}

// The old offers are loaded first so that the redraw has something to avoid. If they can't be
// read, comparing is switched off.
void PowerUpManager::UpdateShopOffers() {
    const auto stored = ParseOffers(engine::Settings::GetString(kOffersKey));
    if (stored) _currentShopOfferIndexes = *stored;
    RefreshShopOffers(stored.has_value(), -1);
}

// Offers that do not make _offersCount distinct records' indices count as absent.
std::optional<std::vector<int>> PowerUpManager::ParseOffers(std::string_view text) const {
    std::vector<int> offers;
    std::size_t begin = 0;
    // The bound includes the end of the text so that a trailing separator yields an empty last
    // piece, which is rejected. For "0|3|5" the pieces begin at 0, 2 and 4, and the next begin, 6,
    // ends the loop.
    while (begin <= text.size()) {
        const std::size_t end = std::min(text.find('|', begin), text.size());
        int value = 0;
        const char* first = text.data() + begin;
        const char* last = text.data() + end;
        const auto [stop, error] = std::from_chars(first, last, value);
        // The whole piece must be a number: "3x" stops early and fails. A repeated index or one
        // without a record also rejects the entire list, not just that piece.
        if (first == last || error != std::errc() || stop != last || !Valid(value) || Holds(offers, value)) {
            return std::nullopt;
        }
        offers.push_back(value);
        begin = end + 1;
    }
    // Raising or lowering _offersCount makes a list stored under the old count unusable, so
    // InitializeShop draws anew.
    if (static_cast<int>(offers.size()) != _offersCount) return std::nullopt;
    return offers;
}

void PowerUpManager::RefreshShopOffers(bool compareToTheOldOffers, int offerIndex) {
    // A copy, because draws must be compared with the offers as they were before this refresh.
    const std::vector<int> old = _currentShopOfferIndexes;
    std::vector<int> offers;
    // A held list of the wrong length is redrawn whole even when one slot was asked for.
    if (offerIndex == -1 || static_cast<int>(old.size()) != _offersCount) {
        for (int slot = 0; slot < _offersCount; ++slot) {
            const auto pick = PickOffer(old, offers, compareToTheOldOffers, kRefreshStrictTries);
            // Later slots would have the same choices, so the list is simply left short and the
            // warning below reports it.
            if (!pick) break;
            offers.push_back(*pick);
        }
    } else {
        // Kept slots stay where they are; a replaced one may hold nothing another slot holds.
        offers = old;
        for (int& offer : offers) {
            if (offer != offerIndex) continue;
            // Frees the slot, as -1 matches no record. For offers 2, 4, 0 with 4 sold, the taken
            // list becomes 2, -1, 0: the draw can't give 2 or 0, and may return to 4 once its
            // strict tries are spent.
            offer = -1;
            std::vector<int> taken = offers;
            const auto pick = PickOffer(old, taken, compareToTheOldOffers, kReplaceStrictTries);
            // With no other choice the slot keeps the offer it had, so the list doesn't shrink.
            offer = pick.value_or(offerIndex);
        }
    }
    if (static_cast<int>(offers.size()) < _offersCount && !_saidShopShort) {
        engine::Log::Warning("Power-ups: only {} power-ups can be sold, fewer than the shop's {} offers",
                             offers.size(), _offersCount);
        _saidShopShort = true;
    }
    _currentShopOfferIndexes = offers;
    engine::SettingsStore::Batch batch;
    batch.SetString(kOffersKey, JoinOffers(offers));
    // The time is renewed on single replacements too, so a purchase restarts the refresh period
    // for the whole shop.
    batch.SetString(kLastRefreshKey, ServiceCalls::Now().ToText());
    engine::Settings::Write(batch);
}

std::optional<int> PowerUpManager::PickOffer(const std::vector<int>& old, const std::vector<int>& taken,
                                             bool compare, int strictTries) const {
    // What other slots hold is barred in every try; the old offers are barred only in the strict
    // ones. With old 0, 1, 2 and taken 3, strict tries leave 4 and up, and later ones allow 0, 1
    // and 2 again.
    const auto free = [&taken](int index) { return !Holds(taken, index); };
    return PowerUpDraw::Pick(
        Weights(true), strictTries, [&](int index) { return free(index) && !(compare && Holds(old, index)); }, free);
}

void PowerUpManager::ForceRefreshShopOffers() {
    // Tested before anything changes, so a player who is short of the price keeps both currency
    // and offers.
    if (!CanAfford(_refreshPrice)) {
        ShowNotEnough(_refreshPrice.ItemType);
        return;
    }
    DesignEvent("Powerups:ShopRefreshed");
    ServiceCalls::PlaySound(SoundEffectType::Powerup_refreshingPowerupShop);
    Charge(_refreshPrice);
    RefreshShopOffers(true, -1);
    RefreshCards(false);
}

// Changes and stores the offers but not the cards; callers follow with RefreshCards. For a single
// replacement, _currentPurchasablePowerUpIndex must already hold the sold index.
void PowerUpManager::ForceRefreshShopOffersWithNoCost(bool changeThePurchasedPowerup) {
    ServiceCalls::PlaySound(SoundEffectType::Powerup_refreshingPowerupShop);
    RefreshShopOffers(true, changeThePurchasedPowerup ? _currentPurchasablePowerUpIndex : -1);
}

// The stored value and the icon change together; InitializeShop restores the icon from the stored
// value at the next start.
void PowerUpManager::GetPlayerNotified(bool notified) {
    engine::Settings::SetInt(kNotificationKey, notified ? 1 : 0);
    SetActive(_notificationIcon, notified);
}

void PowerUpManager::CreateCards() {
    engine::GameObject* prefab = _powerupShopItemPrefab.Get();
    engine::GameObject* parent = _powerupShopItemsParent.Get();
    if (!prefab || !parent) {
        engine::Log::Warning("Power-ups: the shop has no card template or no place for its cards");
        return;
    }
    for (std::size_t slot = 0; slot < _currentShopOfferIndexes.size(); ++slot) {
        engine::GameObject& copy = engine::Instantiate(*prefab, &parent->transform());
        copy.SetName("Card" + std::to_string(slot));
        PowerUpItem* card = copy.GetComponent<PowerUpItem>();
        if (!card) {
            engine::Log::Warning("Power-ups: the card template has no PowerUpItem");
            return;
        }
        // Listed before it is shown, because ShowCard looks the card up by its slot in this list.
        _currentItems.emplace_back(*card);
        ShowCard(static_cast<int>(slot), false);
    }
}

// A free card shows side walls at price zero while the slot's own offer stays untouched in
// _currentShopOfferIndexes, ready to be shown again later.
void PowerUpManager::ShowCard(int slot, bool free) {
    const auto at = static_cast<std::size_t>(slot);
    PowerUpItem* card = at < _currentItems.size() ? _currentItems[at].Get() : nullptr;
    if (!card || at >= _currentShopOfferIndexes.size()) return;
    const int index = free ? static_cast<int>(PowerUpType::SideWalls) : _currentShopOfferIndexes[at];
    if (!Valid(index)) return;
    const PowerUp& record = _powerUps[static_cast<std::size_t>(index)];
    const PackItems price = free ? PackItems{ShopCurrency::Gem, 0} : record.Price;
    card->Initialize(record.TitleKey, record.Icon, price, *this, index, free);
}

void PowerUpManager::RefreshCards(bool dropFree) {
    for (std::size_t slot = 0; slot < _currentItems.size() && slot < _currentShopOfferIndexes.size(); ++slot) {
        const PowerUpItem* card = _currentItems[slot].Get();
        if (!card) continue;
        // A free card normally differs from its slot's offer and is turned back by the first test.
        // If the slot also offers side walls the indices agree, and only dropFree restores the
        // price.
        if (card->Index != _currentShopOfferIndexes[slot] || (dropFree && card->freeItem)) {
            ShowCard(static_cast<int>(slot), false);
        }
    }
    ShowRefreshButton();
}

void PowerUpManager::ShowRefreshButton() {
    ItemUi* refresh = _refreshButton.Get();
    if (!refresh) return;
    const auto currency = static_cast<std::size_t>(_refreshPrice.ItemType);
    refresh->Initialize(currency < _propertiesIcons.size() ? _propertiesIcons[currency] : std::string(),
                        _refreshPrice.Amount);
}

void PowerUpManager::ShowPowerupShop(bool active) {
    if (active) DesignEvent("GUI:PowerupShop:On");
    // Opening and closing both clear the badge, since either way the player has seen the shop.
    GetPlayerNotified(false);
    PopUp* popup = _powerupShopPopup.Get();
    if (active) {
        SetActive(_powerupShopPanel, true);
        if (popup) popup->ShowThePopUp();
        return;
    }
    // Closing runs the popup's alternative callback, which closes the shop: only a shown
    // popup is closed, so that call ends here.
    if (popup && popup->IsShown()) popup->PopUpClose(false);
    SetActive(_powerupShopPanel, false);
}

// The popup's close button and the back key both close the whole shop.
void PowerUpManager::WireShopClose() {
    const engine::Action<> close = engine::Action<>::Keyed(this, 0, [this] { ShowPowerupShop(false); });
    if (PopUp* popup = _powerupShopPopup.Get()) popup->secondFunction = close;
    engine::GameObject* panel = _powerupShopPanel.Get();
    if (auto* observable = panel ? panel->GetComponent<UiComponentObservable>() : nullptr) {
        observable->CustomeOnClosedAction = {close};
    }
}

void PowerUpManager::PowerUpsPurchaseConfrimation(int index) {
    if (!Valid(index)) return;
    // Kept because the confirmation calls back without an argument; PurchasePowerUp() reads the
    // index from here.
    _currentPurchasablePowerUpIndex = index;
    const PowerUp& record = _powerUps[static_cast<std::size_t>(index)];
    if (!CanAfford(record.Price)) {
        ShowNotEnough(record.Price.ItemType);
        return;
    }
    auto confirmation = engine::Services::Get<IShopPurchasePopUp>();
    if (!confirmation) return;
    confirmation->InitializeShopPopUp(record.TitleKey, record.TitleKey, "yes_button", record.Icon, record.Price,
                                      engine::Action<>(this, &PowerUpManager::PurchasePowerUp));
}

void PowerUpManager::PurchasePowerUp() { PurchasePowerUp(_currentPurchasablePowerUpIndex, false); }

// Everything that can refuse the purchase comes first. After that the order is charge, replace the
// offer, redraw, close the shop, start. A free purchase skips the price test and the charge but is
// still reported, with an amount of 0.
void PowerUpManager::PurchasePowerUp(int index, bool free) {
    if (!Valid(index)) return;
    const PowerUp& record = _powerUps[static_cast<std::size_t>(index)];
    // The player's currency may have changed while the confirmation was open.
    if (!free && !CanAfford(record.Price)) {
        ShowNotEnough(record.Price.ItemType);
        return;
    }
    // Must precede the offer refresh below, which finds the slot to replace by this index.
    _currentPurchasablePowerUpIndex = index;
    const PackItems price = free ? PackItems{ShopCurrency::Gem, 0} : record.Price;
    if (auto analytics = engine::Services::Get<services::IAnalytics>()) {
        analytics->ResourceEvent(services::ResourceFlow::Sink, CurrencyName(price.ItemType),
                                 static_cast<float>(price.Amount), "PowerupShop", Name(index));
    }
    DesignEvent("Powerups:" + Name(index) + ":PowerupPurchase");
    if (!free) Charge(record.Price);
    // Replaces the slot that holds the bought power-up. A free side-walls card may match no slot;
    // the offers then stay as they are and just the stored time moves on.
    ForceRefreshShopOffersWithNoCost(true);
    RefreshCards(free);
    ShowPowerupShop(false);
    ++_purchases;
    StartAsFromShop(index, StartPath::Shop);
    // Comes after the start, so listeners see PowerupActivated before PowerupBought.
    PowerupBought->Raise();
}

// Redraws all slots until slot 1 differs from the gift, so the two cards don't both show side
// walls. After the last permitted refresh it goes on with whatever was drawn.
void PowerUpManager::FreePowerups() {
    constexpr int kHeld = static_cast<int>(PowerUpType::SideWalls);
    for (int refreshes = 0; refreshes < kFreeRefreshes; ++refreshes) {
        ForceRefreshShopOffersWithNoCost(false);
        if (_currentShopOfferIndexes.size() < 2 || _currentShopOfferIndexes[1] != kHeld) break;
    }
    // Must come before the free card is shown: run afterwards, it would find card 0 out of step
    // with its offer and turn it back.
    RefreshCards(false);
    ShowCard(0, true);
}

// The enum value is the position in the list. A value beyond the list gives null, which CanAfford
// takes as unaffordable, even at price 0, and Charge ignores.
IntVariable* PowerUpManager::Currency(ShopCurrency currency) const {
    const auto index = static_cast<std::size_t>(currency);
    return index < _playerProperties.size() ? _playerProperties[index].Get() : nullptr;
}

bool PowerUpManager::CanAfford(const PackItems& price) const {
    const IntVariable* have = Currency(price.ItemType);
    return have && have->RuntimeValue() >= price.Amount;
}

void PowerUpManager::Charge(const PackItems& price) {
    if (IntVariable* have = Currency(price.ItemType)) have->AddNewValue(-price.Amount);
}

// The dialogue names the currency that is short and leads to its part of the main shop.
void PowerUpManager::ShowNotEnough(ShopCurrency currency) {
    auto popups = engine::Services::Get<IGeneralPopups>();
    if (!popups) return;
    // Any currency other than coins gets the general resources text.
    const bool coins = currency == ShopCurrency::Coin;
    DialoguePopup dialogue;
    dialogue.title_key = coins ? "dialog_popup_not_enough_coins_title" : "dialog_popup_not_enough_resources_title";
    dialogue.message_key =
        coins ? "dialog_popup_not_enough_coins_message" : "dialog_popup_not_enough_resources_message";
    dialogue.headerIcon = IconType::Alert;
    dialogue.activeCloseBtn = true;
    dialogue.activeConfirmBtn = true;
    dialogue.confirmBtnText_key = "shop_title";
    // The currency is captured by value because the button is pressed after this method has
    // returned.
    dialogue.onConfirmBtnAction = engine::Action<>::Keyed(this, 0, [this, currency] { OpenMainShop(currency); });
    dialogue.gamePlayPause = true;
    popups->OpenDialoguePopup(dialogue);
}

void PowerUpManager::OpenMainShop(ShopCurrency currency) {
    // The power-up shop is closed first so that the main shop doesn't open on top of it.
    ShowPowerupShop(false);
    if (auto shop = engine::Services::Get<IShop>()) shop->ShowShopPanelWithNavigation(currency);
}

nlohmann::ordered_json PowerUpManager::Dump() const {
    nlohmann::ordered_json shown = nlohmann::ordered_json::array();
    for (int index : _shownOffers) shown.push_back(Name(index));
    nlohmann::ordered_json cards = nlohmann::ordered_json::array();
    for (const auto& ref : _currentItems) {
        const PowerUpItem* card = ref.Get();
        // Destroyed cards are left out, so positions in the dump can differ from slots.
        if (!card) continue;
        cards.push_back({{"index", card->Index}, {"price", card->PriceShown().Amount},
                         {"currency", CurrencyName(card->PriceShown().ItemType)}, {"free", card->freeItem}});
    }
    nlohmann::ordered_json starts;
    for (std::size_t i = 0; i < kPathNames.size(); ++i) starts[kPathNames[i]] = _starts[i];
    const BoolVariable* playing = _onPowerupPlaying.Get();
    return {{"playing", playing && playing->RuntimeValue()},
            {"adBatch", {{"shown", shown}, {"onScreen", _isPowerUpWithAdsActive}, {"timer", _refreshTimer}}},
            {"shop",
             {{"offers", JoinOffers(_currentShopOfferIndexes)},
              {"lastRefresh", engine::Settings::GetString(kLastRefreshKey)},
              {"badge", engine::Settings::GetInt(kNotificationKey) == 1},
              {"cards", cards}}},
            {"starts", starts},
            {"purchases", _purchases}};
}

}  // namespace game
