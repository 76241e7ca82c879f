/*
 * Takes the player from the loading scene into the game scene. Start launches LoadScene, a routine
 * that works through the steps in a fixed order, from the language through the account, the
 * loadable components and the saved state to the fade-out. Many steps poll a member flag that a
 * popup button, a service callback or a component's loaded event sets, so the routine and its
 * callbacks meet in those fields. A first choice of language ends the routine and loads the
 * loading scene again, with ReloadingTheGame raised so that the next run can skip some work.
 */
#include "game/startup/MainLoadingManager.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Settings.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/Localize.h"
#include "game/persistence/SaveAndLoadManager.h"
#include "game/services/IDeviceServices.h"
#include "game/services/IGeneralPopups.h"
#include "game/services/ServiceCalls.h"
#include "game/startup/Network.h"
#include "game/startup/PlatformManager.h"
#include "game/startup/PlayerAccountManager.h"
#include "game/startup/StartupDialogue.h"
#include "game/ui/PopUp.h"
#include "services/analytics/IAnalytics.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace game {
namespace {
constexpr int kLoadingScene = 0;
// The index loads the game scene and the name below finds it afterwards, so both must mean the
// same scene.
constexpr int kGameScene = 1;
constexpr const char* kGameSceneName = "MainGame";
// Seconds between two looks at a component, a popup or an answer.
constexpr double kComponentPoll = 0.3;
constexpr double kPopupPoll = 0.2;
// The cloud save messages report their number of polls as seconds, which holds only while this is
// 1.
constexpr double kPoll = 1.0;
// The tips' keys: this prefix and the tip's index.
constexpr const char* kTipKeyPrefix = "loading_tip_";
// Waiting this long for the loadable components asks them again.
constexpr float kForceLoadAfter = 4.0f;

// "50" for a whole percentage, "50.5" otherwise: one decimal at most.
std::string PercentText(float percentage) {
    // Rounding to tenths comes first and decides the form: 49.96 becomes 50 and prints "50", while
    // 50.46 becomes 50.5 and prints "50.5".
    const float rounded = std::round(percentage * 10.0f) / 10.0f;
    if (rounded == std::floor(rounded)) return fmt::format("{}", static_cast<int>(rounded));
    return fmt::format("{:.1f}", rounded);
}
}  // namespace

engine::RegisteredStatic<bool> MainLoadingManager::_loading{false};
engine::RegisteredStatic<MainLoadingManager::Step> MainLoadingManager::_step{Step::NotStarted};
engine::RegisteredStatic<float> MainLoadingManager::_shownPercentage{0.0f};
engine::RegisteredStatic<std::optional<std::string>> MainLoadingManager::_requiredVersion;
// Set at the end of LoadGameScene and read by the next LoadScene, to tell a restart from the first
// start.
engine::RegisteredStatic<bool> MainLoadingManager::_loadedBefore{false};

// Without a default case a compiler can warn when a new step is missing here; the "?" is reached
// only by a value that matches no case.
std::string_view MainLoadingManager::StepName(Step step) {
    switch (step) {
        case Step::NotStarted: return "NotStarted";
        case Step::Starting: return "Starting";
        case Step::Language: return "Language";
        case Step::Network: return "Network";
        case Step::Account: return "Account";
        case Step::LoadableComponents: return "LoadableComponents";
        case Step::RequiredVersion: return "RequiredVersion";
        case Step::VersionCheck: return "VersionCheck";
        case Step::TermsOfService: return "TermsOfService";
        case Step::SignIn: return "SignIn";
        case Step::CloudSave: return "CloudSave";
        case Step::SavedState: return "SavedState";
        case Step::GameScene: return "GameScene";
        case Step::FadeOut: return "FadeOut";
        case Step::Done: return "Done";
    }
    return "?";
}

