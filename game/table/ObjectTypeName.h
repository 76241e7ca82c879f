#pragma once

#include "game/foundation/ObjectType.h"

#include <string>

namespace game {

// The kind's name as written in the code ("SilverCoin"); the number for a value that is no kind.
std::string ObjectTypeName(ObjectType type);

}  // namespace game
