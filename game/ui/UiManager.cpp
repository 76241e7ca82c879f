/*
 * Keeps the interface's counters, its popup queue, its back key and its rate-the-game questions
 * working together. The counter handlers listen to shared variables and compare each new value
 * with a cached one, to decide whether a label counts or jumps; Start draws the first values and
 * fills those caches. Popups wait in a list and take a slot when shown, and whatever closes one
 * must report back so that the next can open. Level-ups and the rating question go through that
 * queue, while the quit and leaderboard dialogues bypass it. All static entry points depend on the
 * instance that Awake stores and OnDestroy clears.
 */
#include "game/ui/UiManager.h"

#include "engine/core/Debugger.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RtlText.h"
#include "engine/ui/Slider.h"
#include "game/foundation/CustomAnimations.h"
#include "game/foundation/CustomLerp.h"
#include "game/foundation/DateTime.h"
#include "game/foundation/SoundEffectType.h"
#include "game/foundation/UiComponentObservable.h"
#include "game/localization/Localize.h"
#include "game/services/IGeneralPopups.h"
#include "game/services/ILevelUpPopup.h"
#include "game/services/IRewardManager.h"
#include "game/services/ISavedGame.h"
#include "game/services/ServiceCalls.h"
#include "game/ui/GeneralPopupsManager.h"
#include "game/ui/PopUp.h"

#include <fmt/format.h>

#include <cmath>
#include <ctime>
#include <vector>

