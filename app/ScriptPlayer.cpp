/*
 * Plays the script with one cursor, next_, that moves forward only while dueAt_ has come and no
 * minigame release is pending. Each Update first lifts the fingers whose time in releaseAt_ is up,
 * then settles the pending release, then runs commands until one of them sets a later due time or
 * a new release. Run turns a command into a call on the session or on a hook. Update and Done must
 * be given the same running clock, since the due times are stored as points on it.
 */
#include "app/ScriptPlayer.h"

#include "engine/core/Log.h"
#include "game/scenes/GameSession.h"

#include <iostream>
#include <utility>

namespace app {
namespace {
// Frames add up their times in floating point: a time this close counts as reached.
constexpr double kTimeTolerance = 1e-9;

// Adding 0.1 ten times gives 0.9999999999999999, which still reaches a due time of 1.0 here
// instead of one frame later.
bool Reached(double elapsed, double due) { return elapsed + kTimeTolerance >= due; }
}  // namespace

ScriptPlayer::ScriptPlayer(game::GameSession& session, std::optional<Script> script, Hooks hooks)
    : session_(session), script_(std::move(script)), hooks_(std::move(hooks)) {
    // The array has no initial values of its own, and a zero would read as a lift due at once;
    // negative means none.
    releaseAt_.fill(-1.0);
    // The script's first clock lines act now, before the game starts and reads the clock.
    if (!script_) return;
    // Stops at the first command of another kind, so a clock line further down runs in its turn
    // from Update.
    const auto& commands = script_->commands();
    while (next_ < commands.size() && commands[next_].kind == ScriptCommand::Kind::Clock) Run(commands[next_++], 0.0);
}

void ScriptPlayer::Update(double elapsed) {
    // Lifts go first, so a command run in this same frame finds the finger up. They also go on
    // while a wait or a pending release holds the commands back.
    for (int finger = 0; finger <= Script::kMaxFinger; ++finger) {
        const double due = releaseAt_[static_cast<std::size_t>(finger)];
        if (due >= 0.0 && Reached(elapsed, due)) Release(finger);
    }
    if (!script_) return;
    const auto& commands = script_->commands();
    // When the release ends in this frame, the commands after it may run in the same frame.
    if (release_ && !ReleaseWhenPassed(elapsed)) return;
    while (next_ < commands.size() && Reached(elapsed, dueAt_) && !release_) Run(commands[next_++], elapsed);
}

bool ScriptPlayer::Done(double elapsed) const {
    if (!script_) return true;
    // A closing hold delays this because it moves dueAt_; a closing tap does not, as it sets only
    // its lift time.
    return next_ >= script_->commands().size() && Reached(elapsed, dueAt_) && !release_;
}

void ScriptPlayer::Run(const ScriptCommand& command, double elapsed) {
    using Kind = ScriptCommand::Kind;
    switch (command.kind) {
        // Counts from the frame that runs the command: a wait of 0.5 reached at 1.01 ends at 1.51.
        case Kind::Wait: dueAt_ = elapsed + command.seconds; break;
        case Kind::Tap:
            Press(command);
            // Set after Press, which may lift the finger and clear this slot.
            releaseAt_[static_cast<std::size_t>(command.finger)] = elapsed + kTapSeconds;
            break;
        case Kind::Press: Press(command); break;
        case Kind::Release: Release(command.finger); break;
        case Kind::Hold:
            Press(command);
            // The lift and the next command share one due time, and Update lifts first.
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
        case Kind::Ads: session_.SetAds(command.value); break;
        case Kind::PowerUp: session_.StartPowerUp(command.value); break;
        case Kind::Chest: session_.OpenChest(command.index); break;
        case Kind::Clock: session_.MoveClock(command.clockSeconds); break;
        case Kind::RozerovRelease:
            // The launcher's position now is the first sample to compare with. The command's
            // address is kept for the warnings, so the script's list must stay unchanged until the
            // release ends.
            release_ = PendingRelease{command.x, session_.RozerovLauncher(), elapsed + kReleaseGiveUpSeconds, &command};
            break;
    }
}

// Frames sample the launcher between physics steps, so it passes the target between two
// samples (or lands on it); the press then comes within one step's travel of the target.
bool ScriptPlayer::ReleaseWhenPassed(double elapsed) {
    const std::optional<float> now = session_.RozerovLauncher();
    const float target = release_->target;
    const std::optional<float> last = std::exchange(release_->last, now);
    // The product is zero or less when the samples lie on both sides of the target or one is on
    // it: from 0.4 to 0.6 past 0.5 gives -0.01. A missing sample never counts as a pass.
    const bool passed = now && last && (*last - target) * (*now - target) <= 0.0f;
    if (passed) {
        if (!session_.ReleaseRozerovBall()) {
            engine::Log::Warning("script line {}: the minigame's play control could not be pressed", release_->command->line);
        }
        release_.reset();
        return true;
    }
    if (!Reached(elapsed, release_->giveUpAt)) return false;
    engine::Log::Warning("script line {}: the minigame's launcher did not pass {} within {} s; going on",
                         release_->command->line, target, kReleaseGiveUpSeconds);
    // Cleared only after the warning, which still reads the command through it.
    release_.reset();
    return true;
}

void ScriptPlayer::Press(const ScriptCommand& command) {
    // A tap still holding this finger lifts now, so the press is a new touch.
    if (releaseAt_[static_cast<std::size_t>(command.finger)] >= 0.0) Release(command.finger);
    session_.TouchDown({command.x, command.y}, command.finger);
}

void ScriptPlayer::Release(int finger) {
    session_.TouchUp(finger);
    // Clearing the time keeps Update from lifting the finger again when the script released it
    // before its tap or hold ran out.
    releaseAt_[static_cast<std::size_t>(finger)] = -1.0;
}

}  // namespace app
