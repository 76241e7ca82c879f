#include "game/scenes/GameSession.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiTestDriver.h"
#include "game/scenes/AutoPlayer.h"
#include "game/scenes/GameRuntime.h"
#include "game/scenes/SceneCatalog.h"
#include "game/scenes/StateDump.h"

#include <fmt/format.h>

namespace game {

GameSession::GameSession(GameConfig config)
    : config_(std::move(config)), runtime_(std::make_unique<engine::Runtime>(config_.seed)) {
    GameRuntime::Install(*runtime_, config_);
    input_ = runtime_->FindModule<engine::InputSystem>();
}

GameSession::~GameSession() = default;

void GameSession::Start() {
    // The start-up sequence of the loading scene is not built yet: the game scene loads
    // straight away in its place.
    engine::Log::Info("Game session: the loading sequence stands in; loading the game scene directly");
    runtime_->scenes().Load(SceneCatalog::kMainGame, engine::LoadSceneMode::Single, false);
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

void GameSession::SetAutoplay(bool on) {
    if (!on) {
        if (engine::GameObject* tools = autoPlayer_.Get()) engine::Destroy(*tools);
        return;
    }
    if (autoPlayer_) return;
    // A developer tool, not part of the game scene: it survives scene loads, so a restart
    // keeps playing.
    engine::GameObject& tools = engine::GameObject::Create("AutoPlayer");
    tools.AddComponent<AutoPlayer>();
    engine::DontDestroyOnLoad(tools);
    autoPlayer_ = tools;
}

nlohmann::ordered_json GameSession::StateDump() const { return StateDump::Build(*runtime_); }

std::string GameSession::ProgressLine() const { return StateDump::ProgressLine(*runtime_); }

std::string GameSession::Summary() const { return StateDump::Summary(*runtime_); }

}  // namespace game