namespace game {

// Empty until Awake and again after OnDestroy, so the static queue calls check Instance() before
// using it.
engine::RegisteredStatic<engine::Ref<UiManager>> UiManager::_instance;
engine::RegisteredStatic<engine::Event<>> UiManager::_levelUpEvent;

namespace {
constexpr float kTextPopScale = 1.2f;
constexpr float kTextPopSeconds = 0.2f;

// A variable that is not assigned reads as 0, so the displays show zero instead of failing.
int Read(const engine::Ref<IntVariable>& variable) { return variable ? variable->RuntimeValue() : 0; }

// Experience over capacity; an empty bar for a quotient that is no number or no finite one
// (a capacity of 0 would otherwise fill the bar).
float Fraction(int xp, int capacity) {
    // Both operands are cast first because integer division would give 0 for 30 of 120 instead of
    // 0.25. The result is not clamped: 150 of 100 gives 1.5.
    const float fraction = static_cast<float>(xp) / static_cast<float>(capacity);
    return std::isfinite(fraction) ? fraction : 0.0f;
}

// A counter that goes away with the interface (a credit landing as the game closes) is not
// animated: it is never seen again, and no routine may start on it.
template <class T>
T* Animatable(const engine::Ref<T>& target) {
    T* live = target.Get();
    return live && !live->IsBeingDestroyed() ? live : nullptr;
}

void Write(const engine::Ref<engine::RtlText>& label, int value) {
    if (engine::RtlText* text = label.Get()) text->SetText(std::to_string(value));
}

// The analytics are not built yet: a design event is a log line.
void DesignEvent(std::string_view name) { engine::Log::Info("Design event: {}", name); }

// OnDisable passes newly built handlers rather than stored ones, so removal relies on two Actions
// with the same object and method being treated as the same listener.
void Listen(const engine::Ref<IntVariable>& variable, const engine::Action<>& handler, bool listen) {
    IntVariable* target = variable.Get();
    if (!target) return;
    if (listen) {
        target->AddListener(handler);
    } else {
        target->RemoveListener(handler);
    }
}

// Runs on unscaled time, so a fade still advances while the game's time scale is 0. A duration of
// 0 or less skips the loop, and with it the division, and sets the final alpha at once.
engine::Routine FadeCanvas(engine::CanvasGroup& canvas, float from, float to, float duration) {
    for (float elapsed = 0.0f; elapsed < duration; elapsed += engine::Time::UnscaledDeltaTime()) {
        // Halfway through a fade-out of 0.5 seconds, elapsed is 0.25 and the alpha is 1 + (0 - 1)
        // * 0.5 = 0.5.
        canvas.SetAlpha(from + (to - from) * (elapsed / duration));
        co_await engine::NextFrame();
    }
    // Frame steps rarely land exactly on the duration, so the last value written in the loop falls
    // short of the target; this line completes the fade.
    canvas.SetAlpha(to);
}
}  // namespace

void UiManager::RegisterInPopupWaitList(engine::Action<> OnShow, bool canShowWithAnotherPopup) {
    UiManager* manager = Instance();
    if (!manager) {
        engine::Log::Warning("Main interface: no popup queue; the popup opens at once");
        // Nothing is counted on this path. The matching RemoveFromPopupWaitList also does nothing
        // without an instance, so the two stay balanced.
        OnShow();
        return;
    }
    manager->QueuePopup(std::move(OnShow), canShowWithAnotherPopup);
}

void UiManager::ShowWaitedPopups() {
    if (UiManager* manager = Instance()) manager->TryShow();
}

void UiManager::RemoveFromPopupWaitList() {
    if (UiManager* manager = Instance()) manager->PopupFinished();
}

// With a free slot and an empty list, onShow runs inside this call, before it returns. Callers
// must have their state ready before they queue.
void UiManager::QueuePopup(engine::Action<> onShow, bool isParticle) {
    _popupWaitList.push_back({std::move(onShow), isParticle});
    TryShow();
}

// Must be called once for each popup the queue has shown. It frees that popup's slot and may open
// the next one before returning.
void UiManager::PopupFinished() {
    // A finish without a popup open would let two open at once later.
    if (_currentCountOfActivePopups == 0) {
        engine::Log::Warning("Main interface: a popup finished while none was open");
    } else {
        --_currentCountOfActivePopups;
    }
    TryShow();
}

// Disabling leaves an open popup alone and still accepts new entries; they only wait. Enabling
// shows the first waiting entry at once if a slot is free.
void UiManager::EnablePopups(bool enable) {
    UiManager* manager = Instance();
    if (!manager) return;
    manager->_enablePopups = enable;
    if (enable) manager->TryShow();
}

bool UiManager::ActivePopupIsParticle() {
    UiManager* manager = Instance();
    return manager && manager->_currentActivePopup.IsParticle;
}

// The fade starts from fully transparent or fully opaque, not from the canvas's present alpha, so
// a half-faded canvas jumps to that end first.
void UiManager::ShowCanvasFadeIn(bool show, engine::CanvasGroup& canvas, float duration) {
    engine::Routines::Start(FadeCanvas(canvas, show ? 0.0f : 1.0f, show ? 1.0f : 0.0f, duration), canvas);
}

// At most one entry is shown per call. An entry whose popup was destroyed while it waited
// can never finish, so it is dropped instead of holding the queue for ever.
void UiManager::TryShow() {
    while (_enablePopups && _currentCountOfActivePopups < _popupWaitListShowLimit && !_popupWaitList.empty()) {
        // The entry leaves the list before its action runs, because the action can come back into
        // the queue and would otherwise find itself still at the front.
        WaitedPopup next = std::move(_popupWaitList.front());
        _popupWaitList.pop_front();
        if (!next.Action) {
            engine::Log::Warning("Main interface: a queued popup is gone; the next one is shown");
            continue;
        }
        // Counted before the action runs, since a popup can finish inside it: ShowRateUsQuestion
        // does so when there is no dialogue service. PopupFinished then finds a count of 1 and not
        // 0.
        ++_currentCountOfActivePopups;
        // A copy, so the local entry stays callable even if a nested TryShow replaces this member
        // during the call. The member keeps its value after the popup finishes, which is why
        // ParticlesOnShow also checks the count.
        _currentActivePopup = next;
        next.Action();
        return;
    }
}

void UiManager::Awake() {
    *_instance = engine::Ref<UiManager>(*this);
    engine::Services::Register<IMainInterface>(*this);
    engine::Services::Register<IPanelHub>(*this);
    if (engine::Button* leaderboard = _leaderboardButton.Get()) {
        leaderboard->onClick().Add(engine::Action<>(this, &UiManager::ButtonSound));
        leaderboard->onClick().Add(engine::Action<>(this, &UiManager::ShowLeaderboard));
    }
    engine::GameObject* panel = _rateUsPanel.Get();
    if (auto* observable = panel ? panel->GetComponent<UiComponentObservable>() : nullptr) {
        // Assigned rather than appended, so closing the rating panel runs RateUsPanelBack in place
        // of any close action set before.
        observable->CustomeOnClosedAction = {engine::Action<>(this, &UiManager::RateUsPanelBack)};
    }
}

// Experience and capacity share one handler, so a level-up that changes both runs it twice. The
// level variable has no listener of its own; its label is refreshed when either of those two
// changes.
void UiManager::OnEnable() {
    Listen(_playerCoins, engine::Action<>(this, &UiManager::CoinsHandler), true);
    Listen(_playerXp, engine::Action<>(this, &UiManager::LevelHandler), true);
    Listen(_currentLevelXpCapacity, engine::Action<>(this, &UiManager::LevelHandler), true);
    Listen(_playerScore, engine::Action<>(this, &UiManager::ScoreHandler), true);
    Listen(_playerGems, engine::Action<>(this, &UiManager::GemsHandler), true);
}

// Must mirror OnEnable line for line; a listener left behind would still be called while the
// interface is disabled, and one removed too many would stop its counter.
void UiManager::OnDisable() {
    Listen(_playerCoins, engine::Action<>(this, &UiManager::CoinsHandler), false);
    Listen(_playerXp, engine::Action<>(this, &UiManager::LevelHandler), false);
    Listen(_currentLevelXpCapacity, engine::Action<>(this, &UiManager::LevelHandler), false);
    Listen(_playerScore, engine::Action<>(this, &UiManager::ScoreHandler), false);
    Listen(_playerGems, engine::Action<>(this, &UiManager::GemsHandler), false);
}

void UiManager::Start() {
    _currentActivePopup = WaitedPopup{};
    InitializeUiFields();
}

void UiManager::OnDestroy() {
    // Cleared only if it still points here, so destroying an older interface does not unhook a
    // newer one that has already taken its place.
    if (_instance->Get() == this) *_instance = nullptr;
    engine::Services::Unregister<IMainInterface>(*this);
    engine::Services::Unregister<IPanelHub>(*this);
}

void UiManager::Update() {
    if (!engine::Input::BackKeyDown()) return;
    // The overlay stands for a wait the player cannot leave (an ad on its way or on screen,
    // which takes the back key itself; a sign-in): a press here would close what the ad's
    // reward is for, or ask to quit behind it.
    if (const GeneralPopupsManager* popups = GeneralPopupsManager::Instance(); popups && popups->IsLoadingOpen()) {
        engine::Debugger::Log("UiManager: the back key waits for what the loading overlay stands for");
        return;
    }
    // One press closes one panel, the topmost; the quit dialogue is offered only when no panel is
    // open.
    if (UiComponentObservable* top = _uiComponents.Top()) {
        top->ObjectOnClose();
        return;
    }
    OpenQuitDialogue();
}

void UiManager::ReturnToMainPage() {
    // Works on a copy, because closing a panel can change the stack through UiComponentDisabled
    // while the loop is running.
    std::vector<UiComponentObservable*> open = _uiComponents.OpenPanels();
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        engine::Ref<UiComponentObservable> panel(*it);
        if (panel) panel->ObjectOnClose();
    }
}

