#pragma once

#include "game/foundation/PropertiesReward.h"

#include <optional>
#include <vector>

namespace game {

// What a visit to the jackpot's minigame has at stake, kept in the settings store for as long
// as the visit lasts, so that a visit cut short (the game quit, killed or restarted under the
// board) loses nothing: the next start pays what the visit's balls had won, or gives the
// jackpot back when no ball had ended.
class JackpotVisitRecord {
public:
    static constexpr const char* kKey = "JackpotVisit";

    struct Visit {
        // The fill counter before the start took `spent` from it.
        int counterBefore = 0;
        int spent = 0;
        // A ball has ended: what has been won is the visit's, the jackpot spent.
        bool played = false;
        std::vector<PropertiesReward> winnings;
        int chestTier = -1;
    };

    static void Begin(int counterBefore, int spent);
    // After each ball: the visit's winnings so far and the chest tier its score reaches.
    static void Update(const std::vector<PropertiesReward>& winnings, int chestTier);
    static void End();
    // A visit is on record, readable or not.
    static bool Open();
    // The open visit, or none; a record that cannot be read is none, with a line.
    static std::optional<Visit> Load();

private:
    static void Store(const Visit& visit);
};

}  // namespace game
