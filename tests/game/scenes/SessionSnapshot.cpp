/*
 * Reduces the game's JSON state dump to a few values that tests can compare across a restart, and
 * words them for failure messages.
 */
#include "SessionSnapshot.h"

#include <fmt/format.h>

namespace game::test {

SessionSnapshot SessionSnapshot::Of(const nlohmann::ordered_json& dump) {
    SessionSnapshot snapshot;
    const auto& variables = dump["variables"];
    snapshot.level = variables["PlayerLevel"].get<int>();
    snapshot.coins = variables["PlayerCoins"].get<int>();
    snapshot.generatorCapacity = variables["CurrentCoinGeneratorCapacity"].get<int>();
    // Without a table object in the dump, the object count stays 0 and the prizes stay empty.
    if (dump["table"].is_object()) {
        snapshot.tableObjects = dump["table"]["active"]["total"].get<int>();
        for (const auto& prize : dump["table"]["collectables"]) {
            // Equal prizes are each kept, and their order does not matter.
            snapshot.prizes.insert({prize[0].get<int>(), prize[1].get<int>()});
        }
    }
    return snapshot;
}

std::string SessionSnapshot::Describe() const {
    return fmt::format("level {}, {} coins (generator {}), {} table objects, {} prizes", level, coins,
                       generatorCapacity, tableObjects, prizes.size());
}

}  // namespace game::test
