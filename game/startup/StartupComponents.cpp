/*
 * Connects the startup components to the two tables that need them: the component registry, which
 * ties names in data to members, and the state dump. RegisterStartupComponents names the types and
 * their fields, and the Describe overloads do the same for plain records, such as the entries of
 * PlatformManager's store list. RegisterStartupDump hands over two section functions, which read
 * the startup state at the moment they are called and write null for a value that is not known
 * yet.
 */
#include "game/startup/StartupComponents.h"

#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "game/foundation/DumpSections.h"
#include "game/localization/Localize.h"
#include "game/startup/LocationChecker.h"
#include "game/startup/MainLoadingManager.h"
#include "game/startup/Network.h"
#include "game/startup/PlatformManager.h"
#include "game/startup/PlayerAccountManager.h"
#include "game/ui/PopUp.h"

namespace game {
namespace {
// Gives the dump's word for a clock source, or null for None, which ClockSection takes to mean
// that there is no time yet. The switch has no default case, so a compiler that checks enum
// switches can point at an enumerator added later.
const char* SourceName(Network::ClockSource source) {
    switch (source) {
        case Network::ClockSource::Server: return "server";
        case Network::ClockSource::Device: return "device";
        case Network::ClockSource::None: break;
    }
    return nullptr;
}

// An ordered_json keeps its keys in the order of insertion, so the order of these assignments is
// the order in the dump.
nlohmann::ordered_json StartupSection() {
    nlohmann::ordered_json section;
    section["step"] = MainLoadingManager::StepName(MainLoadingManager::CurrentStep());
    section["percentage"] = MainLoadingManager::ShownPercentage();
    section["loading"] = MainLoadingManager::Loading();
    section["account"] = PlayerAccountManager::Name(PlayerAccountManager::GetPlayerAccountLoginStatus());
    const auto& required = MainLoadingManager::RequiredVersion();
    // Both arms are spelled as ordered_json because the conditional needs one common type. The
    // default-constructed one is JSON null, so the key stays present while no version is known.
    section["requiredVersion"] = required ? nlohmann::ordered_json(*required) : nlohmann::ordered_json();
    return section;
}

nlohmann::ordered_json ClockSection() {
    nlohmann::ordered_json section;
    Network* network = Network::Instance();
    const char* source = SourceName(Network::Source());
    // Before the clock has a time of its own, its "now" would count from the epoch.
    const bool known = network && source;
    section["now"] = known ? nlohmann::ordered_json(network->CurrentTime().ToText()) : nlohmann::ordered_json();
    section["source"] = source ? nlohmann::ordered_json(source) : nlohmann::ordered_json();
    // Needs only a source, not an instance, because both calls are static: with a Server source
    // but no Network object, "now" and "address" are null while "lastReply" still holds a text.
    section["lastReply"] = source ? nlohmann::ordered_json(Network::ApplicationStartTimeGlobal().ToText())
                                  : nlohmann::ordered_json();
    // An empty address is written as null, the same as having no instance.
    section["address"] = network && !network->Address().empty() ? nlohmann::ordered_json(network->Address())
                                                                : nlohmann::ordered_json();
    return section;
}
}  // namespace

void Describe(engine::RecordFields<LoadableComponents>& fields) {
    fields.Field("Component", &LoadableComponents::Component)
        .Field("LoadingPercentage", &LoadableComponents::LoadingPercentage, engine::AtLeast(0));
}

void Describe(engine::RecordFields<PlatformManager::StoreData>& fields) {
    fields.Field("Store", &PlatformManager::StoreData::Store).Field("Link", &PlatformManager::StoreData::Link);
}

// The strings are the names that data uses, so changing one breaks the data that holds it, while
// renaming a member only needs its pointer here updated.
void RegisterStartupComponents(engine::ComponentRegistry& registry) {
    registry.Add<Network>("Network")
        .Field("_worldClockApiAddress", &Network::_worldClockApiAddress)
        .Field("_requestTimeoutSeconds", &Network::_requestTimeoutSeconds, engine::AtLeast(0.1f));
    registry.Add<LocationChecker>("LocationChecker")
        .Field("_geoDataApiAddress", &LocationChecker::_geoDataApiAddress)
        .Field("_requestTimeoutSeconds", &LocationChecker::_requestTimeoutSeconds, engine::AtLeast(0.1f));
    registry.Add<PlatformManager>("PlatformManager")
        .Field("_targetPlatform", &PlatformManager::_targetPlatform)
        .Field("_storesData", &PlatformManager::_storesData)
        .Field("_applicationVersion", &PlatformManager::_applicationVersion);
    // The fade, the version wait and the poll counts may be 0, whereas a tip's show duration has a
    // lower bound of 0.1.
    registry.Add<MainLoadingManager>("MainLoadingManager")
        .Field("_loadableComponents", &MainLoadingManager::_loadableComponents)
        .Field("_loadingText", &MainLoadingManager::_loadingText)
        .Field("_tipsText", &MainLoadingManager::_tipsText)
        .Field("_applicationVersionText", &MainLoadingManager::_applicationVersionText)
        .Field("_loadingSlider", &MainLoadingManager::_loadingSlider)
        .Field("_loadingCanvasGroup", &MainLoadingManager::_loadingCanvasGroup)
        .Field("_loadingPanel", &MainLoadingManager::_loadingPanel)
        .Field("_loginPanel", &MainLoadingManager::_loginPanel)
        .Field("_googleLoginButton", &MainLoadingManager::_googleLoginButton)
        .Field("_guestLoginButton", &MainLoadingManager::_guestLoginButton)
        .Field("_loadingFadeOutDuration", &MainLoadingManager::_loadingFadeOutDuration, engine::AtLeast(0.0f))
        .Field("_tips", &MainLoadingManager::_tips)
        .Field("_tipsShowDuration", &MainLoadingManager::_tipsShowDuration, engine::AtLeast(0.1f))
        .Field("_onCreatePools", &MainLoadingManager::_onCreatePools)
        .Field("_onLoadingEnded", &MainLoadingManager::_onLoadingEnded)
        .Field("_termsOfServiceCanvas", &MainLoadingManager::_termsOfServiceCanvas)
        .Field("_termsOfServicePopup", &MainLoadingManager::_termsOfServicePopup)
        .Field("_selectLanguageCanvas", &MainLoadingManager::_selectLanguageCanvas)
        .Field("_selectLanguagePopup", &MainLoadingManager::_selectLanguagePopup)
        .Field("_gamePlayPause", &MainLoadingManager::_gamePlayPause)
        .Field("_requiredVersionWaitSeconds", &MainLoadingManager::_requiredVersionWaitSeconds, engine::AtLeast(0.0f))
        .Field("_cloudCheckPolls", &MainLoadingManager::_cloudCheckPolls, engine::AtLeast(0))
        .Field("_cloudLoadPolls", &MainLoadingManager::_cloudLoadPolls, engine::AtLeast(0));
}

// Passes the functions themselves rather than their results, so nothing is read from the startup
// managers at registration.
void RegisterStartupDump(DumpSections& sections) {
    sections.Add("startup", &StartupSection);
    sections.Add("clock", &ClockSection);
}

}  // namespace game
