/*
 * Draws an index at random in proportion to its weight. Pick first tries Select against the strict
 * rule, then builds a filtered list of weights and draws once from that.
 */
#include "game/powerups/PowerUpDraw.h"

#include "engine/core/Random.h"

#include <numeric>

namespace game {

int PowerUpDraw::Select(const std::vector<int>& weights) {
    const int sum = std::accumulate(weights.begin(), weights.end(), 0);
    if (sum <= 0) return 0;
    // For weights 2, 0, 3 the sum is 5; a draw of 1 gives index 0 and a draw of 2 gives index 2.
    // An index of weight 0 adds nothing to the total, so it is passed over.
    const int drawn = engine::Random::Range(0, sum);
    int total = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        total += weights[i];
        if (total > drawn) return static_cast<int>(i);
    }
    return 0;
}

std::optional<int> PowerUpDraw::Pick(const std::vector<int>& weights, int strictTries,
                                     const std::function<bool(int)>& strict, const std::function<bool(int)>& loose) {
    for (int attempt = 0; attempt < strictTries; ++attempt) {
        const int index = Select(weights);
        // Select also answers 0 for an empty or all-zero list, so the index and its weight are
        // checked before strict is asked.
        if (index < static_cast<int>(weights.size()) && weights[index] > 0 && strict(index)) return index;
    }
    // Refused indices keep their place with weight 0, so the result needs no mapping back.
    std::vector<int> allowed(weights.size(), 0);
    bool any = false;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] <= 0 || !loose(static_cast<int>(i))) continue;
        allowed[i] = weights[i];
        any = true;
    }
    if (!any) return std::nullopt;
    return Select(allowed);
}

}  // namespace game
