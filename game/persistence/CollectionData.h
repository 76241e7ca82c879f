#pragma once

#include <vector>

namespace game {

// One collection of the prize inventory: what the inventory keeps per prize is its own
// business; here it is only stored. Members are stored in this order, under these names.
struct CollectionData {
    int Count = 0;
    std::vector<int> ItemsStatus;

    bool operator==(const CollectionData&) const = default;
};

template <class Json>
void to_json(Json& json, const CollectionData& data) {
    json = Json::object();
    json["Count"] = data.Count;
    json["ItemsStatus"] = data.ItemsStatus;
}

template <class Json>
void from_json(const Json& json, CollectionData& data) {
    data.Count = json.at("Count").template get<int>();
    data.ItemsStatus = json.at("ItemsStatus").template get<std::vector<int>>();
}

}  // namespace game
