/*
 * Runs the jackpot from the first counted object to the return from its minigame. Changes of the
 * counter or the requirement refresh the bar and the buttons through listeners, and a press draws
 * a scene by weight, writes the stake to JackpotVisitRecord, spends the requirement and loads the
 * scene over the paused table. From there _miniGameState guards each step: the load callback opens
 * the visit or gives the jackpot back, CloseVisit starts the unload, and the unload callback makes
 * a new play possible. The static entry points do nothing until Start has registered the instance.
 */
#include "game/table/JackpotManager.h"

#include "game/table/JackpotVisitRecord.h"

#include "engine/core/AsyncOperation.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RtlText.h"
#include "game/localization/Localize.h"
#include "game/services/IChests.h"
#include "game/services/IRewardManager.h"
#include "game/table/Jackpot.h"
#include "game/table/RewardPayment.h"
#include "game/ui/GamePlayPauseHolds.h"
#include "game/ui/UiManager.h"
#include "services/analytics/IAnalytics.h"

#include <algorithm>
#include <string>

namespace game {
namespace {
constexpr float kShowSeconds = 0.6f;
constexpr float kFadeSeconds = 0.6f;
// Popups held back during the visit wait this long after it, so the table is seen first.
constexpr float kPopupsReturnSeconds = 2.0f;
constexpr const char* kFullKey = "jackpot_full";
constexpr const char* kCountKey = "jackpot_fill_count";

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* live = object.Get()) live->SetActive(active);
}

// The label's Localize shows the key's text in the player's language; a label without one
// shows the bare count.
void ShowBarText(engine::RtlText& label, const char* key, const std::vector<std::string>& replacements,
                 const std::string& count) {
    if (Localize* localize = label.GetComponent<Localize>()) {
        localize->ValueSetBefore = true;
        localize->SetKey(key, replacements);
        return;
    }
    label.SetText(count);
}

void DesignEvent(std::string_view name, double value) {
    if (auto analytics = engine::Services::Get<services::IAnalytics>()) analytics->DesignEvent(name, value);
}

}  // namespace

engine::RegisteredStatic<engine::Event<>> JackpotManager::JackpotFilled;
engine::RegisteredStatic<engine::Event<>> JackpotManager::MiniGameOpened;
engine::RegisteredStatic<engine::Ref<JackpotManager>> JackpotManager::_intance;

JackpotManager* JackpotManager::Instance() { return _intance->Get(); }

void JackpotManager::CloseTheMiniGame(int miniGameIndex) {
    JackpotManager* manager = Instance();
    if (!manager) {
        engine::Log::Warning("Jackpot: minigame {} closed with no jackpot manager", miniGameIndex);
        return;
    }
    manager->CloseVisit();
}

// Needs a live manager only as a gate; the payments go through the services. The visit's record is
// deleted after the winnings are paid, so the next start does not pay them a second time.
void JackpotManager::GiveReward(const std::vector<PropertiesReward>& reward, int rewardedChestIndex) {
    if (!Instance()) {
        engine::Log::Warning("Jackpot: a minigame's reward with no jackpot manager is not paid");
        return;
    }
    auto rewards = engine::Services::Get<IRewardManager>();
    for (const PropertiesReward& item : reward) {
        if (item.Amount <= 0) continue;
        if (item.Type == PropertiesRewardType::coin) DesignEvent("Rozerov:CoinGained", item.Amount);
        if (item.Type == PropertiesRewardType::gems) DesignEvent("Rozerov:GemGained", item.Amount);
        if (rewards) PayPropertiesReward(*rewards, item);
    }
    JackpotVisitRecord::End();
    if (rewardedChestIndex == -1) return;
    DesignEvent("Rozerov:RewardChestTier", rewardedChestIndex);
    if (auto chests = engine::Services::Get<IChests>()) chests->ChestReward(rewardedChestIndex);
}

