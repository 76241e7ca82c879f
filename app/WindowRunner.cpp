/*
 * Runs the session in real time from one loop: SDL's events are fed to the input system, the
 * script player carries out what is due, and the session then advances by the measured time. The
 * sum of those times, elapsed_, drives both the script and the end of the run. The screen size is
 * refreshed before the session starts and again in each pass before its frame, because window
 * points are mapped with it. After the loop come the last screenshot, the session's close and the
 * state dump, and their success decides the exit code.
 */
#include "app/WindowRunner.h"

#include "app/DumpWriter.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Letterbox.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlGlWindow.h"
#include "game/scenes/GameSession.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>

namespace app {

// The renderer must have a window and the runtime an input system, as both are dereferenced here.
// The hooks capture this object, so it must stay where it was built. Building player_ already runs
// the script's leading clock lines, ahead of the session's start in Run.
WindowRunner::WindowRunner(game::GameSession& session, const LaunchOptions& options, std::optional<Script> script,
                           engine::Renderer& renderer)
    : session_(session),
      options_(options),
      renderer_(renderer),
      window_(*renderer.window()),
      input_(*session.runtime().FindModule<engine::InputSystem>()),
      // The frame last shown: the window draws every frame.
      player_(session, std::move(script),
              {[this](const std::string& path) { return renderer_.SaveScreenshot(path); },
               [this](bool background) { SetPaused(background); }}) {
    // The value means nothing until touchFingerUsed_ marks the slot as taken.
    touchFingers_.fill(0);
}

int WindowRunner::Run() {
    // A script that does not fit the session ends the run with 2 before anything starts.
    if (std::string error; player_.script() && !player_.script()->Check(session_, error)) {
        std::cerr << "coinpusher: " << error << '\n';
        return 2;
    }
    KeepScreenSize();
    session_.Start();
    if (options_.autoplay) session_.SetAutoplay(true);
    if (options_.autoplayOffers) session_.SetAutoplayOffers(true);
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    // Read after Start, so the time spent starting does not land in the first frame's delta.
    Uint64 last = SDL_GetPerformanceCounter();
    while (!session_.runtime().QuitRequested() && !Finished()) {
        HandleEvents();
        if (session_.runtime().QuitRequested()) break;
        KeepScreenSize();
        // Gets the time before this frame's delta is added: the first call sees 0, so commands due
        // at once act before the first frame.
        player_.Update(elapsed_);
        const Uint64 now = SDL_GetPerformanceCounter();
        const double delta = static_cast<double>(now - last) / ticksPerSecond;
        last = now;
        session_.Frame(static_cast<float>(delta));
        elapsed_ += delta;
        // A minimised window shows nothing, so its swaps do not pace the loop either.
        if (!window_.vsync() || renderer_.viewport().empty()) {
            // Counts from the start of this frame's work. If that took 5 ms of the 16.67 ms, the
            // remaining 11.67 ms are cut to a delay of 11 ms.
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticksPerSecond;
            if (spent < kFallbackFrameSeconds) SDL_Delay(static_cast<Uint32>((kFallbackFrameSeconds - spent) * 1000.0));
        }
    }
    bool written = !player_.OutputLost();
    // Taken before the session closes. A failure here only changes the exit code; the close and
    // the dump still follow.
    if (!options_.screenshotPath.empty() && !renderer_.SaveScreenshot(options_.screenshotPath)) written = false;
    session_.Close();
    // The write stands first in the condition, so the dump is attempted even when a screenshot was
    // lost.
    return DumpWriter::Write(session_, options_.dumpStatePath) && written ? 0 : 1;
}

void WindowRunner::HandleEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
}