// Each reference is written back as the map gives it; one left out here keeps its old target.
void MainLoadingManager::RemapReferences(const engine::CloneMap& map) {
    _loadingText = map.Remap(_loadingText);
    _tipsText = map.Remap(_tipsText);
    _applicationVersionText = map.Remap(_applicationVersionText);
    _loadingSlider = map.Remap(_loadingSlider);
    _loadingCanvasGroup = map.Remap(_loadingCanvasGroup);
    _loadingPanel = map.Remap(_loadingPanel);
    _loginPanel = map.Remap(_loginPanel);
    _googleLoginButton = map.Remap(_googleLoginButton);
    _guestLoginButton = map.Remap(_guestLoginButton);
    _termsOfServiceCanvas = map.Remap(_termsOfServiceCanvas);
    _termsOfServicePopup = map.Remap(_termsOfServicePopup);
    _selectLanguageCanvas = map.Remap(_selectLanguageCanvas);
    _selectLanguagePopup = map.Remap(_selectLanguagePopup);
}

// The order matters: ResolveLoadables may replace an entry's component by the instance that stays,
// and Subscribe must attach to that one rather than to the copy being destroyed.
void MainLoadingManager::OnEnable() {
    ResolveLoadables();
    Subscribe(true);
}

void MainLoadingManager::OnDisable() { Subscribe(false); }

void MainLoadingManager::Start() {
    if (auto analytics = engine::Services::Get<services::IAnalytics>()) analytics->Initialize();
    // Login compares the number it gets with the AccountStatus values, so the numbers here must
    // follow that enum.
    if (engine::Button* google = _googleLoginButton.Get()) google->onClick().Add(engine::Action<>::Keyed(this, 2, [this] { Login(2); }));
    if (engine::Button* guest = _guestLoginButton.Get()) guest->onClick().Add(engine::Action<>::Keyed(this, 1, [this] { Login(1); }));
    // Starting at the full duration makes the first tip appear at once: with a duration of 5 s and
    // a frame of 0.02 s, the first Update reaches 5.02 and passes the limit.
    _tipsTimer = _tipsShowDuration;
    StartRoutine(LoadScene());
}

void MainLoadingManager::Update() { Tips(); }

void MainLoadingManager::SetStep(Step step) {
    *_step = step;
    engine::Log::Info("Loading: {}", StepName(step));
}

