#pragma once

#include <nlohmann/json.hpp>

namespace game {

// The special offers' and the activity's parts of the state dump:
// "adOffers": {"enabled", "phase": waiting|showing, "timer", "refreshTime", "onScreenTime",
// "chance", "shown": the shown button's name or null, "coinOffer": {"value", "pendingAction"}},
// "activity": {"idleTimer", "deactivityTimer", "idleAdEnabled"}. Each is null while the game
// scene holds no such component.
class AdOffersDump {
public:
    static nlohmann::ordered_json AdOffers();
    static nlohmann::ordered_json Activity();
};

}  // namespace game
