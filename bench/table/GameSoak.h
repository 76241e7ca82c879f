#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace bench {

struct SoakMinute {
    int minute = 0;
    int activeObjects = 0;
    double residentMb = 0.0;
};

struct SoakReport {
    double simulatedSeconds = 0.0;
    double wallSeconds = 0.0;
    int coinsDropped = 0;
    int wonFront = 0;
    int lostSides = 0;
    int noCoinDialogues = 0;
    // Active table objects over every frame after the first minute, when the run is longer.
    bool pastFirstMinute = false;
    int minActive = 0;
    int maxActive = 0;
    std::vector<SoakMinute> minutes;
};

// A game left to the autoplayer, run the way `coinpusher --headless --autoplay --seconds N`
// runs it (frames of 1/60 s, the same start and the same player), timed as a whole.
class GameSoak {
public:
    static SoakReport Run(const std::filesystem::path& dataDir, double seconds, std::uint32_t seed);
    static void Print(const SoakReport& report);
};

}  // namespace bench
