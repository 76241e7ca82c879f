/*
 * Looks the key's text up anew, in the current language, on each call.
 */
#include "game/localization/LocalizedString.h"

#include "game/localization/LocalizationManager.h"

namespace game {

std::string LocalizedString::value() const {
    return LocalizationManager::GetLocalizedValue(key, LocalizationManager::GetCurrentLanguage());
}

}  // namespace game
