/*
 * Builds a game session for the startup tests and steps it frame by frame. The constructor creates
 * the session first and then one object with two fakes, whose Awake registers them as the
 * analytics and game services. The fakes run the callbacks they are given before the call returns.
 * A test then starts the session and drives it with Run, or with RunUntil when it has to wait for
 * a condition.
 */
#include "StartupSession.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/Services.h"
#include "game/startup/MainLoadingManager.h"

#include <chrono>
#include <thread>

namespace game::test {

void FakeAnalytics::Awake() { engine::Services::Register<services::IAnalytics>(*this); }

std::optional<std::string> FakeAnalytics::GetRemoteConfigsValue(std::string_view key) {
    // The map's transparent comparison lets find take the string_view without building a string.
    // An unlisted key gives nullopt, not an empty value.
    const auto value = values.find(key);
    if (value == values.end()) return std::nullopt;
    return value->second;
}

void FakeGameServices::Awake() { engine::Services::Register<services::IGameServices>(*this); }

void FakeGameServices::Authenticate(engine::Action<bool> done) {
    ++attempts;
    // Follows the latest attempt, so a failure after a success signs the player out again. It is
    // set before the callback, so IsAuthenticated already agrees inside it.
    signedIn_ = signInWorks;
    done(signInWorks);
}

void FakeGameServices::HasSavedGame(std::string_view, engine::Action<services::SavedGameStatus> done) {
    done(services::SavedGameStatus::NotFound);
}

void FakeGameServices::ReadSavedGame(std::string_view,
                                     engine::Action<services::SavedGameStatus, std::string> done) {
    done(services::SavedGameStatus::NotFound, std::string());
}

void FakeGameServices::CommitSavedGame(std::string_view, std::string_view, std::string_view,
                                       engine::Action<services::SavedGameStatus> done) {
    // Nothing is stored, so a read after this success still answers NotFound.
    done(services::SavedGameStatus::Success);
}

void FakeGameServices::DeleteSavedGame(std::string_view, engine::Action<services::SavedGameStatus> done) {
    done(services::SavedGameStatus::Success);
}

GameConfig StartupSession::Config() {
    GameConfig config;
    config.dataDir = COINPUSHER_DATA_DIR;
    config.inMemorySettings = true;
    config.accountAnswer = AccountStatus::Guest;
    config.answerPanels = true;
    return config;
}

StartupSession::StartupSession(GameConfig config) : session_(std::make_unique<GameSession>(std::move(config))) {
    engine::GameObject& fakes = engine::GameObject::Create("FakeServices");
    analytics_ = &fakes.AddComponent<FakeAnalytics>();
    analytics_->values["RequierdVer"] = "0.0.1";
    gameServices_ = &fakes.AddComponent<FakeGameServices>();
    // Keeps the object, and with it the registered fakes, alive when one scene replaces another.
    engine::DontDestroyOnLoad(fakes);
}

MainLoadingManager* StartupSession::manager() const { return engine::FindObjectOfType<MainLoadingManager>(); }

void StartupSession::Run(double seconds) { session_->runtime().RunFor(seconds, kFrame); }

bool StartupSession::RunUntil(const std::function<bool()>& done, double seconds) {
    // Cut down to whole frames: 0.01 s gives 0 frames, and then only the check after the loop
    // runs.
    const auto frames = static_cast<long long>(seconds / kFrame);
    for (long long frame = 0; frame < frames; ++frame) {
        if (done()) return true;
        session_->Frame(kFrame);
        // At 1 ms or more per frame, a limit of 10 s gives a reply roughly 0.6 s of real time at
        // the least.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The last frame may have made the condition true after the loop's own check.
    return done();
}

bool StartupSession::RunUntilPlaying(double seconds) {
    return RunUntil([this] { return session_->Playing(); }, seconds);
}

bool StartupSession::LogContains(std::string_view text) const { return session_->runtime().LogContains(text); }

}  // namespace game::test