void UiManager::InitializeUiFields() {
    Write(_coinValueUiText, Read(_playerCoins));
    Write(_gemsValueUiText, Read(_playerGems));
    Write(_scoreUiText, Read(_playerScore));
    Write(_currentLevelUiText, Read(_currentLevel));
    // Must come before the two calls below, which draw from the cache and not from the variables.
    // This first drawing ignores levelHandlerEnabled, so level and experience are visible before
    // the handler is switched on.
    SavePropertiesCache();
    ShowXpBar();
    ShowXpLabel();
}

// Unlike InitializeUiFields this goes through the handlers, so large differences are animated, and
// the level part does nothing until levelHandlerEnabled is set.
void UiManager::UpdateUiFields() {
    CoinsHandler();
    GemsHandler();
    ScoreHandler();
    LevelHandler();
}

void UiManager::SavePropertiesCache() {
    _playerCoinsCache = Read(_playerCoins);
    _playerGemsCache = Read(_playerGems);
    _playerScoreCache = Read(_playerScore);
    _playerXpCache = Read(_playerXp);
    _currentLevelXpCapacityCache = Read(_currentLevelXpCapacity);
    _currentLevelCache = Read(_currentLevel);
}

// Every count ends by writing what the cache holds then, so a change that jumped while an
// earlier count was running is what the label shows at the end.
void UiManager::CoinsHandler() {
    const int value = Read(_playerCoins);
    engine::RtlText* label = Animatable(_coinValueUiText);
    // The cache moves on even when there is no label to animate, so a later change is measured
    // from the latest value and not from an outdated one.
    const int cache = _playerCoinsCache;
    _playerCoinsCache = value;
    if (!label) return;
    CustomAnimations::TextPopAnimation(*label, kTextPopScale, kTextPopSeconds, 0.0f);
    // Widened before subtracting, as the difference of two distant ints can overflow. With a
    // threshold of 2, going from 10 to 12 jumps, while 10 to 13 or 10 to 7 counts.
    if (std::abs(static_cast<long long>(value) - cache) > kCurrencyCountThreshold) {
        CustomLerp::Lerp(false, *label, cache, value, kCurrencyCountSeconds, engine::Action<>(this, &UiManager::ShowCoins));
    } else {
        ShowCoins();
    }
}

