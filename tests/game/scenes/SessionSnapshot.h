#pragma once

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <utility>

namespace game::test {

// What a player would check on coming back: the level, the coins, how full the table is and
// which prizes lie on it, as the state dump gives them.
struct SessionSnapshot {
    int level = 0;
    int coins = 0;
    int generatorCapacity = 0;
    int tableObjects = 0;
    std::multiset<std::pair<int, int>> prizes;

    static SessionSnapshot Of(const nlohmann::ordered_json& dump);
    std::string Describe() const;
};

}  // namespace game::test