// Runs the whole start-up. Each awaited step finishes before the next begins; the two co_return
// statements in the language step end this run because the loading scene is already being loaded
// again.
engine::Routine MainLoadingManager::LoadScene() {
    *_loading = true;
    SetStep(Step::Starting);
    // A restart: the state the last game saved is read again rather than the copy held
    // from the start before.
    if (*_loadedBefore && !SaveAndLoadManager::ReloadingTheGame()) SaveAndLoadManager::ClearCache();
    // A setting that was never written reads as 0 and counts as first use. The value decides later
    // whether CloudSave asks the player before loading.
    _googleServicesFirstTimeUse = engine::Settings::GetInt(kGoogleServicesFirstTimeKey, 0) == 0;
    if (Localize* version = _applicationVersionText.Get()) {
        version->SetKey("game_version", {PlatformManager::ApplicationVersion()});
    }
    // The bar's label holds a mark for its number: it shows 0 until the first progress.
    ShowBar(0.0f, "0");
    co_await engine::Wait(1.0);

    SetStep(Step::Language);
    // A stored language passes over the whole step. Otherwise CafeBazaar asks the player and
    // GooglePlay takes English; the run after the reload relies on finding the key stored, or it
    // would come through here again.
    if (!engine::Settings::HasKey(LocalizationManager::kLanguageKey)) {
        switch (PlatformManager::CurrentTargetPlatform()) {
            case TargetPlatform::CafeBazaar:
                _languageChosen = false;
                ShowSelectLanguagePopup(engine::Action<>::Keyed(this, 0, [this] {
                    _languageChosen = true;
                    if (engine::GameObject* canvas = _selectLanguageCanvas.Get()) canvas->SetActive(false);
                    ReloadLoadingScene();
                }));
                while (!_languageChosen) co_await engine::Wait(kPopupPoll);
                co_return;
            case TargetPlatform::GooglePlay:
                if (LocalizationManager* localization = LocalizationManager::Instance()) {
                    localization->SelectLanguageInLoading("English");
                }
                ReloadLoadingScene();
                co_return;
        }
    }

    co_await WaitForNetwork();
    ServiceCalls::PlaySound(SoundEffectType::LogoType);
    co_await WaitForAccount();
    co_await WaitForLoadableComponents();
    // Leaves the value that CheckVersion tests, so it has to run first.
    co_await ReadRequiredVersion();
    co_await CheckVersion();

    SetStep(Step::TermsOfService);
    if (SaveAndLoadManager::InitializeForTheFirstTime() &&
        PlatformManager::CurrentTargetPlatform() == TargetPlatform::GooglePlay) {
        // Cleared before the popup is shown, like _languageChosen above: when the popup is missing
        // the action runs inside the call, and clearing the flag afterwards would lose that answer
        // and leave the loop waiting.
        _termsAccepted = false;
        ShowTermsOfServicePopup(engine::Action<>::Keyed(this, 1, [this] {
            _termsAccepted = true;
            if (engine::GameObject* canvas = _termsOfServiceCanvas.Get()) canvas->SetActive(false);
        }));
        while (!_termsAccepted) co_await engine::Wait(kPopupPoll);
    }

    SetStep(Step::SignIn);
    if (PlayerAccountManager::GetPlayerAccountLoginStatus() == AccountStatus::Google) {
        // Up to ten looks, one second apart, ending early once the login is there. The state is
        // asked again after the loop, so a login during the last second still counts; without one
        // the cloud save step is skipped.
        for (int poll = 0; poll < 10; ++poll) {
            _googlePlayServiceLoggined = Network::PlayServiceLoggined();
            if (_googlePlayServiceLoggined) break;
            co_await engine::Wait(kPoll);
        }
    }
    if (Network::PlayServiceLoggined()) co_await CloudSave();

    SetStep(Step::SavedState);
    // The flag stays up until here because the account and loadable component steps read it.
    // Clearing it lets the next start count as an ordinary one.
    if (SaveAndLoadManager::ReloadingTheGame()) {
        SaveAndLoadManager::EnableSaving();
        SaveAndLoadManager::ReloadingTheGame() = false;
    }
    LoadPropertiesAndObjects(false);
    if (BoolVariable* pause = _gamePlayPause.Get()) pause->SetRuntimeValue(false);

    co_await LoadGameScene();
    co_await FadeOutLoadingScene(_loadingFadeOutDuration);
}

engine::Routine MainLoadingManager::WaitForNetwork() {
    SetStep(Step::Network);
    auto reachable = [] {
        // A missing device service counts as reachable, so its absence does not hold the start-up.
        auto device = engine::Services::Find<IDeviceServices>();
        return !device || device->IsInternetReachable();
    };
    // The connection is tested again after each answer, so "try again" brings the dialogue back
    // until the network is there.
    while (!reachable()) {
        _dialogueAnswered = false;
        OpenDialogue("dialog_popup_connection_error_title", "dialog_popup_network_error_message", "try_again_button",
                     false);
        while (!_dialogueAnswered) co_await engine::NextFrame();
    }
}

// With no account yet, the login panel stays up until a status appears, and the early return keeps
// _googleServicesFirstTimeUse as it was, so CloudSave can still ask its question. An account known
// from the start clears it, and the question is not asked. A reload leaves both the member and the
// setting alone.
engine::Routine MainLoadingManager::WaitForAccount() {
    SetStep(Step::Account);
    if (HandleLoadingAndLoginPanels() == AccountStatus::None) {
        while (HandleLoadingAndLoginPanels() == AccountStatus::None) co_await engine::Wait(kPoll);
        co_return;
    }
    if (SaveAndLoadManager::ReloadingTheGame()) co_return;
    _googleServicesFirstTimeUse = false;
    engine::Settings::SetInt(kGoogleServicesFirstTimeKey, 1);
}

