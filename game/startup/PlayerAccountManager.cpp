#include "game/startup/PlayerAccountManager.h"

#include "engine/platform/Settings.h"

namespace game {

// A stored number that names no status (a damaged or future store) reads as None, so the
// player is asked again.
AccountStatus PlayerAccountManager::GetPlayerAccountLoginStatus() {
    const int stored = engine::Settings::GetInt(kStatusKey, static_cast<int>(AccountStatus::None));
    switch (stored) {
        case static_cast<int>(AccountStatus::Guest): return AccountStatus::Guest;
        case static_cast<int>(AccountStatus::Google): return AccountStatus::Google;
        default: return AccountStatus::None;
    }
}

void PlayerAccountManager::SetPlayerAccountLoginStatus(AccountStatus status) {
    engine::Settings::SetInt(kStatusKey, static_cast<int>(status));
}

std::string_view PlayerAccountManager::Name(AccountStatus status) {
    switch (status) {
        case AccountStatus::Guest: return "Guest";
        case AccountStatus::Google: return "Google";
        case AccountStatus::None: break;
    }
    return "None";
}

}  // namespace game