// A visit the last run did not finish: what its balls had won is paid; before any ball had
// ended, the jackpot is given back. The counter the saver kept may be from before the start
// took its amount or after.
void JackpotManager::SettleCutShortVisit() {
    // Most starts find none: nothing is written then.
    if (!JackpotVisitRecord::Open()) return;
    // Read before End deletes the key. The record goes even when it cannot be read, so a bad one
    // is met at one start only.
    const std::optional<JackpotVisitRecord::Visit> visit = JackpotVisitRecord::Load();
    JackpotVisitRecord::End();
    IntVariable* counter = _jackpotFilledValue.Get();
    if (!visit || !counter) return;
    if (!visit->played) {
        engine::Log::Info("Jackpot: a visit cut short before its first ball ended gives the jackpot back");
        // With 50 before the start and 50 spent, a saved counter of 0 and one of 50 both give 50:
        // taking the larger avoids adding the stake twice.
        counter->NewValue(std::max(counter->RuntimeValue(), visit->counterBefore));
        return;
    }
    engine::Log::Info("Jackpot: a visit cut short pays what its balls had won");
    // The reverse case: with 50 before and 50 spent, a saved 50 drops to 0 and a saved 0 stays, so
    // the stake is taken exactly once.
    counter->NewValue(std::min(counter->RuntimeValue(), visit->counterBefore - visit->spent));
    GiveReward(visit->winnings, visit->chestTier);
}

// The target's size is taken here because JackpotVisualHandler later scales it to zero and needs a
// size to grow back to. The button stays shut until JackpotButtonHandler has looked at the
// counter.
void JackpotManager::OnEnable() {
    if (Jackpot* target = _jackPot.Get()) _jackpotDefaultSize = target->transform().localScale();
    if (engine::Button* button = _jackpotButton.Get()) button->SetInteractable(false);
    Listen(true);
}

void JackpotManager::OnDisable() { Listen(false); }

// Adds or removes the same pairs of variable and handler, so whatever OnEnable subscribes
// OnDisable takes off again. Unset variables are skipped.
void JackpotManager::Listen(bool listen) {
    const auto follow = [listen](auto* variable, const engine::Action<>& handler) {
        if (!variable) return;
        listen ? variable->AddListener(handler) : variable->RemoveListener(handler);
    };
    const engine::Action<> buttonHandler(this, &JackpotManager::JackpotButtonHandler);
    follow(_jackpotFilledValue.Get(), buttonHandler);
    follow(_jackpotRequierdAmountToUnlock.Get(), buttonHandler);
    follow(_jackpotEnabled.Get(), engine::Action<>(this, &JackpotManager::JackpotVisualHandler));
}

void JackpotManager::Start() {
    if (Jackpot* target = _jackPot.Get()) _jackpotObject = engine::Ref<engine::GameObject>(target->gameObject());
    *_intance = engine::Ref<JackpotManager>(*this);
    // Comes after the instance is set: GiveReward, called from here, pays nothing while Instance()
    // is null.
    SettleCutShortVisit();
    const engine::Action<> play(this, &JackpotManager::PlayJackpotMiniGame);
    if (engine::Button* button = _jackpotButton.Get()) button->onClick().Add(play);
    engine::GameObject* control = _jackpotMiniGamePlayButton.Get();
    if (engine::Button* button = control ? control->GetComponent<engine::Button>() : nullptr) button->onClick().Add(play);
    LogUnplayableMiniGames();
    // A feature still switched off starts hidden; switching it on shows it.
    if (BoolVariable* enabled = _jackpotEnabled.Get(); enabled && !enabled->RuntimeValue()) {
        if (engine::Button* button = _jackpotButton.Get()) button->gameObject().SetActive(false);
        if (Jackpot* target = _jackPot.Get()) target->gameObject().SetActive(false);
    }
    JackpotButtonHandler();
}

void JackpotManager::OnDestroy() {
    if (_intance->Get() == this) *_intance = nullptr;
    // A visit cut short by the table's own end leaves no hold behind.
    if (BoolVariable* pause = _gamePlayPause.Get()) GamePlayPauseHolds::Release(*pause, *this);
}

// Moves the target from end to end with a rest at each turn. Nothing advances while the gameplay
// pause is set, the rest timer included.
void JackpotManager::FixedUpdate() {
    if (!Active) return;
    if (const BoolVariable* pause = _gamePlayPause.Get(); pause && pause->RuntimeValue()) return;
    engine::GameObject* moving = _jackpotObject.Get();
    if (!moving) return;
    engine::Transform& target = moving->transform();
    const float step = engine::Time::FixedDeltaTime();
    if (_jackpotMovementSleep) {
        _jackpotSleepTimer += step;
        if (_jackpotSleepTimer > _jackPotDelay) {
            _jackpotSleepTimer = 0.0f;
            _jackpotMovementSleep = false;
        }
        return;
    }
    glm::vec3 position = target.position();
    // The step is made along world x, while the ends are tested on local x below, which centres
    // the sweep on the parent.
    position.x += (_jackpotForewardMovement ? 1.0f : -1.0f) * _jackPotMovementSpeed * step;
    target.SetPosition(position);
    // A range of 4 puts the ends at -2 and 2.
    const float halfRange = 0.5f * (_isBig ? _biggerVersionjackPotMovementRange : _defaultjackPotMovementRange);
    const float x = target.localPosition().x;
    // Only the end ahead is tested. A target that stopped at 2.01 with its end at 2 therefore
    // starts back towards -2 without turning again at once, and one left outside by a change to
    // the smaller range still finds its way back.
    if (_jackpotForewardMovement ? x > halfRange : x < -halfRange) JackpotResetVariables();
}