// After a reload the wait is skipped, unless a component has still not loaded (the clock
// asked for before the reload may still be on its way): play never starts without it.
engine::Routine MainLoadingManager::WaitForLoadableComponents() {
    SetStep(Step::LoadableComponents);
    // Catches components that were replaced or finished loading since OnEnable.
    ResolveLoadables();
    if (SaveAndLoadManager::ReloadingTheGame() && AllLoadablesLoaded()) co_return;
    float loadTimer = 0.0f;
    // Sets _loadableComponentsLoaded afresh, so the loop is not entered when nothing is left to
    // wait for.
    HandleLoadableComponents();
    while (!_loadableComponentsLoaded) {
        // DeltaTime covers one frame only, so the length of the poll is added by hand. At 0.02 s a
        // frame each round adds 0.32 s: twelve rounds give 3.84, the thirteenth gives 4.16, passes
        // the limit and asks the components again.
        loadTimer += engine::Time::DeltaTime() + static_cast<float>(kComponentPoll);
        HandleLoadableComponents();
        if (loadTimer > kForceLoadAfter) {
            loadTimer = 0.0f;
            ForceLoadLoadableComponents();
        }
        co_await engine::Wait(kComponentPoll);
        HandleLoadableComponents();
    }
}

// Asks once a second until a value that is not empty arrives or the time is up. The wait comes
// before the test, so even a value found at the first look costs a second. With a limit of 5 s,
// the fifth empty look gives up and the value stays unset, which makes CheckVersion return at
// once.
engine::Routine MainLoadingManager::ReadRequiredVersion() {
    SetStep(Step::RequiredVersion);
    *_requiredVersion = std::nullopt;
    double waited = 0.0;
    while (true) {
        std::optional<std::string> value = Network::GetRemoteConfig(kRequiredVersionKey);
        const bool obtained = value && !value->empty();
        if (obtained) engine::Log::Info("Required Version :: {}", *value);
        co_await engine::Wait(kPoll);
        waited += kPoll;
        if (obtained) {
            *_requiredVersion = std::move(value);
            co_return;
        }
        if (waited >= _requiredVersionWaitSeconds) {
            engine::Log::Warning("Loading: no required version from the remote configuration after {} s; going on "
                                 "without the version check",
                                 _requiredVersionWaitSeconds);
            co_return;
        }
    }
}

engine::Routine MainLoadingManager::CheckVersion() {
    SetStep(Step::VersionCheck);
    if (!*_requiredVersion) co_return;
    // There is no way past this loop while the comparison fails: the answer opens the store page,
    // and three seconds later the version is compared again.
    while (!PlatformManager::CompareApplicationVersion(**_requiredVersion)) {
        // Cleared before OpenDialogue, which sets it at once when there is no popup service.
        _dialogueAnswered = false;
        OpenDialogue("dialog_popup_version_is_old_title", "dialog_popup_version_is_old", "update_button", false);
        while (!_dialogueAnswered) co_await engine::Wait(kPoll);
        PlatformManager::OpenStorePage();
        co_await engine::Wait(3.0);
    }
}

