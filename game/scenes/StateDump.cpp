/*
 * Reads the running game through its runtime and reports it as JSON or as short text. Build
 * gathers time, scenes and variables, then lets the DumpSections module add its own keys. Summary
 * takes its table figures from that same JSON, so it depends on the key names the sections write.
 */
#include "game/scenes/StateDump.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/foundation/AssetRegistry.h"
#include "game/foundation/DumpSections.h"

#include <fmt/format.h>

#include <cmath>

namespace game {
namespace {
// Without a registry this is an empty object, so lookups by name still work.
nlohmann::ordered_json Variables(engine::Runtime& runtime) {
    AssetRegistry* registry = runtime.FindModule<AssetRegistry>();
    return registry ? registry->ValuesToJson() : nlohmann::ordered_json::object();
}

// Gives the value as JSON text, or "?" when the variable is absent.
std::string VariableText(const nlohmann::ordered_json& variables, const char* name) {
    auto it = variables.find(name);
    return it == variables.end() ? "?" : it->dump();
}
}  // namespace

nlohmann::ordered_json StateDump::Build(engine::Runtime& runtime) {
    nlohmann::ordered_json dump;
    // Rounds to six decimals: 12.34567891 becomes 12.345679.
    dump["time"] = std::round(runtime.time().time * 1e6) / 1e6;
    dump["frame"] = runtime.time().frameCount;
    nlohmann::ordered_json scenes = nlohmann::ordered_json::array();
    for (engine::Scene* scene : runtime.scenes().Loaded()) scenes.push_back(scene->name());
    dump["scenes"] = scenes;
    engine::Scene* active = runtime.scenes().Active();
    // With no active scene the key is still written, as null.
    dump["activeScene"] = active ? nlohmann::ordered_json(active->name()) : nlohmann::ordered_json();
    dump["variables"] = Variables(runtime);
    if (const DumpSections* sections = runtime.FindModule<DumpSections>()) sections->WriteInto(dump);
    return dump;
}

std::string StateDump::ProgressLine(engine::Runtime& runtime) {
    const nlohmann::ordered_json variables = Variables(runtime);
    return fmt::format("time {:.0f} s, coins {}, score {}", runtime.time().time, VariableText(variables, "PlayerCoins"),
                       VariableText(variables, "PlayerScore"));
}

std::string StateDump::Summary(engine::Runtime& runtime) {
    std::string line = fmt::format("Played {:.0f} s in {} frames", runtime.time().time, runtime.time().frameCount);
    const nlohmann::ordered_json table = Build(runtime);
    // Without a table section, the line goes straight from the play time to the player's totals.
    if (table.contains("table") && table["table"].is_object() && table["coinDrop"].is_object()) {
        // Adds the counts of all kinds: 3 of one and 2 of another give 5.
        auto sum = [](const nlohmann::ordered_json& byKind) {
            int total = 0;
            for (const auto& [kind, count] : byKind.items()) total += count.get<int>();
            return total;
        };
        line += fmt::format(": {} coins dropped, {} won over the front, {} lost over the sides, {} on the table",
                            table["coinDrop"].value("coinsDropped", 0), sum(table["table"]["won"]),
                            sum(table["table"]["lost"]), table["table"]["active"].value("total", 0));
    }
    const nlohmann::ordered_json variables = Variables(runtime);
    return line + fmt::format("; the player has {} coins and a score of {}", VariableText(variables, "PlayerCoins"),
                              VariableText(variables, "PlayerScore"));
}

}  // namespace game