// Follows the same steps as CoinsHandler, with the same threshold and duration.
void UiManager::GemsHandler() {
    const int value = Read(_playerGems);
    engine::RtlText* label = Animatable(_gemsValueUiText);
    const int cache = _playerGemsCache;
    _playerGemsCache = value;
    if (!label) return;
    CustomAnimations::TextPopAnimation(*label, kTextPopScale, kTextPopSeconds, 0.0f);
    if (std::abs(static_cast<long long>(value) - cache) > kCurrencyCountThreshold) {
        CustomLerp::Lerp(false, *label, cache, value, kCurrencyCountSeconds, engine::Action<>(this, &UiManager::ShowGems));
    } else {
        ShowGems();
    }
}

void UiManager::ScoreHandler() {
    const int value = Read(_playerScore);
    engine::RtlText* label = Animatable(_scoreUiText);
    const int cache = _playerScoreCache;
    _playerScoreCache = value;
    if (!label) return;
    CustomAnimations::TextPopAnimation(*label, kTextPopScale, kTextPopSeconds, 0.0f);
    // No absolute value here, unlike coins and gems: only a gain counts up. A reset from 500 to 0
    // gives -500, which is not above 10, so the label jumps.
    if (static_cast<long long>(value) - cache > kScoreCountThreshold) {
        CustomLerp::Lerp(false, *label, cache, value, kScoreCountSeconds, engine::Action<>(this, &UiManager::ShowScore));
    } else {
        ShowScore();
    }
}

void UiManager::LevelHandler() {
    // Returns before the caches are touched, so the first run after enabling measures its change
    // from the values stored by InitializeUiFields.
    if (!levelHandlerEnabled) return;
    const int xp = Read(_playerXp);
    const int capacity = Read(_currentLevelXpCapacity);
    const int cachedXp = _playerXpCache;
    const int cachedCapacity = _currentLevelXpCapacityCache;
    _playerXpCache = xp;
    _currentLevelXpCapacityCache = capacity;
    _currentLevelCache = Read(_currentLevel);
    Write(_currentLevelUiText, _currentLevelCache);
    // Only experience gained decides this. When a level-up lowers the experience, or only the
    // capacity changes, the difference is not above the threshold and both displays jump.
    const bool counts = static_cast<long long>(xp) - cachedXp > kXpCountThreshold;
    engine::Slider* bar = Animatable(_levelProcessUiSlider);
    if (bar && counts) {
        // Each end uses the capacity that belonged to its experience. Going from 20/100 to 50/100
        // slides the bar from 0.2 to 0.5.
        CustomLerp::Lerp(*bar, Fraction(cachedXp, cachedCapacity), Fraction(xp, capacity), kXpCountSeconds,
                         engine::Action<>(this, &UiManager::ShowXpBar));
    } else {
        ShowXpBar();
    }
    // The label is decided separately from the bar, so a missing one does not stop the other from
    // being animated.
    engine::RtlText* label = Animatable(_levelProcessUiText);
    if (label && counts) {
        CustomAnimations::TextPopAnimation(*label, kTextPopScale, kTextPopSeconds, 0.0f);
        CustomLerp::Lerp(false, *label, {double(cachedXp), double(cachedCapacity)}, {double(xp), double(capacity)}, '/',
                         kXpCountSeconds, engine::Action<>(this, &UiManager::ShowXpLabel));
    } else {
        ShowXpLabel();
    }
}

