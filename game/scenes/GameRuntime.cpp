/*
 * Sets an engine runtime up for the game in steps that lean on each other: modules go in first,
 * then component types, dump sections and scenes are registered, and the services prefab is
 * spawned last. The later steps look modules up in the runtime and use them unchecked, so a module
 * has to be added before the step that asks for it. The config decides where settings are kept,
 * where data is read from and whether sound reaches a device.
 */
#include "game/scenes/GameRuntime.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/ResourcesModule.h"
#include "engine/platform/SettingsModule.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/prefab/EngineComponents.h"
#include "engine/prefab/PrefabLoader.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/ads/AdsComponents.h"
#include "game/foundation/AssetRegistry.h"
#include "game/foundation/DumpSections.h"
#include "game/localization/LocalizationComponents.h"
#include "game/localization/LocalizationDump.h"
#include "game/persistence/PersistenceComponents.h"
#include "game/powerups/PowerUpComponents.h"
#include "game/progression/ProgressionComponents.h"
#include "game/progression/RewardsDump.h"
#include "game/rozerov/RozerovComponents.h"
#include "game/scenes/SceneCatalog.h"
#include "game/standins/NotificationsStandIn.h"
#include "game/standins/StandInComponents.h"
#include "game/startup/StartupComponents.h"
#include "game/table/TableComponents.h"
#include "game/table/TableDump.h"
#include "game/ui/InterfaceComponents.h"
#include "game/ui/InterfaceDump.h"
#include "services/ads/AdsServiceComponents.h"
#include "services/analytics/AnalyticsComponents.h"
#include "services/attribution/AttributionComponents.h"
#include "services/gameservices/GameServicesComponents.h"

namespace game {
namespace {
constexpr const char* kServicesPrefab = "prefabs/Services";
}  // namespace

// The order matters: the services prefab is data that names component types, so it can be spawned
// only once those types are registered and the data assets are loaded. A new step that needs a
// module belongs after InstallModules, and one that spawns objects belongs after
// RegisterComponents.
void GameRuntime::Install(engine::Runtime& runtime, const GameConfig& config) {
    InstallModules(runtime, config);
    RegisterComponents(runtime);
    RegisterDumpSections(runtime);
    SceneCatalog::Register(runtime.scenes());
    StartServices();
}

void GameRuntime::InstallModules(engine::Runtime& runtime, const GameConfig& config) {
    // Hooks run in the order modules are added: input first, the interface pass last.
    runtime.AddModule(std::make_unique<engine::InputSystem>());
    // Network answers come at the frame's start, like input.
    runtime.AddModule(std::make_unique<engine::HttpClient>());
    runtime.AddModule(std::make_unique<engine::PhysicsWorld>());
    runtime.AddModule(std::make_unique<engine::PhysicsWorld2D>());
    runtime.AddModule(std::make_unique<engine::TweenSystem>());
    runtime.AddModule(std::make_unique<engine::EventSystem>());
    std::unique_ptr<engine::SettingsStore> store;
    // Only the second branch asks for a save folder; with in-memory settings, config.saveDir plays
    // no part here.
    if (config.inMemorySettings) {
        store = std::make_unique<engine::MemorySettingsStore>();
    } else {
        store = std::make_unique<engine::SqliteSettingsStore>(engine::DataPaths::SaveFolder(config.saveDir));
    }
    runtime.AddModule(std::make_unique<engine::SettingsModule>(std::move(store)));
    runtime.AddModule(std::make_unique<engine::ResourcesModule>(config.dataDir));
    // With the config's default of windowed = false the audio module is still added, so code that
    // looks it up finds it; only its output is Null.
    runtime.AddModule(std::make_unique<engine::AudioSystem>(config.windowed ? engine::AudioOutput::Device
                                                                             : engine::AudioOutput::Null));
    // Data assets exist before any scene component that reads them.
    runtime.AddModule(std::make_unique<AssetRegistry>()).Load();
    runtime.AddModule(std::make_unique<engine::ComponentRegistry>());
    runtime.AddModule(std::make_unique<DumpSections>());
}

// A component type that data names has to be registered through one of these groups, so a new
// feature adds its call here, ahead of StartServices and of the first scene load.
void GameRuntime::RegisterComponents(engine::Runtime& runtime) {
    auto& registry = *runtime.FindModule<engine::ComponentRegistry>();
    AssetRegistry* assets = runtime.FindModule<AssetRegistry>();
    // The registry turns an asset's name into the object through this function. It captures a
    // plain pointer to the asset registry, which the runtime owns as a module, so it is good only
    // while that module lives.
    registry.SetAssetResolver([assets](std::string_view name) -> engine::Object* { return assets->Find(name); });
    engine::RegisterEngineComponents(registry);
    RegisterTableComponents(registry);
    RegisterStandInComponents(registry);
    RegisterAdsComponents(registry);
    RegisterLocalizationComponents(registry);
    RegisterInterfaceComponents(registry);
    services::RegisterAdsServiceComponents(registry);
    services::RegisterAnalyticsComponents(registry);
    services::RegisterAttributionComponents(registry);
    services::RegisterGameServicesComponents(registry);
    RegisterPersistenceComponents(registry);
    RegisterProgressionComponents(registry);
    RegisterStartupComponents(registry);
    Rozerov::RegisterRozerovComponents(registry);
    RegisterPowerUpComponents(registry);
}

// Each feature adds its part to the one DumpSections module, which InstallModules must have added
// by now.
void GameRuntime::RegisterDumpSections(engine::Runtime& runtime) {
    TableDump::Register(*runtime.FindModule<DumpSections>());
    RegisterAdsDump(*runtime.FindModule<DumpSections>());
    LocalizationDump::Register(*runtime.FindModule<DumpSections>());
    InterfaceDump::Register(*runtime.FindModule<DumpSections>());
    RegisterPersistenceDump(*runtime.FindModule<DumpSections>());
    RegisterProgressionDump(*runtime.FindModule<DumpSections>());
    RewardsDump::Register(*runtime.FindModule<DumpSections>(), &NotificationsStandIn::Dump);
    RegisterStartupDump(*runtime.FindModule<DumpSections>());
    Rozerov::RegisterRozerovDump(*runtime.FindModule<DumpSections>());
    RegisterPowerUpDump(*runtime.FindModule<DumpSections>());
}

// The service components live on one object that every scene load keeps.
void GameRuntime::StartServices() {
    engine::GameObject* services = engine::PrefabLoader::Spawn(kServicesPrefab);
    // Without the prefab the install still completes, so code that looks a service up later has to
    // cope with finding none, as GameSession does for the saved game and the chests.
    if (!services) {
        engine::Log::Error("Game: {} is missing; the game runs without its services", kServicesPrefab);
        return;
    }
    engine::DontDestroyOnLoad(*services);
}

}  // namespace game
