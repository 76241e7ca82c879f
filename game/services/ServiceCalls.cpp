/*
 * Wraps service lookups so that callers need no null check of their own. A call looks its service
 * up afresh and keeps no state between calls; without the service it skips the work or uses a
 * substitute.
 */
#include "game/services/ServiceCalls.h"

#include "engine/core/SceneSystem.h"
#include "engine/core/Services.h"
#include "game/services/INetworkClock.h"
#include "game/services/ISavedGame.h"
#include "game/services/ISoundEffects.h"

#include <chrono>

namespace game {
namespace {
// The build index of the loading scene, where every start begins.
constexpr int kLoadingScene = 0;
}  // namespace

void ServiceCalls::PlaySound(SoundEffectType cue) {
    if (auto sound = engine::Services::Get<ISoundEffects>()) sound->PlaySoundEffect(cue);
}

void ServiceCalls::RestartTheGame(BoolVariable* gamePlayPause) {
    if (auto saved = engine::Services::Get<ISavedGame>()) {
        // False asks for both saves at once instead of over later frames, so they come before the
        // scene change below.
        saved->ManualSaveActiveObjectsState(false);
        saved->ManualSaveProperties(false);
    }
    if (gamePlayPause) gamePlayPause->SetRuntimeValue(false);
    engine::SceneManager::LoadScene(kLoadingScene);
}

DateTime ServiceCalls::Now() {
    if (auto clock = engine::Services::Get<INetworkClock>()) return clock->CurrentTime();
    // Without a network clock the time follows whatever the device is set to.
    return DateTime{std::chrono::system_clock::now()};
}

}  // namespace game
