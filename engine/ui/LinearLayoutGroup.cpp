/*
 * Arranges a row or a column with the same code by indexing vectors with a main and a cross axis.
 * A first pass fixes the sizes and totals, and a second places the children with a running cursor,
 * since alignment needs the total length first.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

LinearLayoutGroup::Arrangement LinearLayoutGroup::Arrange() const {
    const std::vector<RectTransform*> children = LayoutChildren();
    const int main = mainAxis();
    const int cross = 1 - main;
    const glm::vec2 inner = ownSize() - glm::vec2(padding().horizontal(), padding().vertical());
    const bool controls[2] = {childControlWidth(), childControlHeight()};
    // The max keeps the unsigned subtraction from wrapping when there are no children. Three
    // children at spacing 10 have gaps of 20, so an inner length of 320 shares out as 100 each.
    const float gaps = spacing() * static_cast<float>(std::max<std::size_t>(children.size(), 1) - 1);
    const float sharedLength =
        children.empty() ? 0.0f : (inner[main] - gaps) / static_cast<float>(children.size());

    std::vector<glm::vec2> sizes;
    float length = gaps;
    float thickness = 0.0f;
    for (const RectTransform* child : children) {
        glm::vec2 size = child->rect().size;
        if (controls[main]) size[main] = std::max(0.0f, sharedLength);
        if (controls[cross]) size[cross] = std::max(0.0f, inner[cross]);
        sizes.push_back(size);
        length += size[main];
        thickness = std::max(thickness, size[cross]);
    }

    const glm::vec2 align = alignmentFraction();
    const glm::vec2 start{padding().left, padding().top};
    Arrangement arrangement;
    // When the group controls this axis and the children fit, length equals the inner length and
    // alignment shifts nothing.
    float cursor = start[main] + (inner[main] - length) * align[main];
    for (std::size_t i = 0; i < children.size(); ++i) {
        glm::vec2 inset{0.0f};
        inset[main] = cursor;
        // Each child is aligned across the row by its own size, not by the thickest child's.
        inset[cross] = start[cross] + (inner[cross] - sizes[i][cross]) * align[cross];
        arrangement.placements.push_back({children[i], inset, sizes[i]});
        cursor += sizes[i][main] + spacing();
    }
    arrangement.requiredSize[main] = length;
    arrangement.requiredSize[cross] = thickness;
    arrangement.requiredSize += glm::vec2(padding().horizontal(), padding().vertical());
    return arrangement;
}

}  // namespace engine
