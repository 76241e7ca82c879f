#include "app/HeadlessRunner.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "game/scenes/GameSession.h"

#include <fmt/format.h>

#include <cassert>
#include <cmath>
#include <fstream>
#include <iostream>

namespace app {

HeadlessRunner::HeadlessRunner(game::GameSession& session, const LaunchOptions& options, std::optional<Script> script)
    : session_(session), options_(options), script_(std::move(script)) {
    tapReleaseAt_.fill(-1.0);
}

int HeadlessRunner::Run() {
    if (auto refusal = Prepare()) {
        std::cerr << "coinpusher: " << *refusal << '\n';
        return 2;
    }
    session_.Start();
    if (options_.autoplay) session_.SetAutoplay(true);
    if (script_) {
        for (const ScriptCommand& command : script_->commands()) RunCommand(command);
    }
    // Without a script the run lasts --seconds; with one, the script's own length unless
    // --seconds asks for more.
    if (!script_ || options_.secondsGiven) Advance(options_.seconds - elapsed_);
    if (!options_.screenshotPath.empty() && !SaveScreenshot(options_.screenshotPath)) outputLost_ = true;
    return WriteDump() && !outputLost_ ? 0 : 1;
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
    if (script_ && !script_->Check(session_, error)) return error;
    return std::nullopt;
}

void HeadlessRunner::RunCommand(const ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    switch (command.kind) {
        case Kind::Wait: Advance(command.seconds); break;
        case Kind::Tap:
            Press(command);
            tapReleaseAt_[command.finger] = elapsed_ + kTapSeconds;
            break;
        case Kind::Press: Press(command); break;
        case Kind::Release: Release(command.finger); break;
        case Kind::Hold:
            Press(command);
            Advance(command.seconds);
            Release(command.finger);
            break;
        case Kind::Set: session_.SetVariable(command.name, command.value); break;
        case Kind::Screenshot:
            if (!SaveScreenshot(command.path)) outputLost_ = true;
            break;
        case Kind::Click:
            if (!session_.Click(command.path)) {
                const std::string path = Script::Quote(command.path);
                engine::Log::Warning("script line {}: nothing to click at '{}'", command.line, path);
            }
            break;
        case Kind::KeyBack: session_.BackKey(); break;
        case Kind::Background: session_.SetBackground(true); break;
        case Kind::Foreground: session_.SetBackground(false); break;
        case Kind::Dump: std::cout << session_.StateDump().dump() << std::endl; break;
    }
}

void HeadlessRunner::Press(const ScriptCommand& command) {
    // A tap still holding this finger lifts now, so the press is a new touch.
    if (tapReleaseAt_[command.finger] >= 0.0) Release(command.finger);
    session_.TouchDown({command.x, command.y}, command.finger);
}

void HeadlessRunner::Release(int finger) {
    session_.TouchUp(finger);
    tapReleaseAt_[finger] = -1.0;
}

void HeadlessRunner::Advance(double seconds) {
    const auto frames = static_cast<long long>(std::llround(std::max(0.0, seconds) / kFrameSeconds));
    for (long long i = 0; i < frames; ++i) Frame();
}

void HeadlessRunner::Frame() {
    for (int finger = 0; finger <= Script::kMaxFinger; ++finger) {
        if (tapReleaseAt_[finger] >= 0.0 && elapsed_ >= tapReleaseAt_[finger]) Release(finger);
    }
    session_.Frame(kFrameSeconds);
    elapsed_ += kFrameSeconds;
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

bool HeadlessRunner::WriteDump() const {
    if (options_.dumpStatePath.empty()) return true;
    const std::string text = session_.StateDump().dump(2);
    if (options_.dumpStatePath == "-") {
        std::cout << text << std::endl;
        return true;
    }
    std::ofstream file(options_.dumpStatePath);
    file << text << '\n';
    if (!file) {
        std::cerr << "coinpusher: cannot write the state dump to " << options_.dumpStatePath << '\n';
        return false;
    }
    return true;
}

}  // namespace app
