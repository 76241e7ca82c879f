#pragma once

#include "app/LaunchOptions.h"
#include "app/Script.h"
#include "app/ScriptPlayer.h"

#include <array>
#include <optional>
#include <string>

namespace game {
class GameSession;
}

namespace app {

// Plays the game without window or sound: fixed frames that never sleep, the script's
// commands at their times, the autoplayer, progress lines and the final state dump.
class HeadlessRunner {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    HeadlessRunner(game::GameSession& session, const LaunchOptions& options, std::optional<Script> script);

    // The process exit code.
    int Run();

private:
    // Readies the run: one that takes screenshots gets an offscreen renderer when the session
    // has none. Gives why the run cannot start (exit code 2), or nothing.
    std::optional<std::string> Prepare();
    // Runs frames until the run is `seconds` long.
    void AdvanceTo(double seconds, ScriptPlayer& player);
    void Frame(ScriptPlayer& player);
    // The frame at this moment as PNG; false (the renderer logs why) when it cannot be saved.
    bool SaveScreenshot(const std::string& path);

    game::GameSession& session_;
    const LaunchOptions& options_;
    std::optional<Script> script_;
    double elapsed_ = 0.0;
    int nextMinute_ = 1;
};

}  // namespace app
