/*
 * Builds an inventory of a given shape with zeroed prizes; a negative collection count gives none,
 * and lengths beyond the count are ignored.
 */
#include "game/persistence/InventoryDataList.h"

#include <algorithm>

namespace game {

InventoryDataList::InventoryDataList(int collectionCount, std::span<const int> lengths) {
    Collections.resize(static_cast<std::size_t>(std::max(collectionCount, 0)));
    for (std::size_t i = 0; i < Collections.size() && i < lengths.size(); ++i) {
        Collections[i].ItemsStatus.assign(static_cast<std::size_t>(std::max(lengths[i], 0)), 0);
    }
}

}  // namespace game
