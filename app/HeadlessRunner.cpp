/*
 * Drives a session from start to close in steps of fixed length and turns the outcome into an exit
 * code. Run first lets Prepare refuse the run (code 2), then steps frames until the script is
 * done, and after that up to the requested length. Every step goes through Frame, which keeps
 * elapsed_, the clock that the script player and the progress lines share. A lost screenshot or
 * dump gives code 1.
 */
#include "app/HeadlessRunner.h"

#include "app/DumpWriter.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "game/scenes/GameSession.h"

#include <fmt/format.h>

#include <cassert>
#include <cmath>
#include <iostream>

namespace app {

HeadlessRunner::HeadlessRunner(game::GameSession& session, const LaunchOptions& options, std::optional<Script> script)
    : session_(session), options_(options), script_(std::move(script)) {}

int HeadlessRunner::Run() {
    if (auto refusal = Prepare()) {
        std::cerr << "coinpusher: " << *refusal << '\n';
        return 2;
    }
    // Moves script_ away, so Prepare, which reads it, has to come before this.
    ScriptPlayer player(session_, std::move(script_),
                        {[this](const std::string& path) { return SaveScreenshot(path); },
                         [this](bool background) { session_.SetBackground(background); }});
    session_.Start();
    if (options_.autoplay) session_.SetAutoplay(true);
    if (options_.autoplayOffers) session_.SetAutoplayOffers(true);
    player.Update(elapsed_);
    // The game may quit on its own (the quit dialogue's yes): the run ends there, as the
    // window's does.
    while (!player.Done(elapsed_) && !session_.runtime().QuitRequested()) Frame(player);
    // Without a script the run lasts --seconds; with one, the script's own length unless
    // --seconds asks for more.
    if (!player.HasScript() || options_.secondsGiven) AdvanceTo(options_.seconds, player);
    bool written = !player.OutputLost();
    if (!options_.screenshotPath.empty() && !SaveScreenshot(options_.screenshotPath)) written = false;
    session_.Close();
    // Write stands left of the && so that the dump is still attempted when a screenshot was lost.
    return DumpWriter::Write(session_, options_.dumpStatePath) && written ? 0 : 1;
}

std::optional<std::string> HeadlessRunner::Prepare() {
    const bool screenshots = !options_.screenshotPath.empty() || (script_ && script_->TakesScreenshots());
    if (screenshots && !engine::Renderer::Current()) {
        // Offscreen frames are drawn only for a screenshot, so the run plays as it would without.
        std::string error;
        auto renderer = engine::Renderer::Offscreen({options_.windowWidth, options_.windowHeight}, error);
        if (!renderer) return fmt::format("screenshots need the renderer, and none can be made: {}", error);
        session_.runtime().AddModule(std::move(renderer));
    }
    std::string error;
    // Comes after the renderer is set up, because Check refuses screenshot commands while there is
    // no current one.
    if (script_ && !script_->Check(session_, error)) return error;
    return std::nullopt;
}

void HeadlessRunner::AdvanceTo(double seconds, ScriptPlayer& player) {
    // Rounds because kFrameSeconds is a float slightly above 1/60: 10 seconds divide to about
    // 599.99997, which truncation would make 599 frames instead of 600. A script that already ran
    // past `seconds` gives zero frames.
    const auto frames = static_cast<long long>(std::llround(std::max(0.0, seconds - elapsed_) / kFrameSeconds));
    for (long long i = 0; i < frames && !session_.runtime().QuitRequested(); ++i) Frame(player);
}

void HeadlessRunner::Frame(ScriptPlayer& player) {
    player.Update(elapsed_);
    session_.Frame(kFrameSeconds);
    elapsed_ += kFrameSeconds;
    // The small tolerance lets a sum that rounding left just short of the minute still count.
    // Minute 1 prints once elapsed_ reaches 60, then nextMinute_ waits for 120.
    if (options_.progress && elapsed_ + 1e-9 >= nextMinute_ * 60.0) {
        std::cout << fmt::format("[{} min] {}", nextMinute_, session_.ProgressLine()) << std::endl;
        ++nextMinute_;
    }
}

bool HeadlessRunner::SaveScreenshot(const std::string& path) {
    engine::Renderer* renderer = engine::Renderer::Current();
    assert(renderer && "Prepare makes a renderer for a run that takes screenshots");
    renderer->DrawFrame();
    return renderer->SaveScreenshot(path);
}

}  // namespace app
