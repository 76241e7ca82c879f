#pragma once

namespace game {

// The one leaderboard the game reports its score to.
class Leaderboard {
public:
    static constexpr const char* kName = "leaderboard_score";
    // Fire-and-forget: nothing waits for the answer.
    static void SubmitScore(int score);
};

}  // namespace game
