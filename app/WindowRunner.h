#pragma once

#include "app/LaunchOptions.h"
#include "app/Script.h"
#include "app/ScriptPlayer.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <optional>

union SDL_Event;

namespace engine {
class InputSystem;
class Renderer;
class SdlGlWindow;
}  // namespace engine

namespace game {
class GameSession;
}

namespace app {

// Plays the game in a window in real time: the window's events become touches (the mouse
// is finger 0, touch fingers follow), Escape is the back key, closing the window quits as
// the game's own quit does, and losing focus or being minimised pauses the application
// until it comes back. Frames follow the display (vsync) or, where swaps do not wait (and
// while minimised), a 60 Hz pace. A script runs its commands as real time passes; then
// the run ends, as it does after --seconds; without either it lasts until the window
// closes.
class WindowRunner {
public:
    static constexpr double kFallbackFrameSeconds = 1.0 / 60.0;

    WindowRunner(game::GameSession& session, const LaunchOptions& options, std::optional<Script> script,
                 engine::Renderer& renderer);

    // The process exit code.
    int Run();

private:
    // Touch fingers take these ids, after the mouse's 0.
    static constexpr int kFirstTouchFinger = 1;

    void HandleEvents();
    void Handle(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);
    void SetPaused(bool paused);
    // A point of the window (its own units, origin top-left) in the game's screen pixels.
    glm::vec2 ToScreen(glm::vec2 windowPoint) const;
    // The touch finger standing for SDL's, taking a free one on `allocate`; -1 for none.
    int Finger(std::int64_t sdlFinger, bool allocate);
    void KeepScreenSize();
    bool Finished() const;

    game::GameSession& session_;
    const LaunchOptions& options_;
    engine::Renderer& renderer_;
    engine::SdlGlWindow& window_;
    engine::InputSystem& input_;
    ScriptPlayer player_;
    double elapsed_ = 0.0;
    // SDL's finger ids by our finger; 0 is the mouse's and never taken.
    std::array<std::int64_t, Script::kMaxFinger + 1> touchFingers_;
    std::array<bool, Script::kMaxFinger + 1> touchFingerUsed_{};
    bool paused_ = false;
};

}  // namespace app