// Serves both as the direct write and as the end of a count. If coins go from 10 to 20 and then to
// 21 during the count, the count still ends by writing 21, because the cache is read here.
void UiManager::ShowCoins() { Write(_coinValueUiText, _playerCoinsCache); }

void UiManager::ShowGems() { Write(_gemsValueUiText, _playerGemsCache); }

void UiManager::ShowScore() { Write(_scoreUiText, _playerScoreCache); }

void UiManager::ShowXpLabel() {
    if (engine::RtlText* label = _levelProcessUiText.Get()) {
        label->SetText(fmt::format("{}/{}", _playerXpCache, _currentLevelXpCapacityCache));
    }
}

void UiManager::ShowXpBar() {
    if (engine::Slider* bar = _levelProcessUiSlider.Get()) {
        bar->SetValue(Fraction(_playerXpCache, _currentLevelXpCapacityCache));
    }
}

void UiManager::RegeneratorBar(float value, bool active) {
    Localize* label = _coinGeneratorSliderLocalize.Get();
    engine::Slider* bar = _coinGeneratorSlider.Get();
    if (!active) {
        if (label) label->SetKey("full_capacity");
        if (bar) bar->SetValue(0.0f);
        return;
    }
    const float coolDown = static_cast<float>(Read(_coinRegenerationCoolDown));
    // For a cool-down of 60 and a value of 0.25 this is 60 - 15 = 45 seconds. The cast drops the
    // fraction, so the label reads 0 during the last second.
    const int secondsLeft = static_cast<int>(coolDown - coolDown * value);
    if (label) label->SetKey("next_coin_time", {std::to_string(secondsLeft)});
    if (bar) bar->SetValue(value);
}

void UiManager::LevelUp(int level, std::vector<LevelUpReward> rewards) {
    // The callback owns the level and its rewards, because the entry may wait behind other popups
    // long after this call has returned.
    RegisterInPopupWaitList(engine::Action<>::Keyed(this, 0, [this, level, rewards = std::move(rewards)] {
                                ShowLevelUpPopup(level, rewards);
                            }),
                            false);
}

// The popup shows the level it was queued for: after a gain worth several levels each
// popup announces its own. Without a popup the plain reward is given, so the queue moves on.
void UiManager::ShowLevelUpPopup(int level, const std::vector<LevelUpReward>& rewards) {
    if (_levelUpEvent->Count() > 0) _levelUpEvent->Raise();
    auto popup = engine::Services::Get<ILevelUpPopup>();
    if (!popup) {
        engine::Log::Warning("Main interface: no level-up popup; the plain reward of level {} is given", level);
        // The queue has already counted this entry as open. Giving the reward also releases the
        // slot, which a plain return would hold for good.
        levelUpReward();
        return;
    }
    // The first action gives the plain reward and the second the doubled one. Both end in
    // GiveLevelUpReward, which frees the slot, so just one of them may run per popup.
    popup->InitializeLevelUpPopUp("level_up_title", "", "continue_button", level,
                                  engine::Action<>(this, &UiManager::levelUpReward),
                                  engine::Action<>(this, &UiManager::levelUpRewardWithAdsReward), rewards);
}

void UiManager::levelUpReward() { GiveLevelUpReward(1); }

