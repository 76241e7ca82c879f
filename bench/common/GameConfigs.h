#pragma once

#include "game/scenes/GameConfig.h"

namespace bench {

// A whole game on the source tree's data that keeps its settings in memory, so a run
// starts fresh and leaves nothing behind.
inline game::GameConfig InMemoryGame() {
    game::GameConfig config;
    config.dataDir = COINPUSHER_DATA_DIR;
    config.inMemorySettings = true;
    return config;
}

}  // namespace bench
