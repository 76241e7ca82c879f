#pragma once

#include <string_view>

namespace game {

// The ad networks. Deema has no provider; its name still reads a remote priority.
enum class AdsAgency : int {
    Deema = 0,
    Tapsell = 1,
    Admob = 2,
    Appodeal = 3,
};

// The network's name: the remote priority's key and the analytics' network.
constexpr std::string_view AgencyName(AdsAgency agency) {
    switch (agency) {
        case AdsAgency::Deema: return "Deema";
        case AdsAgency::Tapsell: return "Tapsell";
        case AdsAgency::Admob: return "Admob";
        case AdsAgency::Appodeal: return "Appodeal";
    }
    return "";
}

}  // namespace game
