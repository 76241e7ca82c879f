#include "game/table/GameManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneSystem.h"
#include "engine/platform/Settings.h"
#include "game/table/IPlayerProperties.h"
#include "game/table/TableServices.h"

namespace game {

engine::RegisteredStatic<engine::Ref<GameManager>> GameManager::_instance;

void GameManager::Awake() { *_instance = engine::Ref<GameManager>(*this); }

void GameManager::Start() {
    TableServices::Current().device().SetScreenNeverSleeps();
    if (_needsInternet) StartRoutine(ConnectionWatch());
}

void GameManager::OnDestroy() {
    if (_instance->Get() == this) *_instance = nullptr;
}

engine::Routine GameManager::ConnectionWatch() {
    for (;;) {
        if (TableServices::Current().device().IsInternetReachable()) {
            Reconnected();
            co_await engine::Wait(kConnectedRecheckSeconds);
        } else {
            Disconnected();
            co_await engine::Wait(kDisconnectedRecheckSeconds);
        }
    }
}

// Lifts only a pause the watch set itself; a popup's pause stays.
void GameManager::Reconnected() {
    if (_gamePause) {
        _gamePause = false;
        if (_gamePlayPause) _gamePlayPause->SetRuntimeValue(false);
    }
    if (engine::GameObject* popup = _noInternetPopup.Get()) popup->SetActive(false);
}

void GameManager::Disconnected() {
    if (_gamePlayPause) _gamePlayPause->SetRuntimeValue(true);
    _gamePause = true;
    if (engine::GameObject* popup = _noInternetPopup.Get()) popup->SetActive(true);
}

void GameManager::ManualCheckForInternet() {
    if (TableServices::Current().device().IsInternetReachable()) Reconnected();
}

void GameManager::CheckForTuturial() {
    IPlayerProperties* properties = _propertiesManager.Get();
    const bool hasCoins = properties && properties->PlayerHaveCoins();
    if (!engine::Settings::HasKey(kTutorialKey) || hasCoins) ShowTuturial();
}

void GameManager::ShowTuturial() {
    if (engine::GameObject* canvas = _tuturialCanvas.Get()) canvas->SetActive(true);
}

void GameManager::TuturialDone() {
    engine::Settings::SetInt(kTutorialKey, 1);
    if (engine::GameObject* canvas = _tuturialCanvas.Get()) canvas->SetActive(false);
}

void GameManager::RestartTheGame() {
    ISavedGame& saved = TableServices::Current().savedGame();
    saved.ManualSaveActiveObjectsState(false);
    saved.ManualSaveProperties(false);
    GameManager* instance = Instance();
    if (instance && instance->_gamePlayPause) {
        instance->_gamePlayPause->SetRuntimeValue(false);
    } else {
        engine::Log::Warning("Game Manager : no game manager to clear the gameplay pause before the restart");
    }
    engine::SceneManager::LoadScene(0);
}

}  // namespace game
