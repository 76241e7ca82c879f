#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

namespace engine {

// Plays the interface as a player would, for tests and scripted headless runs.
class UiTestDriver {
public:
    // The finger the driver presses with; real touches use small ids.
    static constexpr int kFingerId = 1000;

    // Presses and releases the centre of the object at `path` (GameObject::Find form)
    // through the current EventSystem, so the click goes wherever a player's would. False,
    // with a log line saying why, when the object is missing, inactive, not clickable,
    // not interactable, shut off by a canvas group or covered by something else.
    static bool Click(std::string_view path);
    // UiDump::Widget of the object at `path`; null (and a log line) when it is missing.
    static nlohmann::ordered_json Read(std::string_view path);
};

}  // namespace engine