engine::Routine MainLoadingManager::CloudSave() {
    SetStep(Step::CloudSave);
    // Each wait takes a new number and its callback keeps a copy. Raising the number after the
    // loop makes a late answer stale: if the counter stood at 0, the check holds 1, the counter
    // moves on to 2, and an answer arriving then finds 1 against 2 and is dropped.
    const std::uint64_t check = ++_cloudWait;
    _cloudSaveExists.reset();
    SaveAndLoadManager::IsThereAnyCloudSaves(engine::Action<bool>::Keyed(this, check, [this, check](bool exists) {
        if (check != _cloudWait) {
            engine::Log::Warning("Loading: the cloud save check answered after its wait; the answer is ignored");
            return;
        }
        _cloudSaveExists = exists;
        engine::Log::Info("save check result {}", exists);
    }));
    for (int poll = 0; poll < _cloudCheckPolls && !_cloudSaveExists; ++poll) {
        engine::Log::Info("Waiting for save check result");
        co_await engine::Wait(kPoll);
    }
    ++_cloudWait;
    if (!_cloudSaveExists) {
        engine::Log::Warning("Loading: no answer to the cloud save check after {} s; going on as if a cloud save "
                             "exists",
                             _cloudCheckPolls);
    }
    // Silence counts as a save that exists, so a slow service still leads to the question. The
    // value decides only about the question; the load below is also tried when no save was
    // reported.
    const bool exists = _cloudSaveExists.value_or(true);
    if (_googleServicesFirstTimeUse && exists) {
        _dialogueAnswered = false;
        OpenDialogue("dialog_popup_google_load_save_in_loading_title", "dialog_popup_google_load_save_in_loading", "",
                     true);
        while (!_dialogueAnswered) co_await engine::NextFrame();
        // A no keeps the local state. Storing the setting means that later starts do not ask
        // again.
        if (!_dialogueYes) {
            engine::Settings::SetInt(kGoogleServicesFirstTimeKey, 1);
            co_return;
        }
    }
    // A fresh number is needed here, since the check's own was given up above.
    const std::uint64_t load = ++_cloudWait;
    _cloudDone = false;
    SaveAndLoadManager::LoadDataFromGoogleServices(engine::Action<>::Keyed(this, load, [this, load] {
        if (load != _cloudWait) {
            engine::Log::Warning("Loading: the cloud save finished after its wait; its result is ignored");
            return;
        }
        _cloudDone = true;
    }));
    for (int poll = 0; poll < _cloudLoadPolls && !_cloudDone; ++poll) co_await engine::Wait(kPoll);
    // This only silences a late callback; nothing here stops the load itself.
    ++_cloudWait;
    if (!_cloudDone) {
        engine::Log::Warning("Loading: the cloud save did not finish in {} s; going on with the local state",
                             _cloudLoadPolls);
    }
}

engine::Routine MainLoadingManager::LoadGameScene() {
    SetStep(Step::GameScene);
    std::shared_ptr<engine::AsyncOperation> operation =
        engine::SceneManager::LoadSceneAsync(kGameScene, engine::LoadSceneMode::Additive);
    // The scene is held back from activating until the loop below sees progress reach 0.9.
    operation->allowSceneActivation = false;
    while (!operation->isDone) {
        const float loaded = static_cast<float>(_loadableComponentsLoadingPercentage);
        // The scene load fills what the components left of the bar: with 40 percent already shown,
        // a progress of 0.5 gives 40 + 0.5 * 60 = 70.
        const float percentage = loaded + operation->progress * (100.0f - loaded);
        ShowBar(std::round(percentage * 10.0f) / 10.0f, PercentText(percentage));
        if (operation->progress >= 0.9f) operation->allowSceneActivation = true;
        co_await engine::NextFrame();
    }
    // The loop can end without having shown the full bar, so it is set here.
    ShowBar(100.0f, PercentText(100.0f));
    if (engine::Scene* game = engine::SceneManager::GetSceneByName(kGameSceneName)) {
        engine::SceneManager::SetActiveScene(*game);
    }
    // Listeners of the second event can count on the first having been raised. Both go out while
    // _loading is still true.
    if (GameEvent* pools = _onCreatePools.Get()) pools->Raise();
    if (GameEvent* ended = _onLoadingEnded.Get()) ended->Raise();
    *_loading = false;
    *_loadedBefore = true;
    // Reaching the game ends the first use, so the next start no longer counts as one.
    engine::Settings::SetInt(kGoogleServicesFirstTimeKey, 1);
}

// The game plays under the fading picture: it no longer takes the touches.
engine::Routine MainLoadingManager::FadeOutLoadingScene(float duration) {
    SetStep(Step::FadeOut);
    engine::CanvasGroup* group = _loadingCanvasGroup.Get();
    if (group) group->SetBlocksRaycasts(false);
    float elapsed = 0.0f;
    // With a duration of 0.5 s, the alpha is 0.8 after 0.1 s. A duration of zero skips the loop,
    // and with it the division.
    while (elapsed < duration) {
        if (group) group->SetAlpha(1.0f - elapsed / duration);
        co_await engine::NextFrame();
        elapsed += engine::Time::DeltaTime();
    }
    // The last alpha set in the loop is still above zero, as the loop ends once the duration is
    // reached.
    if (group) group->SetAlpha(0.0f);
    SetStep(Step::Done);
    engine::SceneManager::UnloadSceneAsync(kLoadingScene);
}

