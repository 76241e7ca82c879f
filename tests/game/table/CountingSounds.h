#pragma once

#include "engine/core/Component.h"
#include "engine/core/Services.h"
#include "game/foundation/SoundEffectType.h"
#include "game/services/ISoundEffects.h"

#include <array>
#include <cstddef>

namespace game::test {

// The sound service as tests see it: counts the cues asked for and plays nothing.
class CountingSounds final : public engine::ComponentOf<CountingSounds>, public ISoundEffects {
public:
    void Awake() override { engine::Services::Register<ISoundEffects>(*this); }
    void PlaySoundEffect(SoundEffectType soundEffect) override { ++_played[static_cast<std::size_t>(soundEffect)]; }
    int PlayedCount(SoundEffectType soundEffect) const { return _played[static_cast<std::size_t>(soundEffect)]; }

private:
    std::array<int, kSoundEffectTypeCount> _played{};
};

}  // namespace game::test