void WindowRunner::Handle(const SDL_Event& event) {
    // In the background the game takes no press (a lift still ends a touch).
    const bool pressing = event.type == SDL_KEYDOWN || event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_FINGERDOWN;
    if (pressing && paused_) return;
    switch (event.type) {
        case SDL_QUIT: session_.runtime().Quit(); break;
        case SDL_WINDOWEVENT: HandleWindowEvent(event); break;
        case SDL_KEYDOWN:
            // Key repeats are dropped, so holding the key down counts as one press.
            if (event.key.repeat == 0 && (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
                input_.InjectBackKey();
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as fingers; SDL's mouse copies of them would press twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            input_.InjectMouse(ToScreen({event.button.x, event.button.y}), event.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            input_.InjectMouse(ToScreen({event.motion.x, event.motion.y}), (event.motion.state & SDL_BUTTON_LMASK) != 0);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a touch down may take a slot. A move or lift of a finger that got none, for
            // example one pressed while paused or when all slots were full, yields -1 and is
            // dropped.
            const int finger = Finger(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (finger < 0) break;
            const glm::vec2 window = window_.windowSize();
            // SDL gives touch positions as fractions of the window: 0.5 across a window 800 wide
            // is 400.
            const glm::vec2 position = ToScreen({event.tfinger.x * window.x, event.tfinger.y * window.y});
            if (event.type == SDL_FINGERDOWN) input_.InjectTouchDown(finger, position);
            if (event.type == SDL_FINGERMOTION) input_.InjectTouchMove(finger, position);
            if (event.type == SDL_FINGERUP) {
                input_.InjectTouchUp(finger);
                // Frees the slot for the next touch; without this the ids would run out after a
                // few taps.
                touchFingerUsed_[static_cast<std::size_t>(finger)] = false;
            }
            break;
        }
        default: break;
    }
}

void WindowRunner::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST: SetPaused(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED: SetPaused(false); break;
        default: break;
    }
}

// Losing focus and being minimised come together; the game hears of each change once.
void WindowRunner::SetPaused(bool paused) {
    // The script's background and foreground commands come through here too and share this flag
    // with the window's events, so the latest change wins.
    if (paused == paused_) return;
    paused_ = paused;
    session_.runtime().SetApplicationPaused(paused);
}

glm::vec2 WindowRunner::ToScreen(glm::vec2 windowPoint) const {
    return engine::Letterbox::WindowToScreen(windowPoint, window_.windowSize(), input_.screenSize());
}

int WindowRunner::Finger(std::int64_t sdlFinger, bool allocate) {
    // Known fingers are searched before a free slot is taken, so one SDL finger never holds two.
    // The lowest free id is used: with 1 and 2 down, lifting 1 gives the next touch 1 again.
    for (int finger = kFirstTouchFinger; finger <= Script::kMaxFinger; ++finger) {
        const auto slot = static_cast<std::size_t>(finger);
        if (touchFingerUsed_[slot] && touchFingers_[slot] == sdlFinger) return finger;
    }
    if (!allocate) return -1;
    for (int finger = kFirstTouchFinger; finger <= Script::kMaxFinger; ++finger) {
        const auto slot = static_cast<std::size_t>(finger);
        if (touchFingerUsed_[slot]) continue;
        touchFingerUsed_[slot] = true;
        touchFingers_[slot] = sdlFinger;
        return finger;
    }
    return -1;  // more fingers than a phone game follows
}

// The game's screen is the letterboxed picture, in the window's drawable pixels.
void WindowRunner::KeepScreenSize() {
    const engine::Viewport view = renderer_.viewport();
    // An empty viewport, as when minimised, keeps the last size, so touches are never mapped to a
    // screen of no size.
    if (view.empty()) return;
    const glm::vec2 size{static_cast<float>(view.width), static_cast<float>(view.height)};
    if (size != input_.screenSize()) input_.SetScreenSize(size);
}

bool WindowRunner::Finished() const {
    // Without a script Done is true from the start, so the given seconds alone decide. With both,
    // both must be over: a script done at 12 s under a limit of 20 s runs on to 20 s. With
    // neither, this stays false.
    const bool timed = player_.HasScript() || options_.secondsGiven;
    if (!timed || !player_.Done(elapsed_)) return false;
    return !options_.secondsGiven || elapsed_ >= options_.seconds;
}

}  // namespace app
