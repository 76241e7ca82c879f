#pragma once

#include "TableLayout.h"
#include "TableWorld.h"

#include <array>
#include <vector>

namespace bench {

// How deep a coin lies inside the table, a wall or the pusher plate, measured from outside
// the contact code: points on the coin's two rims are tested against each box near it, so
// a tilted coin's sunken rim is seen as well as a flat one's face.
class DepthProbe {
public:
    static constexpr int kPointsPerRim = 48;

    explicit DepthProbe(const TableLayout& layout);

    // The deepest any rim point of `coin` lies inside a box (units, 0 when none is inside),
    // with the plate's centre at `pusherZ`.
    float Depth(const CoinState& coin, float pusherZ) const;

private:
    float DepthIn(const TableBox& box, const glm::vec3& center, const glm::vec3& axis, const glm::vec3& u,
                  const glm::vec3& v) const;

    const TableLayout& layout_;
    std::vector<TableBox> fixed_;
    std::array<glm::vec2, kPointsPerRim> circle_;
};

}  // namespace bench
