#pragma once

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticRegistry.h"
#include "game/foundation/IPanelHub.h"
#include "game/foundation/IntGameEvent.h"
#include "game/foundation/IntVariable.h"
#include "game/foundation/OpenPanelStack.h"
#include "game/foundation/TargetPlatform.h"
#include "game/services/IMainInterface.h"
#include "game/services/LevelUpReward.h"
#include "game/ui/WaitedPopup.h"

#include <deque>
#include <string>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class RtlText;
class Slider;
}  // namespace engine

namespace game {

class Localize;
class PopUp;
struct DateTime;

// The game scene's heads-up display and interface hub: the player's coins, gems, score,
// level and experience with their animated counters, the coin generator's bar, the queue
// that shows the reward-like popups one at a time, the stack of open panels that the back
// key closes, the quit dialogue, the rate-the-game flow and the leaderboard button.
//
// It is the IMainInterface and IPanelHub service; the queue's static calls reach the single
// instance, and the table reaches the same queue through IMainInterface.
class UiManager final : public engine::ComponentOf<UiManager>, public IMainInterface, public IPanelHub {
public:
    static constexpr const char* kRateUsShowLevelKey = "RateUsShowLevel";
    static constexpr const char* kRateUsCompletedKey = "RateUsCompeleted";
    // A change of more than this counts up (or down) on the label instead of jumping.
    static constexpr int kCurrencyCountThreshold = 2;
    static constexpr int kScoreCountThreshold = 10;
    static constexpr int kXpCountThreshold = 10;
    static constexpr float kCurrencyCountSeconds = 0.2f;
    static constexpr float kScoreCountSeconds = 0.5f;
    static constexpr float kXpCountSeconds = 0.2f;

    engine::Ref<engine::RtlText> _coinValueUiText;
    engine::Ref<engine::RtlText> _gemsValueUiText;
    engine::Ref<engine::RtlText> _scoreUiText;
    engine::Ref<engine::RtlText> _currentLevelUiText;
    engine::Ref<engine::RtlText> _levelProcessUiText;
    engine::Ref<engine::Slider> _levelProcessUiSlider;
    engine::Ref<engine::Slider> _coinGeneratorSlider;
    engine::Ref<Localize> _coinGeneratorSliderLocalize;
    engine::Ref<IntVariable> _playerCoins;
    engine::Ref<IntVariable> _playerXp;
    engine::Ref<IntVariable> _playerScore;
    engine::Ref<IntVariable> _playerGems;
    engine::Ref<IntVariable> _currentLevelXpCapacity;
    engine::Ref<IntVariable> _currentLevel;
    engine::Ref<IntVariable> _maximumCoinCapacity;
    // Seconds per generated coin.
    engine::Ref<IntVariable> _coinRegenerationCoolDown;
    engine::Ref<IntGameEvent> _levelUpRewardEvent;
    engine::Ref<engine::GameObject> _rateUsPanel;
    engine::Ref<PopUp> _rateUsPopup;
    engine::Ref<engine::Button> _leaderboardButton;
    // The first level at which the rate question may appear, and the levels to wait after
    // a refusal.
    int _showRateUsLevel = 5;
    int _rateUsSnoozLevel = 5;
    // The store edition and the application's identifier in it, for the rating page.
    TargetPlatform _targetPlatform = TargetPlatform::GooglePlay;
    std::string _applicationIdentifier;

    // The level and experience display follows its variables only once this is set (the
    // player's properties set it after their first level check).
    bool levelHandlerEnabled = false;

    static UiManager* Instance() { return _instance->Get(); }
    // Raised when a level-up popup is shown.
    static engine::Event<>& LevelUpEvent() { return *_levelUpEvent; }

    // The popup queue. Without a main interface a popup opens at once (and says so).
    static void RegisterInPopupWaitList(engine::Action<> OnShow, bool canShowWithAnotherPopup);
    static void ShowWaitedPopups();
    static void RemoveFromPopupWaitList();
    static void EnablePopups(bool enable);
    static bool ActivePopupIsParticle();
    // Fades the canvas group in (0 to 1) or out over `duration` seconds of real time.
    static void ShowCanvasFadeIn(bool show, engine::CanvasGroup& canvas, float duration);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool IsPlayerOnMainPage() override { return _uiComponents.Top() == nullptr; }
    void UiComponentEnabled(UiComponentObservable& component) override { _uiComponents.UiComponentEnabled(component); }
    void UiComponentDisabled(UiComponentObservable& component) override {
        _uiComponents.UiComponentDisabled(component);
    }
    void QueuePopup(engine::Action<> onShow, bool isParticle) override;
    void PopupFinished() override;
    bool ParticlesOnShow() override { return _currentCountOfActivePopups > 0 && _currentActivePopup.IsParticle; }
    // Closes every open panel, topmost first.
    void ReturnToMainPage();

    void InitializeUiFields();
    void UpdateUiFields();
    // `value`: the part of the current cool-down already elapsed, 0 to 1.
    void RegeneratorBar(float value, bool active);
    // Queues the level-up popup of `level`, which lists the level's `rewards`.
    void LevelUp(int level, std::vector<LevelUpReward> rewards);
    void levelUpReward();
    void levelUpRewardWithAdsReward();
    void RateUsHandler();
    void ButtonSound();
    void ShowLeaderboard();
    void OpenQuitDialogue();
    // Quits, so that the rewards still flying are credited, then saves the player and the
    // table at once.
    void CloseTheApplication();

    const OpenPanelStack& Panels() const { return _uiComponents; }
    const std::deque<WaitedPopup>& PopupWaitList() const { return _popupWaitList; }
    int CurrentCountOfActivePopups() const { return _currentCountOfActivePopups; }
    bool PopupsEnabled() const { return _enablePopups; }

    // "h:mm" on the local twelve-hour clock, as the quit dialogue shows when coins are full.
    static std::string ClockText(const DateTime& time);

private:
    void TryShow();
    void CoinsHandler();
    void GemsHandler();
    void ScoreHandler();
    void LevelHandler();
    void ShowCoins();
    void ShowGems();
    void ShowScore();
    void ShowXpLabel();
    void ShowXpBar();
    void SavePropertiesCache();
    void ShowLevelUpPopup(int level, const std::vector<LevelUpReward>& rewards);
    void GiveLevelUpReward(int factor);
    void ShowRateUsQuestion();
    void LikeTheGame();
    void DontLikeTheGame();
    void RateUsQuestionDismissed();
    void OnRateUsOpened();
    void OnRateUsClosed();
    void RateUsPanelBack();
    void SnoozeRateUs();
    void RateTheGame(TargetPlatform platform);
    int Level() const;

    static engine::RegisteredStatic<engine::Ref<UiManager>> _instance;
    static engine::RegisteredStatic<engine::Event<>> _levelUpEvent;

    int _playerCoinsCache = 0;
    int _playerGemsCache = 0;
    int _playerScoreCache = 0;
    int _playerXpCache = 0;
    int _currentLevelXpCapacityCache = 0;
    int _currentLevelCache = 0;

    bool _enablePopups = true;
    std::deque<WaitedPopup> _popupWaitList;
    int _popupWaitListShowLimit = 1;
    int _currentCountOfActivePopups = 0;
    WaitedPopup _currentActivePopup;
    OpenPanelStack _uiComponents;
};

}  // namespace game
