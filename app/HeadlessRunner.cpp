#include "app/HeadlessRunner.h"

#include "engine/core/Log.h"
#include "game/scenes/GameSession.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <iostream>

namespace app {

HeadlessRunner::HeadlessRunner(game::GameSession& session, const LaunchOptions& options, std::optional<Script> script)
    : session_(session), options_(options), script_(std::move(script)) {}

int HeadlessRunner::Run() {
    session_.Start();
    if (options_.autoplay) session_.SetAutoplay(true);
    if (script_) {
        for (const ScriptCommand& command : script_->commands()) RunCommand(command);
    }
    // Without a script the run lasts --seconds; with one, the script's own length unless
    // --seconds asks for more.
    if (!script_ || options_.secondsGiven) Advance(options_.seconds - elapsed_);
    return WriteDump() ? 0 : 1;
}

void HeadlessRunner::RunCommand(const ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    switch (command.kind) {
        case Kind::Wait: Advance(command.seconds); break;
        case Kind::Tap:
            session_.TouchDown({command.x, command.y});
            tapReleaseAt_ = elapsed_ + kTapSeconds;
            break;
        case Kind::Click:
            if (!session_.Click(command.path)) engine::Log::Warning("script line {}: nothing to click at '{}'", command.line, command.path);
            break;
        case Kind::KeyBack: session_.BackKey(); break;
        case Kind::Background: session_.SetBackground(true); break;
        case Kind::Foreground: session_.SetBackground(false); break;
        case Kind::Dump: std::cout << session_.StateDump().dump() << std::endl; break;
    }
}

void HeadlessRunner::Advance(double seconds) {
    const auto frames = static_cast<long long>(std::llround(std::max(0.0, seconds) / kFrameSeconds));
    for (long long i = 0; i < frames; ++i) Frame();
}

void HeadlessRunner::Frame() {
    if (tapReleaseAt_ >= 0.0 && elapsed_ >= tapReleaseAt_) {
        session_.TouchUp();
        tapReleaseAt_ = -1.0;
    }
    session_.Frame(kFrameSeconds);
    elapsed_ += kFrameSeconds;
    if (options_.progress && elapsed_ + 1e-9 >= nextMinute_ * 60.0) {
        std::cout << fmt::format("[{} min] {}", nextMinute_, session_.ProgressLine()) << std::endl;
        ++nextMinute_;
    }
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
