/*
 * Plays the game services from memory, with answers that a test scripts. Each service call is
 * recorded first, whatever comes of it. Authenticate follows the signIn_ script; the saved-game
 * and score calls follow savedGames_, with Refusal deciding whether they may act and Reply when,
 * or whether, they answer. Their changes to the stored games and scores happen at once, before the
 * answer.
 */
#include "services/gameservices/ScriptedGameServices.h"

#include "engine/core/Services.h"
#include "services/common/Deferred.h"

#include <fmt/format.h>

namespace services {

void ScriptedGameServices::Awake() { engine::Services::Register<IGameServices>(*this); }

void ScriptedGameServices::OnDestroy() { engine::Services::Unregister<IGameServices>(*this); }

// Holds for the sign-ins asked from now on; those already waiting keep the answer and delay they
// started with.
void ScriptedGameServices::ScriptSignIn(Answer answer, double realSeconds) { signIn_ = {answer, realSeconds}; }

void ScriptedGameServices::ScriptSavedGames(Answer answer, double realSeconds) { savedGames_ = {answer, realSeconds}; }

void ScriptedGameServices::Record(std::string_view call, std::string_view argument) {
    // Gives "HasSavedGame slot1" with an argument and "Authenticate" without one.
    calls_.push_back(argument.empty() ? std::string(call) : fmt::format("{} {}", call, argument));
}

void ScriptedGameServices::Authenticate(engine::Action<bool> done) {
    Record("Authenticate");
    // The call stays on record, but its action is not called.
    if (signIn_.answer == Answer::Never) return;
    const bool succeed = signIn_.answer == Answer::Succeed;
    Deferred::Call(*this, signIn_.realSeconds, [this, succeed, done] {
        // A scripted failure leaves an earlier sign-in as it was.
        if (succeed) signedIn_ = true;
        done(succeed);
    });
}

void ScriptedGameServices::SignOut() {
    Record("SignOut");
    signedIn_ = false;
}

// The status that stops a call, or none if it may go ahead. A missing sign-in comes before a
// scripted failure. Answer::Never is no refusal: a signed-in commit is then still stored, though
// Reply stays silent.
std::optional<SavedGameStatus> ScriptedGameServices::Refusal() const {
    if (!signedIn_) return SavedGameStatus::NotSignedIn;
    if (savedGames_.answer == Answer::Fail) return SavedGameStatus::Failed;
    return std::nullopt;
}

// Drops the reply under Answer::Never and otherwise delays it by the scripted time.
void ScriptedGameServices::Reply(std::function<void()> reply) {
    if (savedGames_.answer == Answer::Never) return;
    Deferred::Call(*this, savedGames_.realSeconds, std::move(reply));
}

void ScriptedGameServices::HasSavedGame(std::string_view name, engine::Action<SavedGameStatus> done) {
    Record("HasSavedGame", name);
    // A refusal wins over what is stored: a signed-out player gets NotSignedIn even for a game
    // that exists.
    SavedGameStatus status = Refusal().value_or(games_.contains(name) ? SavedGameStatus::Success : SavedGameStatus::NotFound);
    Reply([done, status] { done(status); });
}

void ScriptedGameServices::ReadSavedGame(std::string_view name, engine::Action<SavedGameStatus, std::string> done) {
    Record("ReadSavedGame", name);
    auto game = games_.find(name);
    SavedGameStatus status = Refusal().value_or(game != games_.end() ? SavedGameStatus::Success : SavedGameStatus::NotFound);
    // Success implies that the game was found, so the iterator is followed only when it is valid.
    std::string data = status == SavedGameStatus::Success ? game->second : std::string();
    Reply([done, status, data = std::move(data)] { done(status, data); });
}

void ScriptedGameServices::CommitSavedGame(std::string_view name, std::string_view data, std::string_view,
                                           engine::Action<SavedGameStatus> done) {
    Record("CommitSavedGame", name);
    const std::optional<SavedGameStatus> refusal = Refusal();
    // A refused commit leaves the stored game untouched.
    if (!refusal) PutSavedGame(std::string(name), std::string(data));
    const SavedGameStatus status = refusal.value_or(SavedGameStatus::Success);
    Reply([done, status] { done(status); });
}

void ScriptedGameServices::DeleteSavedGame(std::string_view name, engine::Action<SavedGameStatus> done) {
    Record("DeleteSavedGame", name);
    std::optional<SavedGameStatus> status = Refusal();
    if (!status) status = games_.erase(std::string(name)) > 0 ? SavedGameStatus::Success : SavedGameStatus::NotFound;
    Reply([done, status = *status] { done(status); });
}

void ScriptedGameServices::SubmitScore(std::string_view leaderboard, std::int64_t score, engine::Action<bool> done) {
    // Board and score form one argument, so 100 on "main" is recorded as "SubmitScore main 100".
    Record("SubmitScore", fmt::format("{} {}", leaderboard, score));
    // The answer is a bool, so a missing sign-in and a scripted failure both come out as false.
    const bool kept = !Refusal();
    if (kept) scores_.emplace_back(leaderboard, score);
    Reply([done, kept] { done(kept); });
}

// Takes no action to answer, so the record is its whole effect, signed in or not.
void ScriptedGameServices::ShowLeaderboard(std::string_view leaderboard) { Record("ShowLeaderboard", leaderboard); }

}  // namespace services
