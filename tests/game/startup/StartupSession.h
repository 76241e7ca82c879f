#pragma once

#include "engine/core/Component.h"
#include "game/scenes/GameConfig.h"
#include "game/scenes/GameSession.h"
#include "services/analytics/IAnalytics.h"
#include "services/gameservices/IGameServices.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace game {
class MainLoadingManager;
}

namespace game::test {

// The remote configuration as a test wants it: ready or not, with the values given.
class FakeAnalytics final : public engine::ComponentOf<FakeAnalytics>, public services::IAnalytics {
public:
    bool ready = true;
    std::map<std::string, std::string, std::less<>> values;

    void Awake() override;
    void Initialize() override {}
    void DesignEvent(std::string_view) override {}
    void DesignEvent(std::string_view, double) override {}
    void ProgressionEvent(services::ProgressionStatus, std::string_view) override {}
    void ResourceEvent(services::ResourceFlow, std::string_view, float, std::string_view, std::string_view) override {}
    void BusinessEvent(std::string_view, int, std::string_view, std::string_view, std::string_view) override {}
    void AdEvent(services::AdAction, services::AdType, std::string_view, std::string_view) override {}
    bool IsRemoteConfigsReady() override { return ready; }
    std::optional<std::string> GetRemoteConfigsValue(std::string_view key) override;
};

// A sign-in that works or fails (a lost network) at once, and no saved games.
class FakeGameServices final : public engine::ComponentOf<FakeGameServices>, public services::IGameServices {
public:
    bool signInWorks = true;
    int attempts = 0;

    void Awake() override;
    void Authenticate(engine::Action<bool> done) override;
    bool IsAuthenticated() override { return signedIn_; }
    void SignOut() override { signedIn_ = false; }
    void HasSavedGame(std::string_view, engine::Action<services::SavedGameStatus> done) override;
    void ReadSavedGame(std::string_view, engine::Action<services::SavedGameStatus, std::string> done) override;
    void CommitSavedGame(std::string_view, std::string_view, std::string_view,
                         engine::Action<services::SavedGameStatus> done) override;
    void DeleteSavedGame(std::string_view, engine::Action<services::SavedGameStatus> done) override;
    void SubmitScore(std::string_view, std::int64_t, engine::Action<bool> done) override { done(false); }
    void ShowLeaderboard(std::string_view) override {}

private:
    bool signedIn_ = false;
};

// The real game from its loading scene, headless, settings in memory unless a save folder
// is given, on frames of 1/60 s. The outside services are fakes registered after the
// game's own (a newer registration wins), so each test says what they answer.
class StartupSession {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Plays as a guest, answering the first-run popups, on the Google Play edition.
    static GameConfig Config();

    explicit StartupSession(GameConfig config = Config());

    GameSession& session() { return *session_; }
    FakeAnalytics& analytics() { return *analytics_; }
    FakeGameServices& gameServices() { return *gameServices_; }
    MainLoadingManager* manager() const;

    void Start() { session_->Start(); }
    void Run(double seconds);
    // Frames (with a short real pause each, for replies from another thread) until `done`
    // holds or `seconds` of frames have run; whether it holds.
    bool RunUntil(const std::function<bool()>& done, double seconds);
    bool RunUntilPlaying(double seconds = 30.0);
    nlohmann::ordered_json Dump() const { return session_->StateDump(); }
    bool LogContains(std::string_view text) const;

private:
    std::unique_ptr<GameSession> session_;
    FakeAnalytics* analytics_ = nullptr;
    FakeGameServices* gameServices_ = nullptr;
};

}  // namespace game::test
