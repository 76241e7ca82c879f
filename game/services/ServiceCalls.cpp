#include "game/services/ServiceCalls.h"

#include "engine/core/Services.h"
#include "game/services/INetworkClock.h"
#include "game/services/ISoundEffects.h"

#include <chrono>

namespace game {

void ServiceCalls::PlaySound(SoundEffectType cue) {
    if (auto sound = engine::Services::Get<ISoundEffects>()) sound->PlaySoundEffect(cue);
}

DateTime ServiceCalls::Now() {
    if (auto clock = engine::Services::Get<INetworkClock>()) return clock->CurrentTime();
    return DateTime{std::chrono::system_clock::now()};
}

}  // namespace game
