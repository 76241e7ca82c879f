/*
 * Watches the connection and steers the pause and the overlays of the game scene. Start launches
 * one endless loop that polls the device and calls Reconnected or Disconnected; _gamePause
 * remembers between polls that the watch has paused play. Awake publishes the manager both as the
 * static instance and as a service, and OnDestroy withdraws both.
 */
#include "game/table/GameManager.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/platform/Settings.h"
#include "game/services/IDeviceServices.h"
#include "game/services/IPlayerProperties.h"
#include "game/services/ServiceCalls.h"

namespace game {

engine::RegisteredStatic<engine::Ref<GameManager>> GameManager::_instance;

void GameManager::Awake() {
    *_instance = engine::Ref<GameManager>(*this);
    engine::Services::Register<GameManager>(*this);
}

void GameManager::Start() {
    if (auto device = engine::Services::Get<IDeviceServices>()) device->SetScreenNeverSleeps();
    // The flag is checked once, here; changing it later neither starts nor ends the watch.
    if (_needsInternet) StartRoutine(ConnectionWatch());
}

void GameManager::OnDestroy() {
    // Another manager may have taken the slot in its own Awake; its entry must stay.
    if (_instance->Get() == this) *_instance = nullptr;
    engine::Services::Unregister<GameManager>(*this);
}

engine::Routine GameManager::ConnectionWatch() {
    for (;;) {
        if (InternetReachable()) {
            Reconnected();
            // A lost connection is noticed within about 5 seconds; once offline, its return is
            // noticed within about half a second.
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

// Repeated on each offline poll, so a pause lifted or a popup closed meanwhile is put back.
void GameManager::Disconnected() {
    if (_gamePlayPause) _gamePlayPause->SetRuntimeValue(true);
    _gamePause = true;
    if (engine::GameObject* popup = _noInternetPopup.Get()) popup->SetActive(true);
}

void GameManager::ManualCheckForInternet() {
    // A failed check changes nothing here; pausing is left to the loop.
    if (InternetReachable()) Reconnected();
}

void GameManager::CheckForTuturial() {
    auto properties = engine::Services::Get<IPlayerProperties>();
    // Without a properties service the player counts as having no coins, and the stored key alone
    // decides.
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
    GameManager* instance = Instance();
    // A missing pause variable is only logged; the restart still goes ahead with null.
    BoolVariable* pause = instance ? instance->_gamePlayPause.Get() : nullptr;
    if (!pause) engine::Log::Warning("Game Manager : no game manager to clear the gameplay pause before the restart");
    ServiceCalls::RestartTheGame(pause);
}

// Without a device service nothing can tell the connection is gone: play on.
bool GameManager::InternetReachable() {
    auto device = engine::Services::Get<IDeviceServices>();
    return !device || device->IsInternetReachable();
}

}  // namespace game