void MainLoadingManager::Tips() {
    _tipsTimer += engine::Time::DeltaTime();
    if (_tipsTimer <= _tipsShowDuration || _tips.empty()) return;
    // The key comes from the index, not from the entry: index 3 gives "loading_tip_3", so each
    // index of the list needs a text of its own. The same tip may come twice in a row.
    const int index = engine::Random::Range(0, static_cast<int>(_tips.size()));
    const std::string key = kTipKeyPrefix + std::to_string(index);
    if (Localize* tip = _tipsText.Get()) tip->SetKey(key);
    _tipsTimer = 0.0f;
}

void MainLoadingManager::ShowSelectLanguagePopup(engine::Action<> onComplete) {
    if (engine::GameObject* canvas = _selectLanguageCanvas.Get()) canvas->SetActive(true);
    PopUp* popup = _selectLanguagePopup.Get();
    if (!popup) {
        // The action still runs without a popup, because LoadScene would otherwise wait for a
        // choice nobody can make.
        engine::Log::Error("Loading: no language popup; English is chosen");
        if (LocalizationManager* localization = LocalizationManager::Instance()) {
            localization->SelectLanguageInLoading("English");
        }
        onComplete();
        return;
    }
    // Both functions are set at each showing, so none is left over from an earlier one.
    popup->endFunction = std::move(onComplete);
    popup->secondFunction = {};
    popup->ShowThePopUp();
}

void MainLoadingManager::ShowTermsOfServicePopup(engine::Action<> onComplete) {
    // On other platforms this returns without running onComplete, so a caller that waits for it
    // must test the platform first, as LoadScene does.
    if (PlatformManager::CurrentTargetPlatform() != TargetPlatform::GooglePlay) return;
    if (engine::GameObject* canvas = _termsOfServiceCanvas.Get()) canvas->SetActive(true);
    PopUp* popup = _termsOfServicePopup.Get();
    if (!popup) {
        engine::Log::Error("Loading: no terms-of-service popup to show");
        onComplete();
        return;
    }
    popup->endFunction = std::move(onComplete);
    popup->secondFunction = {};
    popup->ShowThePopUp();
}

// Gives the popup only while the routine stands at the language step, the choice is open and the
// popup is shown; otherwise null. The whole && chain is the condition of the ?: operator.
PopUp* MainLoadingManager::LanguagePopupWaiting() const {
    PopUp* popup = _selectLanguagePopup.Get();
    return *_step == Step::Language && !_languageChosen && popup && popup->IsShown() ? popup : nullptr;
}

PopUp* MainLoadingManager::TermsPopupWaiting() const {
    PopUp* popup = _termsOfServicePopup.Get();
    return *_step == Step::TermsOfService && !_termsAccepted && popup && popup->IsShown() ? popup : nullptr;
}

void MainLoadingManager::LoadPropertiesAndObjects(bool force) {
    (void)force;
    SaveAndLoadManager* saver = SaveAndLoadManager::Instance();
    if (!saver) {
        engine::Log::Error("Loading: no SaveAndLoadManager; the game starts from its initial state");
        return;
    }
    saver->LoadPlayerProperties();
    saver->LoadActiveCollectableState();
    saver->LoadActiveDroppableState();
    saver->LoadInventoryData();
}

