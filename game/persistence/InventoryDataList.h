#pragma once

#include "game/persistence/CollectionData.h"

#include <span>
#include <vector>

namespace game {

// The stored prize inventory: {"Collections":[{"Count":..,"ItemsStatus":[..]},..]}.
struct InventoryDataList {
    std::vector<CollectionData> Collections;

    InventoryDataList() = default;
    // `collectionCount` collections, collection i with `lengths[i]` prizes, all at 0. A
    // length missing from `lengths` (or below 0) gives an empty collection.
    InventoryDataList(int collectionCount, std::span<const int> lengths);

    bool operator==(const InventoryDataList&) const = default;
};

template <class Json>
void to_json(Json& json, const InventoryDataList& data) {
    json = Json::object();
    json["Collections"] = data.Collections;
}

template <class Json>
void from_json(const Json& json, InventoryDataList& data) {
    data.Collections = json.at("Collections").template get<std::vector<CollectionData>>();
}

}  // namespace game
