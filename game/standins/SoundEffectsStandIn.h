#pragma once

#include "game/foundation/SoundEffectType.h"
#include "game/table/ISoundEffects.h"

#include <array>

namespace game {

// Until the sound manager exists: counts the cues asked for (a development log line for
// the first of each).
class SoundEffectsStandIn final : public ISoundEffects {
public:
    void PlaySoundEffect(SoundEffectType soundEffect) override;

    int PlayedCount(SoundEffectType soundEffect) const { return _played[static_cast<std::size_t>(soundEffect)]; }

private:
    std::array<int, kSoundEffectTypeCount> _played{};
};

}  // namespace game
