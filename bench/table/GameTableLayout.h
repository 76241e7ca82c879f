#pragma once

#include "TableLayout.h"

#include <filesystem>
#include <string>
#include <vector>

namespace bench {

// The benchmark table measured off the game's own data: the table prefab (surface, side
// walls, back wall, pusher and its Dozer's stroke, speed and rest), the silver coin prefab
// and the game scene's CoinDropSystem (the area a tap is accepted in). Worlds (b) and (c)
// then simulate the table that the whole game (a) plays on.
class GameTableLayout {
public:
    // A part whose file is missing or malformed is logged and keeps bench/physics' values.
    static TableLayout Load(const std::filesystem::path& dataDir);
    // One line per field in which `ours` differs from `theirs`: "name: ours (theirs)".
    static std::vector<std::string> Differences(const TableLayout& ours, const TableLayout& theirs);
};

}  // namespace bench
