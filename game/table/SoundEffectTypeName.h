#pragma once

#include "game/foundation/SoundEffectType.h"

#include <optional>
#include <string_view>

namespace game {

// The cue of a name as written in the code and the cue table ("DropCoin"); none for a
// name that is no cue.
std::optional<SoundEffectType> SoundEffectTypeFromName(std::string_view name);

}  // namespace game