void JackpotManager::JackpotResetVariables() {
    _jackpotMovementSleep = true;
    _jackpotSleepTimer = 0.0f;
    _jackpotForewardMovement = !_jackpotForewardMovement;
}

// Stops at the requirement, so passes made while the jackpot is full add nothing to the next one.
void JackpotManager::CoinCollect(ObjectType type) {
    (void)type;
    IntVariable* counter = _jackpotFilledValue.Get();
    const IntVariable* required = _jackpotRequierdAmountToUnlock.Get();
    if (!counter || !required) return;
    if (counter->RuntimeValue() < required->RuntimeValue()) counter->AddNewValue(1);
}

bool JackpotManager::IsFilled() const {
    const IntVariable* counter = _jackpotFilledValue.Get();
    const IntVariable* required = _jackpotRequierdAmountToUnlock.Get();
    return counter && required && counter->RuntimeValue() >= required->RuntimeValue();
}

void JackpotManager::JackpotButtonHandler() {
    const IntVariable* counter = _jackpotFilledValue.Get();
    const IntVariable* required = _jackpotRequierdAmountToUnlock.Get();
    if (!counter || !required) return;
    const bool filled = IsFilled();
    if (filled) JackpotFilled->Raise();
    ShowFillBar(counter->RuntimeValue(), required->RuntimeValue(), filled);
    // With nothing that can be played, a full jackpot waits instead of offering a play.
    const bool playable = filled && HasPlayableMiniGame();
    if (engine::Button* button = _jackpotButton.Get()) button->SetInteractable(playable);
    SetActive(_jackpotMiniGamePlayButton, playable);
    SetActive(_onPlayMode, filled);
    SetActive(_onGatherMode, !filled);
}

void JackpotManager::ShowFillBar(int counter, int required, bool filled) {
    const std::string have = std::to_string(counter);
    const std::string need = std::to_string(required);
    if (engine::RtlText* label = _fillBarText.Get()) {
        const std::string count = have + "/" + need;
        if (filled) {
            ShowBarText(*label, kFullKey, {}, count);
        } else {
            ShowBarText(*label, kCountKey, {have, need}, count);
        }
    }
    if (engine::Image* bar = _fillBarImage.Get()) {
        // The division is reached only with a counter above 0 and below the requirement, so it
        // never divides by zero: 3 of 12 gives 0.25.
        bar->SetFillAmount(filled ? 1.0f : counter <= 0 ? 0.0f : static_cast<float>(counter) / required);
    }
}

void JackpotManager::JackpotVisualHandler() {
    const BoolVariable* enabled = _jackpotEnabled.Get();
    if (!enabled) return;
    engine::Button* button = _jackpotButton.Get();
    Jackpot* target = _jackPot.Get();
    if (!enabled->RuntimeValue()) {
        if (button) button->gameObject().SetActive(false);
        if (target) target->gameObject().SetActive(false);
        return;
    }
    if (button) {
        // Set to zero before the object is activated, so it does not flash at full size ahead of
        // the tween.
        button->transform().SetLocalScale(glm::vec3(0.0f));
        button->gameObject().SetActive(true);
        engine::Tweens::Scale(button->transform(), 1.0f, kShowSeconds).SetEase(engine::Ease::OutBack);
    }
    if (target) {
        target->transform().SetLocalScale(glm::vec3(0.0f));
        target->gameObject().SetActive(true);
        engine::Tweens::Scale(target->transform(), _jackpotDefaultSize, kShowSeconds).SetEase(engine::Ease::OutBack);
    }
}

void JackpotManager::Scale(float time, bool becomeBig) {
    _isBig = becomeBig;
    if (Jackpot* target = _jackPot.Get()) target->Scale(time, becomeBig);
}

