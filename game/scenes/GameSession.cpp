#include "game/scenes/GameSession.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/ResourcesModule.h"
#include "engine/platform/SettingsModule.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTestDriver.h"
#include "game/foundation/AssetRegistry.h"
#include "game/scenes/AutoPlayer.h"
#include "game/scenes/SceneCatalog.h"
#include "game/scenes/StateDump.h"

#include <fmt/format.h>

namespace game {

GameSession::GameSession(GameConfig config)
    : config_(std::move(config)), runtime_(std::make_unique<engine::Runtime>(config_.seed)) {
    InstallModules();
    SceneCatalog::Register(runtime_->scenes());
}

GameSession::~GameSession() = default;

void GameSession::InstallModules() {
    engine::Runtime& runtime = *runtime_;
    // Hooks run in the order modules are added: input first, the interface pass last.
    input_ = &runtime.AddModule(std::make_unique<engine::InputSystem>());
    runtime.AddModule(std::make_unique<engine::PhysicsWorld>());
    runtime.AddModule(std::make_unique<engine::TweenSystem>());
    runtime.AddModule(std::make_unique<engine::EventSystem>());
    std::unique_ptr<engine::SettingsStore> store;
    if (config_.inMemorySettings) {
        store = std::make_unique<engine::MemorySettingsStore>();
    } else {
        store = std::make_unique<engine::SqliteSettingsStore>(engine::DataPaths::SaveFolder(config_.saveDir));
    }
    runtime.AddModule(std::make_unique<engine::SettingsModule>(std::move(store)));
    runtime.AddModule(std::make_unique<engine::ResourcesModule>(config_.dataDir));
    // Data assets exist before any scene component that reads them.
    runtime.AddModule(std::make_unique<AssetRegistry>()).Load();
}

void GameSession::Start() {
    // The start-up sequence of the loading scene is not built yet: the game scene loads
    // straight away in its place.
    engine::Log::Info("Game session: the loading sequence stands in; loading the game scene directly");
    runtime_->scenes().Load(kMainGameScene, engine::LoadSceneMode::Single, false);
    runtime_->Frame(0.0f);
}

void GameSession::Frame(float realDeltaSeconds) { runtime_->Frame(realDeltaSeconds); }

void GameSession::TouchDown(glm::vec2 fraction) {
    glm::vec2 size = input_->screenSize();
    // Fractions count from the top; the screen's pixels count from the bottom.
    input_->InjectTouchDown(kScriptFinger, {fraction.x * size.x, (1.0f - fraction.y) * size.y});
}

void GameSession::TouchUp() { input_->InjectTouchUp(kScriptFinger); }

bool GameSession::Click(std::string_view path) { return engine::UiTestDriver::Click(path); }

void GameSession::BackKey() { input_->InjectBackKey(); }

void GameSession::SetBackground(bool background) { runtime_->SetApplicationPaused(background); }

void GameSession::SetAutoplay(bool on) { AutoPlayer::SetRequested(on); }

nlohmann::ordered_json GameSession::StateDump() const { return StateDump::Build(*runtime_); }

std::string GameSession::ProgressLine() const { return StateDump::ProgressLine(*runtime_); }

std::string GameSession::Summary() const { return StateDump::Summary(*runtime_); }

}  // namespace game
