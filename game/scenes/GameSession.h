#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/scenes/GameConfig.h"

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class InputSystem;
class Runtime;
}  // namespace engine

namespace game {

// One running game: the runtime with every engine service installed, the game's data
// assets, and the three scenes in the build. The executable and the scene-level tests
// both drive the game through it.
class GameSession {
public:
    // A scripted touch uses this finger.
    static constexpr int kScriptFinger = 0;

    explicit GameSession(GameConfig config);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;
    ~GameSession();

    engine::Runtime& runtime() { return *runtime_; }
    const GameConfig& config() const { return config_; }

    // Loads the game scene and runs the first frame.
    void Start();
    void Frame(float realDeltaSeconds);

    // Screen fractions: x from the left, y from the top.
    void TouchDown(glm::vec2 fraction);
    void TouchUp();
    bool Click(std::string_view path);
    void BackKey();
    void SetBackground(bool background);
    void SetAutoplay(bool on);

    nlohmann::ordered_json StateDump() const;
    std::string ProgressLine() const;
    std::string Summary() const;

private:
    GameConfig config_;
    std::unique_ptr<engine::Runtime> runtime_;
    engine::InputSystem* input_ = nullptr;
    engine::Ref<engine::GameObject> autoPlayer_;
};

}  // namespace game
