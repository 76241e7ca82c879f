/*
 * Each update looks up the loading manager afresh, closes the popups it reports as waiting, then
 * gives the sign-in panel its account.
 */
#include "game/scenes/StartupAnswers.h"

#include "engine/core/Log.h"
#include "engine/core/ObjectQueries.h"
#include "game/localization/LocalizationManager.h"
#include "game/startup/MainLoadingManager.h"
#include "game/startup/PlayerAccountManager.h"
#include "game/ui/PopUp.h"

namespace game {

void StartupAnswers::Update() {
    if (!MainLoadingManager::Loading()) return;
    MainLoadingManager* manager = engine::FindObjectOfType<MainLoadingManager>();
    if (!manager) return;
    if (_answerPopups) {
        if (PopUp* language = manager->LanguagePopupWaiting()) {
            engine::Log::Info("Startup answers: the language popup gets {}", _language);
            // The language is chosen before the popup closes; without a localization manager the
            // popup closes all the same.
            if (LocalizationManager* localization = LocalizationManager::Instance()) {
                localization->SelectLanguageInLoading(_language);
            }
            language->PopUpClose(true);
        }
        if (PopUp* terms = manager->TermsPopupWaiting()) {
            engine::Log::Info("Startup answers: the terms of service are accepted");
            terms->PopUpClose(true);
        }
    }
    // Compares against the manager already answered, not a plain flag, so a restart that brings a
    // new manager is answered again.
    if (_account == AccountStatus::None || !manager->LoginPanelShown() || _answered == manager) return;
    _answered = engine::Ref<MainLoadingManager>(*manager);
    engine::Log::Info("Startup answers: the sign-in panel gets {}", PlayerAccountManager::Name(_account));
    manager->Login(static_cast<int>(_account));
}

}  // namespace game
