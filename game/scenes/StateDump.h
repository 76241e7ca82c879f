#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace engine {
class Runtime;
}

namespace game {

// The state of a running game as JSON (documented in docs/COMMAND_LINE.md), and the
// one-line forms the headless runner prints.
class StateDump {
public:
    static nlohmann::ordered_json Build(engine::Runtime& runtime);
    static std::string ProgressLine(engine::Runtime& runtime);
    static std::string Summary(engine::Runtime& runtime);
};

}  // namespace game
