#pragma once

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticRegistry.h"
#include "game/foundation/AccountStatus.h"
#include "game/foundation/BoolVariable.h"
#include "game/foundation/GameEvent.h"
#include "game/startup/LoadableComponents.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class Slider;
}  // namespace engine

namespace game {

class Localize;
class PopUp;

// The loading scene's controller: it takes the player from the first frame to play. In
// order: the language on a first run, the network, the sign-in choice, the loadable
// components (the network clock), the minimum version from the remote configuration, the
// terms of service on a first Google Play install, the cloud save, the saved state, the
// game scene loaded on top with its activation held until 0.9, the pool-creation and
// loading-ended channels, and the fade-out and unload of the loading scene.
//
// Waits that hang on an outside service are bounded: the required version, the cloud check
// and the cloud load each give up after their time, say so in the log and go on; an answer
// that comes after its wait is ignored. Waits on the player (language, sign-in, terms, the
// connection and update dialogues) last until the player answers.
class MainLoadingManager final : public engine::ComponentOf<MainLoadingManager> {
public:
    // The steps, in order, as the state dump names them.
    enum class Step {
        NotStarted,
        Starting,
        Language,
        Network,
        Account,
        LoadableComponents,
        RequiredVersion,
        VersionCheck,
        TermsOfService,
        SignIn,
        CloudSave,
        SavedState,
        GameScene,
        FadeOut,
        Done,
    };

    static constexpr const char* kGoogleServicesFirstTimeKey = "GoogleServicesFirstTime";
    static constexpr const char* kRequiredVersionKey = "RequierdVer";

    std::vector<LoadableComponents> _loadableComponents;
    engine::Ref<Localize> _loadingText;
    engine::Ref<Localize> _tipsText;
    engine::Ref<Localize> _applicationVersionText;
    engine::Ref<engine::Slider> _loadingSlider;
    engine::Ref<engine::CanvasGroup> _loadingCanvasGroup;
    engine::Ref<engine::GameObject> _loadingPanel;
    engine::Ref<engine::GameObject> _loginPanel;
    engine::Ref<engine::Button> _googleLoginButton;
    engine::Ref<engine::Button> _guestLoginButton;
    float _loadingFadeOutDuration = 2.0f;  // seconds
    // Only the count is used: the tips are the keys "loading_tip_0" onwards.
    std::vector<std::string> _tips;
    float _tipsShowDuration = 4.0f;  // seconds
    engine::Ref<GameEvent> _onCreatePools;
    engine::Ref<GameEvent> _onLoadingEnded;
    engine::Ref<engine::GameObject> _termsOfServiceCanvas;
    engine::Ref<PopUp> _termsOfServicePopup;
    engine::Ref<engine::GameObject> _selectLanguageCanvas;
    engine::Ref<PopUp> _selectLanguagePopup;
    engine::Ref<BoolVariable> _gamePlayPause;
    // Bounds, in seconds, of the waits on outside services.
    float _requiredVersionWaitSeconds = 10.0f;
    int _cloudCheckPolls = 8;
    int _cloudLoadPolls = 12;

    // True from the first step until the game scene is active.
    static bool Loading() { return *_loading; }
    static Step CurrentStep() { return *_step; }
    static std::string_view StepName(Step step);
    // The percentage the bar shows.
    static float ShownPercentage() { return *_shownPercentage; }
    // "RequierdVer" as read, or none (not read yet, or not obtained within its bound).
    static const std::optional<std::string>& RequiredVersion() { return *_requiredVersion; }

    void RemapReferences(const engine::CloneMap& map) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    engine::Routine LoadScene();
    void Tips();
    void ShowSelectLanguagePopup(engine::Action<> onComplete);
    void ShowTermsOfServicePopup(engine::Action<> onComplete);
    void LoadPropertiesAndObjects(bool force);
    void HandleLoadableComponents();
    void ForceLoadLoadableComponents();
    AccountStatus HandleLoadingAndLoginPanels();
    // The sign-in panel's buttons: 2 Google, 1 Guest.
    void Login(int status);

    // What is waiting for the player now, for whoever answers in their place.
    bool LoginPanelShown() const { return _loginPanelShown; }
    PopUp* LanguagePopupWaiting() const;
    PopUp* TermsPopupWaiting() const;
    const std::vector<LoadableComponents>& Loadables() const { return _loadableComponents; }
    int LoadableComponentsPercentage() const { return _loadableComponentsLoadingPercentage; }
    bool LoadableComponentsLoaded() const { return _loadableComponentsLoaded; }

private:
    static engine::RegisteredStatic<bool> _loading;
    static engine::RegisteredStatic<Step> _step;
    static engine::RegisteredStatic<float> _shownPercentage;
    static engine::RegisteredStatic<std::optional<std::string>> _requiredVersion;
    // A start-up has loaded the game in this run: a later one reads the saved state afresh.
    static engine::RegisteredStatic<bool> _loadedBefore;

    void SetStep(Step step);
    // Points entries at the instance that serves them and marks what has loaded already.
    void ResolveLoadables();
    void Subscribe(bool add);
    void ComponentLoaded(LoadingComponent* component);
    bool AllLoadablesLoaded() const;
    void ShowBar(float percentage, std::string_view label);
    void ShowPanel(engine::GameObject* panel, bool show);
    void ReloadLoadingScene();

    engine::Routine WaitForNetwork();
    engine::Routine WaitForAccount();
    engine::Routine WaitForLoadableComponents();
    engine::Routine ReadRequiredVersion();
    engine::Routine CheckVersion();
    engine::Routine CloudSave();
    engine::Routine LoadGameScene();
    engine::Routine FadeOutLoadingScene(float duration);

    static void OpenLoadingOverlay(bool open);
    void OpenLoginFailedDialogue();
    void OpenDialogue(const char* title, const char* message, const char* confirmKey, bool yesNo);

    float _tipsTimer = 0.0f;
    bool _loadableComponentsLoaded = false;
    int _loadableComponentsLoadingPercentage = 0;
    bool _googlePlayServiceLoggined = false;
    bool _googleServicesFirstTimeUse = false;
    bool _loginPanelShown = false;
    // Answers the player gives while a step waits.
    bool _languageChosen = false;
    bool _termsAccepted = false;
    bool _dialogueAnswered = false;
    bool _dialogueYes = false;
    // Every outside answer carries the number of the wait it belongs to; a later one is
    // ignored once that wait has ended.
    std::uint64_t _cloudWait = 0;
    std::optional<bool> _cloudSaveExists;
    bool _cloudDone = false;
};

}  // namespace game
