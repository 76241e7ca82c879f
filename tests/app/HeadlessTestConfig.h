#pragma once

#include "game/scenes/GameConfig.h"

namespace app::test {

// What a headless run from the command line plays as: a guest who answers the first-run
// popups, on an in-memory store.
inline game::GameConfig HeadlessTestConfig() {
    game::GameConfig config;
    config.dataDir = COINPUSHER_DATA_DIR;
    config.inMemorySettings = true;
    config.accountAnswer = game::AccountStatus::Guest;
    config.answerPanels = true;
    return config;
}

}  // namespace app::test