// Counts everything anew on each call. With shares of 30 loaded, 50 waiting and 20 loaded, the bar
// shows 50 and the wait goes on; an empty list counts as loaded at 0 percent.
void MainLoadingManager::HandleLoadableComponents() {
    _loadableComponentsLoadingPercentage = 0;
    _loadableComponentsLoaded = true;
    for (const LoadableComponents& entry : _loadableComponents) {
        if (entry.Loaded) {
            _loadableComponentsLoadingPercentage += entry.LoadingPercentage;
        } else if (entry.Component) {
            _loadableComponentsLoaded = false;
        }
    }
    ShowBar(static_cast<float>(_loadableComponentsLoadingPercentage),
            std::to_string(_loadableComponentsLoadingPercentage));
}

void MainLoadingManager::ForceLoadLoadableComponents() {
    for (const LoadableComponents& entry : _loadableComponents) {
        // The base ForceLoad does nothing, so asking a component that has no retry of its own has
        // no effect.
        if (LoadingComponent* component = entry.Component.Get(); component && !entry.Loaded) component->ForceLoad();
    }
}

// Besides switching the panels, this asks for a Google login whenever the account is a Google one
// but the service is not logged in. WaitForAccount calls it at each poll and goes by the status it
// returns.
AccountStatus MainLoadingManager::HandleLoadingAndLoginPanels() {
    const AccountStatus status = PlayerAccountManager::GetPlayerAccountLoginStatus();
    engine::Log::Info("Account status : {}", PlayerAccountManager::Name(status));
    if (status == AccountStatus::Google && !Network::PlayServiceLoggined()) Network::PlayServicesLogin();
    ShowPanel(_loginPanel.Get(), status == AccountStatus::None);
    ShowPanel(_loadingPanel.Get(), status != AccountStatus::None);
    _loginPanelShown = status == AccountStatus::None;
    return status;
}

void MainLoadingManager::Login(int status) {
    if (status == static_cast<int>(AccountStatus::Google)) {
        // The overlay opens before the request, so a callback that runs at once still closes it.
        OpenLoadingOverlay(true);
        Network::PlayServicesLogin(engine::Action<>::Keyed(this, 3, [] { OpenLoadingOverlay(false); }),
                                   engine::Action<>::Keyed(this, 4, [this] {
                                       OpenLoadingOverlay(false);
                                       OpenLoginFailedDialogue();
                                   }));
    } else if (status == static_cast<int>(AccountStatus::Guest)) {
        PlayerAccountManager::SetPlayerAccountLoginStatus(AccountStatus::Guest);
    }
    // Switches the panels now rather than at the next poll of WaitForAccount.
    HandleLoadingAndLoginPanels();
}

void MainLoadingManager::OpenLoadingOverlay(bool open) {
    if (auto popups = engine::Services::Get<IGeneralPopups>()) popups->OpenLoading(open);
}

void MainLoadingManager::OpenLoginFailedDialogue() {
    DialoguePopup dialogue = StartupDialogue("try_again_button", "dialog_popup_login_failed", "okay");
    dialogue.activeCloseBtn = true;
    if (auto popups = engine::Services::Get<IGeneralPopups>()) popups->OpenDialoguePopup(dialogue);
}

// The dialogues the steps wait on: the confirm button (or yes and no) answers.
void MainLoadingManager::OpenDialogue(const char* title, const char* message, const char* confirmKey, bool yesNo) {
    DialoguePopup dialogue = StartupDialogue(title, message, confirmKey, yesNo);
    // The key differs by answer, which keeps the yes and no actions of one dialogue apart.
    auto answer = [this](bool yes) {
        return engine::Action<>::Keyed(this, yes ? 6 : 5, [this, yes] {
            _dialogueAnswered = true;
            _dialogueYes = yes;
        });
    };
    if (yesNo) {
        dialogue.onYesBtnAction = answer(true);
        dialogue.onNoBtnAction = answer(false);
    } else {
        dialogue.onConfirmBtnAction = answer(true);
    }
    auto popups = engine::Services::Get<IGeneralPopups>();
    if (!popups) {
        engine::Log::Error("Loading: no dialogue to ask \"{}\"; taken as answered", message);
        _dialogueAnswered = true;
        // Without a popup service a one-button dialogue counts as confirmed, but a yes-or-no
        // question counts as no: CloudSave then keeps the local state instead of loading over it
        // unasked.
        _dialogueYes = !yesNo;
        return;
    }
    popups->OpenDialoguePopup(dialogue);
}

