#pragma once

#include <vector>

namespace game {

// The player's numbers as the cloud keeps them: one int a saved variable, ints first, then
// floats (× 100), then bools (0 or 1). Stored as {"Properties":[..]}.
struct PlayerData {
    std::vector<int> Properties;

    bool operator==(const PlayerData&) const = default;
};

template <class Json>
void to_json(Json& json, const PlayerData& data) {
    json = Json::object();
    json["Properties"] = data.Properties;
}

template <class Json>
void from_json(const Json& json, PlayerData& data) {
    data.Properties = json.at("Properties").template get<std::vector<int>>();
}

}  // namespace game
