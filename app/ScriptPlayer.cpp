#include "app/ScriptPlayer.h"

#include "engine/core/Log.h"
#include "game/scenes/GameSession.h"

#include <iostream>

namespace app {
namespace {
// Frames add up their times in floating point: a time this close counts as reached.
constexpr double kTimeTolerance = 1e-9;

bool Reached(double elapsed, double due) { return elapsed + kTimeTolerance >= due; }
}  // namespace

ScriptPlayer::ScriptPlayer(game::GameSession& session, std::optional<Script> script, Hooks hooks)
    : session_(session), script_(std::move(script)), hooks_(std::move(hooks)) {
    releaseAt_.fill(-1.0);
}

void ScriptPlayer::Update(double elapsed) {
    for (int finger = 0; finger <= Script::kMaxFinger; ++finger) {
        const double due = releaseAt_[static_cast<std::size_t>(finger)];
        if (due >= 0.0 && Reached(elapsed, due)) Release(finger);
    }
    if (!script_) return;
    const auto& commands = script_->commands();
    while (next_ < commands.size() && Reached(elapsed, dueAt_)) Run(commands[next_++], elapsed);
}

bool ScriptPlayer::Done(double elapsed) const {
    if (!script_) return true;
    return next_ >= script_->commands().size() && Reached(elapsed, dueAt_);
}

void ScriptPlayer::Run(const ScriptCommand& command, double elapsed) {
    using Kind = ScriptCommand::Kind;
    switch (command.kind) {
        case Kind::Wait: dueAt_ = elapsed + command.seconds; break;
        case Kind::Tap:
            Press(command);
            releaseAt_[static_cast<std::size_t>(command.finger)] = elapsed + kTapSeconds;
            break;
        case Kind::Press: Press(command); break;
        case Kind::Release: Release(command.finger); break;
        case Kind::Hold:
            Press(command);
            dueAt_ = elapsed + command.seconds;
            releaseAt_[static_cast<std::size_t>(command.finger)] = dueAt_;
            break;
        case Kind::Set: session_.SetVariable(command.name, command.value); break;
        case Kind::Screenshot:
            if (!hooks_.screenshot(command.path)) outputLost_ = true;
            break;
        case Kind::Click:
            if (!session_.Click(command.path)) {
                engine::Log::Warning("script line {}: nothing to click at '{}'", command.line, Script::Quote(command.path));
            }
            break;
        case Kind::KeyBack: session_.BackKey(); break;
        case Kind::Background: hooks_.background(true); break;
        case Kind::Foreground: hooks_.background(false); break;
        case Kind::Dump: std::cout << session_.StateDump().dump() << std::endl; break;
    }
}

void ScriptPlayer::Press(const ScriptCommand& command) {
    // A tap still holding this finger lifts now, so the press is a new touch.
    if (releaseAt_[static_cast<std::size_t>(command.finger)] >= 0.0) Release(command.finger);
    session_.TouchDown({command.x, command.y}, command.finger);
}

void ScriptPlayer::Release(int finger) {
    session_.TouchUp(finger);
    releaseAt_[static_cast<std::size_t>(finger)] = -1.0;
}

}  // namespace app