void UiManager::levelUpRewardWithAdsReward() { GiveLevelUpReward(2); }

void UiManager::GiveLevelUpReward(int factor) {
    // Released first, so a popup that is already waiting opens ahead of the rating question that
    // may be queued next. The reward event follows last.
    RemoveFromPopupWaitList();
    RateUsHandler();
    if (IntGameEvent* reward = _levelUpRewardEvent.Get()) reward->Raise(factor);
}

void UiManager::RateUsHandler() {
    // The first call ever only stores the starting level and asks nothing, even if the player is
    // already past it. With the default of 5, a later call at level 5 or above queues the
    // question.
    if (!engine::Settings::HasKey(kRateUsShowLevelKey)) {
        engine::Settings::SetInt(kRateUsShowLevelKey, _showRateUsLevel);
        return;
    }
    // Only the presence of the key counts, not its value; once it is written the question is not
    // queued again.
    if (engine::Settings::HasKey(kRateUsCompletedKey)) return;
    if (Level() < engine::Settings::GetInt(kRateUsShowLevelKey)) return;
    RegisterInPopupWaitList(engine::Action<>(this, &UiManager::ShowRateUsQuestion), false);
}

// Runs from the queue with a slot taken. The yes, no and close actions each release it, and so
// does the path without a dialogue service.
void UiManager::ShowRateUsQuestion() {
    DialoguePopup question;
    question.message_key = "dialog_popup_like_game_message";
    question.headerIcon = IconType::none;
    question.activeCloseBtn = false;
    question.activeYesNoBtn = true;
    question.activeConfirmBtn = false;
    question.gamePlayPause = true;
    question.onYesBtnAction = engine::Action<>(this, &UiManager::LikeTheGame);
    question.onNoBtnAction = engine::Action<>(this, &UiManager::DontLikeTheGame);
    // Backed out of: the queue must still move on; the question comes again next time.
    question.onCloseBtnAction = engine::Action<>(this, &UiManager::RateUsQuestionDismissed);
    auto popups = engine::Services::Get<IGeneralPopups>();
    if (!popups) {
        RateUsQuestionDismissed();
        return;
    }
    popups->OpenDialoguePopup(question);
}

void UiManager::LikeTheGame() {
    // The slot is given back as soon as the question is answered; the rating panel that opens next
    // is not counted by the queue.
    RemoveFromPopupWaitList();
    DesignEvent("General:LikeTheGame");
    if (engine::GameObject* panel = _rateUsPanel.Get()) panel->SetActive(true);
    if (PopUp* popup = _rateUsPopup.Get()) {
        popup->InitializePopUp(engine::Action<>(this, &UiManager::OnRateUsOpened),
                               engine::Action<>(this, &UiManager::OnRateUsClosed));
    }
}

void UiManager::DontLikeTheGame() {
    RemoveFromPopupWaitList();
    // Needed because the stored level has already been reached: without a new one the question
    // would return at the next level-up reward.
    SnoozeRateUs();
    DesignEvent("General:DontLikeTheGame");
}

// Leaves the stored level unchanged, so the next RateUsHandler call can queue the question again
// without waiting for more levels.
void UiManager::RateUsQuestionDismissed() { RemoveFromPopupWaitList(); }

void UiManager::OnRateUsOpened() {
    DesignEvent("General:LikeTheGame:RateTheGame");
    if (engine::GameObject* panel = _rateUsPanel.Get()) panel->SetActive(false);
    // Ends the rate flow for good, as RateUsHandler returns early once this key exists.
    engine::Settings::SetInt(kRateUsCompletedKey, 1);
    RateTheGame(_targetPlatform);
}

void UiManager::OnRateUsClosed() {
    DesignEvent("General:LikeTheGame:DontRateTheGame");
    // Postponed rather than completed: the question may return after the snooze levels.
    SnoozeRateUs();
    if (engine::GameObject* panel = _rateUsPanel.Get()) panel->SetActive(false);
}

