// Built only by the layer test, which expects it not to build: the engine sees its own
// headers, never the game's.
#include "engine/core/Log.h"
#include "game/foundation/ObjectType.h"
