#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticRegistry.h"
#include "game/foundation/BoolVariable.h"

namespace game {

// Runs the game scene around the table: keeps the screen awake, pauses play while the
// internet connection is lost, shows the early tutorial overlay, and restarts the game.
class GameManager final : public engine::ComponentOf<GameManager> {
public:
    static constexpr const char* kTutorialKey = "TuturialCompeleted";
    static constexpr double kConnectedRecheckSeconds = 5.0;
    static constexpr double kDisconnectedRecheckSeconds = 0.5;

    bool _needsInternet = true;
    engine::Ref<engine::GameObject> _noInternetPopup;
    engine::Ref<BoolVariable> _gamePlayPause;
    engine::Ref<engine::GameObject> _tuturialCanvas;

    static GameManager* Instance() { return _instance->Get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ManualCheckForInternet();
    void CheckForTuturial();
    void ShowTuturial();
    void TuturialDone();
    // Saves the table and the player at once and reloads the game from the loading scene.
    static void RestartTheGame();

    bool PausedForConnection() const { return _gamePause; }

private:
    static bool InternetReachable();
    engine::Routine ConnectionWatch();
    void Reconnected();
    void Disconnected();

    static engine::RegisteredStatic<engine::Ref<GameManager>> _instance;
    bool _gamePause = false;
};

}  // namespace game
