#pragma once

#include "game/foundation/AccountStatus.h"
#include "game/foundation/TargetPlatform.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace game {

// How one game session is set up: where its data and saves are, its seed and edition.
struct GameConfig {
    std::filesystem::path dataDir;
    // Empty: the user's data folder.
    std::filesystem::path saveDir;
    // Tests keep settings in memory and never touch the player's files.
    bool inMemorySettings = false;
    std::uint32_t seed = 1;
    // A window shows the game and a sound device plays it; otherwise sound is only recorded.
    bool windowed = false;
    TargetPlatform edition = TargetPlatform::GooglePlay;
    // The language to store and play in ("English" or "Farsi"), chosen before any scene
    // loads; empty keeps the stored one.
    std::string language;
    // The world-clock address for this run; empty keeps the loading scene's (where an empty
    // one lets the device clock stand in).
    std::string clockUrl;
    // The start-up's panels answered in the player's place, for runs nobody watches: the
    // sign-in panel as its Guest or Google button would (None leaves it to the player or a
    // script's click)...
    AccountStatus accountAnswer = AccountStatus::None;
    // ...and the first-run language popup (with `language`, else the localization default)
    // and the terms of service.
    bool answerPanels = false;
};

}  // namespace game
