#pragma once

#include "game/foundation/AccountStatus.h"

#include <string_view>

namespace game {

// How the player chose to play, kept in the settings store ("PlayerAccountStatus", an int;
// absent is None).
class PlayerAccountManager {
public:
    static constexpr const char* kStatusKey = "PlayerAccountStatus";

    static AccountStatus GetPlayerAccountLoginStatus();
    static void SetPlayerAccountLoginStatus(AccountStatus status);
    static std::string_view Name(AccountStatus status);
};

}  // namespace game
