#pragma once

#include <functional>
#include <optional>
#include <vector>

namespace game {

// Weighted draws of power-up indices under a rule that loosens after a few tries.
class PowerUpDraw {
public:
    // The first index whose running sum of weights exceeds a whole number drawn uniformly in
    // [0, sum of weights); 0 when every weight is 0.
    static int Select(const std::vector<int>& weights);

    // Draws by weight until `strict` accepts the index, for `strictTries` tries; after that
    // only `loose` applies, and the draw is made among the indices of nonzero weight that
    // `loose` accepts, with the same odds drawing again until accepted would give. Nothing
    // when no index of nonzero weight passes `loose`, so a pick always ends.
    static std::optional<int> Pick(const std::vector<int>& weights, int strictTries,
                                   const std::function<bool(int)>& strict, const std::function<bool(int)>& loose);
};

}  // namespace game
