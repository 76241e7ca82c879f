#pragma once

#include "app/LaunchOptions.h"
#include "app/Script.h"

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
    // A scripted tap holds the finger down this long, like a quick human tap.
    static constexpr double kTapSeconds = 0.1;

    HeadlessRunner(game::GameSession& session, const LaunchOptions& options, std::optional<Script> script);

    // The process exit code.
    int Run();

private:
    // Readies the run: one that takes screenshots gets an offscreen renderer when the session
    // has none. Gives why the run cannot start (exit code 2), or nothing.
    std::optional<std::string> Prepare();
    void RunCommand(const ScriptCommand& command);
    void Press(const ScriptCommand& command);
    void Release(int finger);
    void Advance(double seconds);
    void Frame();
    // The frame at this moment as PNG; false (the renderer logs why) when it cannot be saved.
    bool SaveScreenshot(const std::string& path);
    bool WriteDump() const;

    game::GameSession& session_;
    const LaunchOptions& options_;
    std::optional<Script> script_;
    double elapsed_ = 0.0;
    // When a tap lifts each finger; negative while none is due.
    std::array<double, Script::kMaxFinger + 1> tapReleaseAt_;
    int nextMinute_ = 1;
    // A screenshot could not be saved: the run goes on and exits with 1.
    bool outputLost_ = false;
};

}  // namespace app
