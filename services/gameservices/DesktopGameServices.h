#pragma once

#include "engine/core/Component.h"
#include "services/common/JsonLinesFile.h"
#include "services/gameservices/IGameServices.h"
#include "services/gameservices/SavedGameFolder.h"

#include <optional>

namespace services {

// The game services on the desktop, where no game-services platform exists: a local stand-in.
// Sign-in succeeds a set span of real time after it is asked while the device counts as
// online; saved games are files in "<save folder>/cloud/" (SavedGameFolder); scores are JSON
// lines in "leaderboard.log" in the save folder. Every answer comes in a later frame.
class DesktopGameServices final : public engine::ComponentOf<DesktopGameServices>, public IGameServices {
public:
    static constexpr const char* kCloudFolder = "cloud";
    static constexpr const char* kLeaderboardFile = "leaderboard.log";

    // Real seconds a sign-in takes.
    float _signInDelay = 0.5f;
    // Whether the device counts as online; a sign-in fails without it.
    bool _networkReachable = true;

    // The IGameServices service while it lives.
    void Awake() override;
    void OnDestroy() override;

    void Authenticate(engine::Action<bool> done) override;
    bool IsAuthenticated() override { return authenticated_; }
    // Forgets the sign-in; a sign-in still under way fails.
    void SignOut() override;

    void HasSavedGame(std::string_view name, engine::Action<SavedGameStatus> done) override;
    void ReadSavedGame(std::string_view name, engine::Action<SavedGameStatus, std::string> done) override;
    void CommitSavedGame(std::string_view name, std::string_view data, std::string_view description,
                         engine::Action<SavedGameStatus> done) override;
    void DeleteSavedGame(std::string_view name, engine::Action<SavedGameStatus> done) override;

    void SubmitScore(std::string_view leaderboard, std::int64_t score, engine::Action<bool> done) override;
    void ShowLeaderboard(std::string_view leaderboard) override;

private:
    // The saved games of this run, or none (logged once) when there is no save folder.
    std::optional<SavedGameFolder> Cloud();
    // Runs `operation` on the saved games when signed in; the status it gives, or why not.
    template <class F>
    SavedGameStatus WithCloud(F&& operation);
    void Answer(engine::Action<SavedGameStatus> done, SavedGameStatus status);

    bool authenticated_ = false;
    bool reportedNoFolder_ = false;
    // Moved on by SignOut, so a sign-in asked before it fails.
    int signInGeneration_ = 0;
    JsonLinesFile scores_{kLeaderboardFile, "Game services"};
};

}  // namespace services