// The one test behind the weights, the draw and the log, so the offer of a play and the draw
// itself go by the same rule.
bool JackpotManager::IsPlayable(const MiniGame& miniGame) const {
    if (miniGame.ShowChance <= 0) return false;
    if (engine::Runtime::Current().scenes().NameOf(miniGame.SceneIndex).empty()) return false;
    // The table's own scene loaded over itself would be a second table.
    return miniGame.SceneIndex != gameObject().scene().buildIndex();
}

void JackpotManager::LogUnplayableMiniGames() const {
    if (_miniGames.empty()) {
        engine::Log::Warning("Jackpot: no minigames are configured; a full jackpot cannot be played");
        return;
    }
    for (const MiniGame& miniGame : _miniGames) {
        if (IsPlayable(miniGame)) continue;
        engine::Log::Warning("Jackpot: minigame '{}' (scene {}, weight {}) cannot be played", miniGame.Name,
                             miniGame.SceneIndex, miniGame.ShowChance);
    }
}

int JackpotManager::PlayableWeight() const {
    int sum = 0;
    for (const MiniGame& miniGame : _miniGames) {
        if (IsPlayable(miniGame)) sum += miniGame.ShowChance;
    }
    return sum;
}

bool JackpotManager::HasPlayableMiniGame() const { return PlayableWeight() > 0; }

// Draws over the playable weights and walks the list until the running total passes the drawn
// number. With weights 2, 0 and 3 the sum is 5: a draw of 1 gives index 0, and a draw of 2 gives
// index 2, since 2 is not above 2 but 5 is. The index counts skipped entries too, so it fits
// _miniGames directly.
int JackpotManager::SelectMiniGame() const {
    const int sum = PlayableWeight();
    if (sum <= 0) return -1;
    const int drawn = engine::Random::Range(0, sum);
    int total = 0;
    for (std::size_t i = 0; i < _miniGames.size(); ++i) {
        if (!IsPlayable(_miniGames[i])) continue;
        total += _miniGames[i].ShowChance;
        if (total > drawn) return static_cast<int>(i);
    }
    return -1;
}

// Reached from both buttons. The full counter, the state and the draw are checked before anything
// is spent; a load that fails afterwards is made good by GiveBack.
void JackpotManager::PlayJackpotMiniGame() {
    if (!IsFilled()) return;
    if (_miniGameState != MiniGameState::None) {
        engine::Log::Info("Jackpot: a minigame is already under way; the play is ignored");
        return;
    }
    const int selected = SelectMiniGame();
    if (selected < 0) {
        engine::Log::Warning("Jackpot: no minigame can be played; nothing is spent");
        return;
    }
    MiniGameOpened->Raise();
    _spentAmount = _jackpotRequierdAmountToUnlock->RuntimeValue();
    // Written before the counter is lowered, since SettleCutShortVisit can settle from the earlier
    // value whether or not the lowered one was saved.
    JackpotVisitRecord::Begin(_jackpotFilledValue->RuntimeValue(), _spentAmount);
    // Subtracts rather than clears: a counter of 12 with a requirement of 10 keeps 2.
    _jackpotFilledValue->AddNewValue(-_spentAmount);
    LoadMiniGame(_miniGames[static_cast<std::size_t>(selected)].SceneIndex);
}

void JackpotManager::LoadMiniGame(int sceneIndex) {
    // The return from an earlier visit may still be waiting when the next one starts; left
    // running, it would open the interface and the popups over the new minigame.
    engine::Routines::Stop(_returnRoutine);
    auto loading = engine::SceneManager::LoadSceneAsync(sceneIndex, engine::LoadSceneMode::Additive);
    if (!loading) {
        engine::Log::Error("Jackpot: the minigame scene {} could not be loaded; the jackpot is given back", sceneIndex);
        GiveBack();
        return;
    }
    _miniGameState = MiniGameState::Loading;
    _loadedSceneIndex = sceneIndex;
    loading->completed.Add(engine::Action<>(this, &JackpotManager::OnMiniGameLoaded));
    // Hiding the interface, holding back popups and freezing the table are undone by GiveBack, or
    // by CloseVisit together with ReturnInterface.
    SetInterfaceShown(false);
    if (UiManager* interface = UiManager::Instance()) interface->ReturnToMainPage();
    UiManager::EnablePopups(false);
    FreezeTable(true);
}

