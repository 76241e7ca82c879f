#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

// What the command line asked for.
struct LaunchOptions {
    bool headless = false;
    double seconds = 10.0;
    bool secondsGiven = false;
    std::uint32_t seed = 1;
    std::string scriptPath;
    // "-" for standard output; empty for no dump.
    std::string dumpStatePath;
    std::string dataDir;
    std::string saveDir;
    std::string edition = "googleplay";
    // The stored language to set before start-up, "English" or "Farsi"; empty keeps the stored one.
    std::string language;
    // "guest", "google" or "none"; empty: guest headless, none in a window.
    std::string account;
    // The world-clock address for the run; empty keeps the game's.
    std::string clockUrl;
    bool autoplay = false;
    // The autoplayer also presses every ad button shown (implies autoplay).
    bool autoplayOffers = false;
    bool progress = false;
    // The window's size in pixels.
    int windowWidth = 540;
    int windowHeight = 960;
    // The last frame of the run as PNG; empty for none.
    std::string screenshotPath;
};

}  // namespace app
