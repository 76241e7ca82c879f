#pragma once

#include "engine/core/Component.h"
#include "services/gameservices/IGameServices.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace services {

// A game-services double for tests: it answers as scripted, keeps saved games in memory and
// records every call ("Authenticate", "HasSavedGame game_save_name", ...). Answers come in a
// later frame, after the scripted real-time delay, or never.
class ScriptedGameServices final : public engine::ComponentOf<ScriptedGameServices>, public IGameServices {
public:
    enum class Answer { Succeed, Fail, Never };

    // The IGameServices service while it lives.
    void Awake() override;
    void OnDestroy() override;

    // How sign-ins answer from now on (at first: succeed at once).
    void ScriptSignIn(Answer answer, double realSeconds = 0.0);
    // How saved-game and score calls answer from now on (at first: from the games in memory,
    // at once). Fail answers Failed (a score: false); a call made before signing in answers
    // NotSignedIn (false).
    void ScriptSavedGames(Answer answer, double realSeconds = 0.0);
    void SetSignedIn(bool signedIn) { signedIn_ = signedIn; }
    void PutSavedGame(std::string name, std::string data) { games_.insert_or_assign(std::move(name), std::move(data)); }
    const std::map<std::string, std::string, std::less<>>& savedGames() const { return games_; }
    const std::vector<std::string>& calls() const { return calls_; }
    const std::vector<std::pair<std::string, std::int64_t>>& scores() const { return scores_; }

    void Authenticate(engine::Action<bool> done) override;
    bool IsAuthenticated() override { return signedIn_; }
    void SignOut() override;

    void HasSavedGame(std::string_view name, engine::Action<SavedGameStatus> done) override;
    void ReadSavedGame(std::string_view name, engine::Action<SavedGameStatus, std::string> done) override;
    void CommitSavedGame(std::string_view name, std::string_view data, std::string_view description,
                         engine::Action<SavedGameStatus> done) override;
    void DeleteSavedGame(std::string_view name, engine::Action<SavedGameStatus> done) override;

    void SubmitScore(std::string_view leaderboard, std::int64_t score, engine::Action<bool> done) override;
    void ShowLeaderboard(std::string_view leaderboard) override;

private:
    struct Script {
        Answer answer = Answer::Succeed;
        double realSeconds = 0.0;
    };

    void Record(std::string_view call, std::string_view argument = {});
    // The status a saved-game call gets before its own work: none to go on.
    std::optional<SavedGameStatus> Refusal() const;
    // Calls `reply` later as the saved-game script says; never for Never.
    void Reply(std::function<void()> reply);

    Script signIn_;
    Script savedGames_;
    bool signedIn_ = false;
    std::map<std::string, std::string, std::less<>> games_;
    std::vector<std::string> calls_;
    std::vector<std::pair<std::string, std::int64_t>> scores_;
};

}  // namespace services
