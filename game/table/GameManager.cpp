#include "game/table/GameManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneSystem.h"
#include "engine/platform/Settings.h"
#include "game/services/IPlayerProperties.h"
#include "engine/core/Services.h"
#include "game/services/IDeviceServices.h"
#include "game/services/ISavedGame.h"

namespace game {

engine::RegisteredStatic<engine::Ref<GameManager>> GameManager::_instance;

void GameManager::Awake() {
    *_instance = engine::Ref<GameManager>(*this);
    engine::Services::Register<GameManager>(*this);
}

void GameManager::Start() {
    if (auto device = engine::Services::Get<IDeviceServices>()) device->SetScreenNeverSleeps();
    if (_needsInternet) StartRoutine(ConnectionWatch());
}

void GameManager::OnDestroy() {
    if (_instance->Get() == this) *_instance = nullptr;
    engine::Services::Unregister<GameManager>(*this);
}

engine::Routine GameManager::ConnectionWatch() {
    for (;;) {
        if (InternetReachable()) {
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
    if (InternetReachable()) Reconnected();
}

void GameManager::CheckForTuturial() {
    auto properties = engine::Services::Get<IPlayerProperties>();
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
    if (auto saved = engine::Services::Get<ISavedGame>()) {
        saved->ManualSaveActiveObjectsState(false);
        saved->ManualSaveProperties(false);
    }
    GameManager* instance = Instance();
    if (instance && instance->_gamePlayPause) {
        instance->_gamePlayPause->SetRuntimeValue(false);
    } else {
        engine::Log::Warning("Game Manager : no game manager to clear the gameplay pause before the restart");
    }
    engine::SceneManager::LoadScene(0);
}

// Without a device service nothing can tell the connection is gone: play on.
bool GameManager::InternetReachable() {
    auto device = engine::Services::Get<IDeviceServices>();
    return !device || device->IsInternetReachable();
}

}  // namespace game