// The back key on the rating panel is its "later" button.
void UiManager::RateUsPanelBack() {
    // An active popup is closed through its own close method. Otherwise the panel is simply
    // hidden, and no snooze is stored here.
    if (PopUp* popup = _rateUsPopup.Get(); popup && popup->gameObject().activeInHierarchy()) {
        popup->PopUpClose(false);
        return;
    }
    if (engine::GameObject* panel = _rateUsPanel.Get()) panel->SetActive(false);
}

// Counts from the current level, not from the old threshold: a refusal at level 7 with the default
// of 5 moves the next question to level 12.
void UiManager::SnoozeRateUs() { engine::Settings::SetInt(kRateUsShowLevelKey, Level() + _rateUsSnoozLevel); }

// No store opens on the desktop: the address the phone would open is logged.
void UiManager::RateTheGame(TargetPlatform platform) {
    switch (platform) {
        case TargetPlatform::GooglePlay:
            engine::Log::Info("Rate the game: open market://details?id={}", _applicationIdentifier);
            return;
        case TargetPlatform::CafeBazaar:
            engine::Log::Info("Rate the game: ACTION_EDIT bazaar://details?id={} in com.farsitel.bazaar",
                              _applicationIdentifier);
            return;
    }
}

void UiManager::ButtonSound() { ServiceCalls::PlaySound(SoundEffectType::ClickCommonButton); }

// There is no game-services leaderboard on the desktop: the request always fails.
void UiManager::ShowLeaderboard() {
    DialoguePopup failure;
    failure.message_key = "Leaderboard_loadError";
    failure.headerIcon = IconType::none;
    failure.activeCloseBtn = true;
    failure.activeYesNoBtn = false;
    failure.activeConfirmBtn = false;
    failure.gamePlayPause = true;
    if (auto popups = engine::Services::Get<IGeneralPopups>()) popups->OpenDialoguePopup(failure);
}

// Opened directly and not through the queue, so it takes no slot, and its actions must not call
// RemoveFromPopupWaitList.
void UiManager::OpenQuitDialogue() {
    DialoguePopup quit;
    quit.title_key = "dialog_popup_quit_game_title";
    quit.headerIcon = IconType::Alert;
    quit.activeCloseBtn = false;
    quit.activeYesNoBtn = true;
    quit.activeConfirmBtn = false;
    quit.confirmBtnText_key = "ok_button";
    quit.gamePlayPause = true;
    quit.onYesBtnAction = engine::Action<>(this, &UiManager::CloseTheApplication);
    auto rewards = engine::Services::Get<IRewardManager>();
    // The reward pointer is tested first because the other branch uses it for the time and the
    // amount. Without the service the message that needs neither is shown.
    if (!rewards || rewards->IsCoinRegeneratorReachedTheCap()) {
        quit.message_key = "dialog_popup_quit_game_message_1";
    } else {
        quit.message_key = "dialog_popup_quit_game_message_2";
        // The order matters if the localized text fills its places by position: first the clock
        // time, then the coin capacity.
        quit.localizationReplaceStrings = {ClockText(rewards->CalculateMaximumOfflineRewardTime()),
                                           std::to_string(rewards->coinRegenerationCapacity())};
    }
    if (auto popups = engine::Services::Get<IGeneralPopups>()) popups->OpenDialoguePopup(quit);
}

void UiManager::CloseTheApplication() {
    // The saves below depend on this call returning, and they come after it so that they include
    // what quitting still credits.
    engine::Runtime::Current().Quit();
    if (auto saved = engine::Services::Get<ISavedGame>()) {
        saved->ManualSaveProperties(false);
        saved->ManualSaveActiveObjectsState(false);
    }
}

std::string UiManager::ClockText(const DateTime& time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time.value);
    std::tm local{};
    // Writes into the local struct, whereas localtime would return a shared static buffer that
    // another call could overwrite.
    localtime_r(&seconds, &local);
    // Hours 0 and 12 both leave a remainder of 0 and must read 12. So 15:05 becomes "3:05" and
    // 00:30 becomes "12:30", with no morning or afternoon mark.
    const int hour = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    return fmt::format("{}:{:02}", hour, local.tm_min);
}

int UiManager::Level() const { return Read(_currentLevel); }

}  // namespace game