void JackpotManager::OnMiniGameLoaded() {
    if (_miniGameState != MiniGameState::Loading) return;
    const engine::Scene* scene = engine::SceneManager::GetSceneByBuildIndex(_loadedSceneIndex);
    if (scene && scene->ObjectCount() > 0) {
        _miniGameState = MiniGameState::Open;
        return;
    }
    // Nothing to play and nothing that could close the visit: the table would stay frozen.
    engine::Log::Error("Jackpot: the minigame scene {} gave nothing to play; the jackpot is given back",
                       _loadedSceneIndex);
    if (scene) engine::SceneManager::UnloadSceneAsync(_loadedSceneIndex);
    GiveBack();
}

// The amount is added, not an earlier value restored, so a change made to the counter in the
// meantime is kept. The record must go too, or the next start would settle a visit that is already
// made good.
void JackpotManager::GiveBack() {
    _jackpotFilledValue->AddNewValue(_spentAmount);
    _spentAmount = 0;
    JackpotVisitRecord::End();
    // A load refused at once had not yet shut anything.
    if (_miniGameState == MiniGameState::None) return;
    _miniGameState = MiniGameState::None;
    _loadedSceneIndex = -1;
    SetInterfaceShown(true);
    // SetInterfaceShown(true) leaves presses shut; here they return at once, without the wait
    // ReturnInterface makes.
    SetInterfaceInteractable(true);
    UiManager::EnablePopups(true);
    FreezeTable(false);
}

// Only an open visit can close, so a second call during the unload changes nothing. The record is
// left alone here; GiveReward deletes it.
void JackpotManager::CloseVisit() {
    if (_miniGameState != MiniGameState::Open) {
        engine::Log::Warning("Jackpot: no minigame is open to close");
        return;
    }
    _miniGameState = MiniGameState::Closing;
    _spentAmount = 0;
    SetInterfaceShown(true);
    auto unloading = engine::SceneManager::UnloadSceneAsync(_loadedSceneIndex);
    // With no operation to wait for, the last step is taken directly; otherwise the state would
    // stay at Closing and later plays would be ignored.
    if (unloading) {
        unloading->completed.Add(engine::Action<>(this, &JackpotManager::OnMiniGameUnloaded));
    } else {
        OnMiniGameUnloaded();
    }
    _returnRoutine = engine::Routines::Start(ReturnInterface(), *this);
    FreezeTable(false);
}

void JackpotManager::OnMiniGameUnloaded() {
    if (_miniGameState != MiniGameState::Closing) return;
    _miniGameState = MiniGameState::None;
    _loadedSceneIndex = -1;
}

engine::Routine JackpotManager::ReturnInterface() {
    // Presses wait until the interface can be seen again.
    co_await engine::WaitRealtime(kFadeSeconds);
    SetInterfaceInteractable(true);
    // The first wait is part of the total: presses return after 0.6 seconds, and 2.0 - 0.6 = 1.4
    // more bring the popups back 2.0 seconds after the start.
    co_await engine::WaitRealtime(kPopupsReturnSeconds - kFadeSeconds);
    UiManager::EnablePopups(true);
}

// Hiding shuts presses at once, whereas showing leaves them shut until the caller opens them with
// SetInterfaceInteractable.
void JackpotManager::SetInterfaceShown(bool show) {
    for (const engine::Ref<engine::CanvasGroup>& group : _canvasGroups) {
        engine::CanvasGroup* live = group.Get();
        if (!live) continue;
        UiManager::ShowCanvasFadeIn(show, *live, kFadeSeconds);
    }
    // The fade sets only the alpha: a hidden interface must not take presses either.
    if (!show) SetInterfaceInteractable(false);
}

void JackpotManager::SetInterfaceInteractable(bool interactable) {
    for (const engine::Ref<engine::CanvasGroup>& group : _canvasGroups) {
        engine::CanvasGroup* live = group.Get();
        if (!live) continue;
        live->SetInteractable(interactable);
        live->SetBlocksRaycasts(interactable);
    }
}

// The hold is taken and released in this manager's name, which is why OnDestroy can release it
// without asking whether a visit was under way.
void JackpotManager::FreezeTable(bool freeze) {
    BoolVariable* pause = _gamePlayPause.Get();
    if (!pause) {
        engine::Log::Warning("Jackpot: no gameplay pause to hold for the minigame");
        return;
    }
    if (freeze) {
        GamePlayPauseHolds::Hold(*pause, *this);
    } else {
        GamePlayPauseHolds::Release(*pause, *this);
    }
}

}  // namespace game
