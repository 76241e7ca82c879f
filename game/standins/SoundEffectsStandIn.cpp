#include "game/standins/SoundEffectsStandIn.h"

#include "engine/core/Services.h"
#include "engine/core/Debugger.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

namespace game {

void SoundEffectsStandIn::Awake() { engine::Services::Register<ISoundEffects>(*this); }

void SoundEffectsStandIn::OnDestroy() { engine::Services::Unregister<ISoundEffects>(*this); }

void SoundEffectsStandIn::PlaySoundEffect(SoundEffectType soundEffect) {
    const int index = static_cast<int>(soundEffect);
    if (index < 0 || index >= kSoundEffectTypeCount) {
        engine::Log::Warning("Sound stand-in: no cue {}", index);
        return;
    }
    // Cues come many a second: the first of each kind is logged, the rest only counted.
    if (_played[static_cast<std::size_t>(index)]++ == 0) {
        engine::Debugger::Log(fmt::format("Sound stand-in: PlaySoundEffect({}), later ones are counted", index));
    }
}

}  // namespace game
