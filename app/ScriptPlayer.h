#pragma once

#include "app/Script.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace game {
class GameSession;
}

namespace app {

// Plays a script against a session as its run's time passes, for the headless and the
// windowed runner alike: each frame the runner tells it the time, and it lifts the fingers
// whose tap or hold is over and carries out every command that has come due (a wait or a
// hold makes the next one wait). The runner supplies what differs between them: how a
// screenshot is taken and how the application goes to the background and back.
class ScriptPlayer {
public:
    // A scripted tap holds the finger down this long, like a quick human tap.
    static constexpr double kTapSeconds = 0.1;
    // Game seconds a minigame release waits for its launcher before the script goes on
    // without it (many sweeps; the board may still be loading when the wait starts).
    static constexpr double kReleaseGiveUpSeconds = 30.0;

    struct Hooks {
        // Saves the frame at this moment; false when it could not be saved.
        std::function<bool(const std::string& path)> screenshot;
        std::function<void(bool background)> background;
    };

    // The script's leading clock lines run here: made before the session starts, the player
    // moves the clock before anything reads it.
    ScriptPlayer(game::GameSession& session, std::optional<Script> script, Hooks hooks);

    // Lifts the fingers due and runs the commands due at `elapsed` seconds of the run.
    void Update(double elapsed);
    // Every command has run and the last wait or hold is over.
    bool Done(double elapsed) const;
    bool HasScript() const { return script_.has_value(); }
    const Script* script() const { return script_ ? &*script_ : nullptr; }
    // A screenshot could not be saved: the run goes on and exits with 1.
    bool OutputLost() const { return outputLost_; }

private:
    // A release waiting for the launcher to pass `target`.
    struct PendingRelease {
        float target = 0.0f;
        // The launcher's position in the frame before, none while no board waits for play.
        std::optional<float> last;
        double giveUpAt = 0.0;
        const ScriptCommand* command = nullptr;
    };

    void Run(const ScriptCommand& command, double elapsed);
    // True once the pending release is done, pressed or given up.
    bool ReleaseWhenPassed(double elapsed);
    void Press(const ScriptCommand& command);
    void Release(int finger);

    game::GameSession& session_;
    std::optional<Script> script_;
    Hooks hooks_;
    std::size_t next_ = 0;
    double dueAt_ = 0.0;
    // When a tap or hold lifts each finger; negative while none is due.
    std::array<double, Script::kMaxFinger + 1> releaseAt_;
    bool outputLost_ = false;
    std::optional<PendingRelease> release_;
};

}  // namespace app
