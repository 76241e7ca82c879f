#pragma once

#include "engine/core/Component.h"
#include "game/foundation/SoundEffectType.h"
#include "game/services/ISoundEffects.h"

#include <array>

namespace game {

// Until the sound manager exists: counts the cues asked for (a development log line for
// the first of each).
class SoundEffectsStandIn final : public engine::ComponentOf<SoundEffectsStandIn>, public ISoundEffects {
public:
    // The SoundEffects service while it lives.
    void Awake() override;
    void OnDestroy() override;

    void PlaySoundEffect(SoundEffectType soundEffect) override;

    int PlayedCount(SoundEffectType soundEffect) const { return _played[static_cast<std::size_t>(soundEffect)]; }

private:
    std::array<int, kSoundEffectTypeCount> _played{};
};

}  // namespace game