void MainLoadingManager::ResolveLoadables() {
    for (LoadableComponents& entry : _loadableComponents) {
        LoadingComponent* component = entry.Component.Get();
        if (!component) continue;
        // An entry may point at a later copy that is removing itself. It moves to the instance
        // Serving() names; if that is null or the same dying component, the entry is emptied and
        // no longer holds the start-up.
        if (component->IsBeingDestroyed()) {
            LoadingComponent* serving = component->Serving();
            entry.Component = serving && serving != component ? engine::Ref<LoadingComponent>(*serving)
                                                              : engine::Ref<LoadingComponent>();
            component = entry.Component.Get();
        }
        // A component that loaded before this manager subscribed has already raised its event, so
        // its state is read directly.
        if (component && component->IsLoaded()) entry.Loaded = true;
    }
}

void MainLoadingManager::Subscribe(bool add) {
    for (const LoadableComponents& entry : _loadableComponents) {
        LoadingComponent* component = entry.Component.Get();
        if (!component) continue;
        // The handler is built anew on each call and lambdas cannot be compared, so this object
        // and the component's address serve as the key by which Remove finds what Add stored.
        const auto handler = engine::Action<>::Keyed(this, reinterpret_cast<std::uintptr_t>(component),
                                                     [this, component] { ComponentLoaded(component); });
        if (add) {
            component->OnLoaded().Add(handler);
        } else {
            component->OnLoaded().Remove(handler);
        }
    }
}

void MainLoadingManager::ComponentLoaded(LoadingComponent* component) {
    // The loop goes on after a match, so a component listed twice has both entries marked.
    for (LoadableComponents& entry : _loadableComponents) {
        if (entry.Component.Get() == component) entry.Loaded = true;
    }
    engine::Log::Info("loaded");
}

// The same rule as in HandleLoadableComponents, without touching the bar or the stored total; an
// empty list gives true.
bool MainLoadingManager::AllLoadablesLoaded() const {
    return std::all_of(_loadableComponents.begin(), _loadableComponents.end(),
                       [](const LoadableComponents& entry) { return entry.Loaded || !entry.Component; });
}

// Takes 0 to 100 and gives the slider 0 to 1, so 45 becomes 0.45. The label comes separately
// because the callers format it differently.
void MainLoadingManager::ShowBar(float percentage, std::string_view label) {
    *_shownPercentage = percentage;
    if (engine::Slider* slider = _loadingSlider.Get()) slider->SetValue(percentage / 100.0f);
    if (Localize* text = _loadingText.Get()) text->SetKey("loading_bar", {std::string(label)});
}

void MainLoadingManager::ShowPanel(engine::GameObject* panel, bool show) {
    if (!panel) return;
    engine::Transform& transform = panel->transform();
    // Ends a hide still under way, which would otherwise switch off a panel that has just been
    // asked to show.
    engine::Tweens::Kill(transform);
    if (show) {
        panel->SetActive(true);
        engine::Tweens::Scale(transform, 1.0f, 0.4f).SetEase(engine::Ease::OutBack);
        return;
    }
    // A panel that is already off needs no shrinking, so repeated calls from the account poll do
    // nothing to it.
    if (!panel->activeSelf()) return;
    // The panel is switched off only after it has shrunk. Its scale stays at 0, from which the
    // next show grows it back.
    engine::Tweens::Scale(transform, 0.0f, 0.3f).SetEase(engine::Ease::OutBack).OnComplete(
        engine::Action<>::Keyed(panel, 0, [panel] { panel->SetActive(false); }));
}

void MainLoadingManager::ReloadLoadingScene() {
    // Raised before the load because the next run reads it: the cache is then kept, and the wait
    // for loadable components is skipped if all have loaded.
    SaveAndLoadManager::ReloadingTheGame() = true;
    engine::SceneManager::LoadScene(kLoadingScene);
}

}  // namespace game
