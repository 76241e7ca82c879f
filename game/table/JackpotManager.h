#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticRegistry.h"
#include "game/foundation/BoolVariable.h"
#include "game/foundation/IntVariable.h"
#include "game/foundation/ObjectType.h"
#include "game/foundation/PropertiesReward.h"
#include "game/table/MiniGame.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class Image;
class RtlText;
}  // namespace engine

namespace game {

class Jackpot;

// The jackpot: a target sweeping over the table counts the objects that fall through it;
// a full counter lights the button, and a press spends the requirement on a minigame drawn
// by weight, played in its own scene over the frozen table. The minigame ends the visit
// through CloseTheMiniGame and pays through GiveReward.
class JackpotManager final : public engine::ComponentOf<JackpotManager> {
public:
    // Where a visit to a minigame stands.
    enum class MiniGameState { None, Loading, Open, Closing };

    // Raised whenever the button is refreshed while the counter is full.
    static engine::RegisteredStatic<engine::Event<>> JackpotFilled;
    // Raised when a minigame is started.
    static engine::RegisteredStatic<engine::Event<>> MiniGameOpened;

    // The target moves only while this is set.
    bool Active = true;
    engine::Ref<BoolVariable> _jackpotEnabled;
    engine::Ref<BoolVariable> _gamePlayPause;
    // Faded out, and closed to presses, while a minigame runs.
    std::vector<engine::Ref<engine::CanvasGroup>> _canvasGroups;
    engine::Ref<Jackpot> _jackPot;
    engine::Ref<IntVariable> _jackpotFilledValue;
    engine::Ref<IntVariable> _jackpotRequierdAmountToUnlock;
    engine::Ref<engine::Button> _jackpotButton;
    engine::Ref<engine::GameObject> _jackpotMiniGamePlayButton;
    engine::Ref<engine::RtlText> _fillBarText;
    engine::Ref<engine::Image> _fillBarImage;
    engine::Ref<engine::GameObject> _onPlayMode;
    engine::Ref<engine::GameObject> _onGatherMode;
    // Units per second.
    float _jackPotMovementSpeed = 1.0f;
    // The full width of the sweep, about the target's parent.
    float _defaultjackPotMovementRange = 4.0f;
    float _biggerVersionjackPotMovementRange = 6.0f;
    // Seconds of rest at each end.
    float _jackPotDelay = 0.5f;
    std::vector<MiniGame> _miniGames;

    static JackpotManager* Instance();
    // Ends the visit: the interface comes back, the minigame's scene is unloaded, the table
    // plays on. The index is the minigame's own and is not needed to find its scene.
    static void CloseTheMiniGame(int miniGameIndex);
    // Pays the minigame's winnings (entries with an amount above 0) and, unless the index
    // is -1, the chest tier reached.
    static void GiveReward(const std::vector<PropertiesReward>& reward, int rewardedChestIndex);

    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    // One pass through the target; the kind does not matter.
    void CoinCollect(ObjectType type);
    // Switches between the default and the bigger target; the sweep follows from the next
    // step.
    void Scale(float time, bool becomeBig);
    void JackpotButtonHandler();
    void JackpotVisualHandler();
    void PlayJackpotMiniGame();
    // An index into _miniGames among those that can be played, or -1 with none.
    int SelectMiniGame() const;
    // Starts a rest at the end of the sweep and turns back.
    void JackpotResetVariables();

    bool IsFilled() const;
    MiniGameState State() const { return _miniGameState; }
    bool IsMovingForward() const { return _jackpotForewardMovement; }
    bool IsResting() const { return _jackpotMovementSleep; }
    bool IsBig() const { return _isBig; }

private:
    void Listen(bool listen);
    void SettleCutShortVisit();
    void ShowFillBar(int counter, int required, bool filled);
    // A minigame with a weight above 0 whose scene is in the build, and not the table's own.
    bool IsPlayable(const MiniGame& miniGame) const;
    int PlayableWeight() const;
    bool HasPlayableMiniGame() const;
    void LogUnplayableMiniGames() const;
    void LoadMiniGame(int sceneIndex);
    void OnMiniGameLoaded();
    void CloseVisit();
    void OnMiniGameUnloaded();
    // Takes back what a start took: a load that did not give a scene ends the visit here.
    void GiveBack();
    // The gameplay pause, held by this manager for the whole visit.
    void FreezeTable(bool freeze);
    void SetInterfaceShown(bool show);
    void SetInterfaceInteractable(bool interactable);
    // After a visit: presses once the interface has faded in, then the held-back popups.
    engine::Routine ReturnInterface();

    static engine::RegisteredStatic<engine::Ref<JackpotManager>> _intance;

    // The target's object, whose transform sweeps.
    engine::Ref<engine::GameObject> _jackpotObject;
    bool _jackpotForewardMovement = false;
    bool _jackpotMovementSleep = false;
    float _jackpotSleepTimer = 0.0f;
    glm::vec3 _jackpotDefaultSize{1.0f};
    bool _isBig = false;

    MiniGameState _miniGameState = MiniGameState::None;
    int _loadedSceneIndex = -1;
    // What the start took, given back if the load fails.
    int _spentAmount = 0;
    engine::RoutineHandle _returnRoutine;
};

}  // namespace game
