/*
 * Plays the game services locally: a delayed sign-in, saved games in a folder and scores in a log
 * file. The saved-game calls go through WithCloud, which checks the sign-in and the folder before
 * it runs the operation. The file work is done within the call itself, and only the answer waits
 * for a later frame through Deferred.
 */
#include "services/gameservices/DesktopGameServices.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/platform/DataPaths.h"
#include "services/common/Deferred.h"
#include "services/gameservices/SavedGameFolder.h"

#include <utility>

namespace services {

void DesktopGameServices::Awake() { engine::Services::Register<IGameServices>(*this); }

void DesktopGameServices::OnDestroy() { engine::Services::Unregister<IGameServices>(*this); }

void DesktopGameServices::Authenticate(engine::Action<bool> done) {
    // Remembered to spot a SignOut during the delay: asked at generation 0, a sign-in finds 1
    // after a SignOut and fails, even if the device is online.
    const int generation = signInGeneration_;
    Deferred::Call(*this, _signInDelay, [this, generation, done] {
        if (generation != signInGeneration_) {
            engine::Log::Info("Game services: a sign-in asked before a sign-out fails");
            return done(false);
        }
        // Read when the delay is over, so a change of the setting during the wait still counts.
        if (!_networkReachable) {
            engine::Log::Info("Game services: sign-in failed, the device is offline");
            return done(false);
        }
        authenticated_ = true;
        engine::Log::Info("Game services: signed in to the desktop stand-in");
        done(true);
    });
}

void DesktopGameServices::SignOut() {
    // Takes effect at once, while the new generation stops the sign-ins still waiting.
    authenticated_ = false;
    ++signInGeneration_;
    engine::Log::Info("Game services: signed out");
}

std::optional<SavedGameFolder> DesktopGameServices::Cloud() {
    std::optional<std::filesystem::path> folder = engine::DataPaths::CurrentSaveFolder();
    if (!folder) {
        // exchange returns the old value, so only the first call without a folder logs.
        if (!std::exchange(reportedNoFolder_, true)) {
            engine::Log::Error("Game services: this run has no save folder, so its saved games fail");
        }
        return std::nullopt;
    }
    return SavedGameFolder(*folder / kCloudFolder);
}

template <class F>
SavedGameStatus DesktopGameServices::WithCloud(F&& operation) {
    // Checked before the folder, so a signed-out player gets NotSignedIn even in a run without a
    // save folder.
    if (!authenticated_) return SavedGameStatus::NotSignedIn;
    // Looked up for each operation, so it follows the current save folder.
    std::optional<SavedGameFolder> cloud = Cloud();
    return cloud ? operation(*cloud) : SavedGameStatus::Failed;
}

// The status is settled before this call; a sign-out before the answer arrives does not change it.
void DesktopGameServices::Answer(engine::Action<SavedGameStatus> done, SavedGameStatus status) {
    Deferred::Call(*this, 0.0, [done, status] { done(status); });
}

void DesktopGameServices::HasSavedGame(std::string_view name, engine::Action<SavedGameStatus> done) {
    Answer(done, WithCloud([name](const SavedGameFolder& cloud) { return cloud.Has(name); }));
}

void DesktopGameServices::ReadSavedGame(std::string_view name, engine::Action<SavedGameStatus, std::string> done) {
    std::string data;
    const SavedGameStatus status = WithCloud([name, &data](const SavedGameFolder& cloud) { return cloud.Read(name, data); });
    // The closure owns the text, as the local is gone by the time the answer runs. It is empty
    // unless the status is Success, because Read fills it only then.
    Deferred::Call(*this, 0.0, [done, status, data = std::move(data)] { done(status, data); });
}

// The description is left unnamed and is not stored.
void DesktopGameServices::CommitSavedGame(std::string_view name, std::string_view data, std::string_view,
                                          engine::Action<SavedGameStatus> done) {
    Answer(done, WithCloud([name, data](const SavedGameFolder& cloud) { return cloud.Write(name, data); }));
}

void DesktopGameServices::DeleteSavedGame(std::string_view name, engine::Action<SavedGameStatus> done) {
    Answer(done, WithCloud([name](const SavedGameFolder& cloud) { return cloud.Delete(name); }));
}

void DesktopGameServices::SubmitScore(std::string_view leaderboard, std::int64_t score, engine::Action<bool> done) {
    // The answer rests on the sign-in alone; Append reports a write error only to the log.
    const bool kept = authenticated_;
    if (kept) scores_.Append({{"leaderboard", leaderboard}, {"score", score}});
    Deferred::Call(*this, 0.0, [done, kept] { done(kept); });
}

void DesktopGameServices::ShowLeaderboard(std::string_view leaderboard) {
    engine::Log::Info("Game services: the desktop has no leaderboard screen; {:?} is not shown", leaderboard);
}

}  // namespace services
