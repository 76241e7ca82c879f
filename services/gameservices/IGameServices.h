#pragma once

#include "engine/core/Action.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace services {

// How a saved-game operation ended.
enum class SavedGameStatus { Success, NotSignedIn, NotFound, Failed };

// The game services: the player's sign-in, the saved games in the cloud and the
// leaderboard. Found through engine::Services. Every answer comes later, on the main
// thread, through the action given (an action whose target is gone is not called).
class IGameServices {
public:
    virtual ~IGameServices() = default;

    // Signs the local player in; `done` gets whether it worked.
    virtual void Authenticate(engine::Action<bool> done) = 0;
    virtual bool IsAuthenticated() = 0;
    virtual void SignOut() = 0;

    // Saved games by name: whether one exists, its text, a new text, deletion.
    virtual void HasSavedGame(std::string_view name, engine::Action<SavedGameStatus> done) = 0;
    virtual void ReadSavedGame(std::string_view name, engine::Action<SavedGameStatus, std::string> done) = 0;
    virtual void CommitSavedGame(std::string_view name, std::string_view data, std::string_view description,
                                 engine::Action<SavedGameStatus> done) = 0;
    virtual void DeleteSavedGame(std::string_view name, engine::Action<SavedGameStatus> done) = 0;

    virtual void SubmitScore(std::string_view leaderboard, std::int64_t score, engine::Action<bool> done) = 0;
    virtual void ShowLeaderboard(std::string_view leaderboard) = 0;
};

}  // namespace services
