#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/scenes/GameConfig.h"

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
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
    // A scripted touch uses this finger unless it names another.
    static constexpr int kScriptFinger = 0;

    explicit GameSession(GameConfig config);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;
    ~GameSession();

    engine::Runtime& runtime() { return *runtime_; }
    const GameConfig& config() const { return config_; }

    // Loads the loading scene, where every start begins, and runs the first frame; the
    // start-up then takes the game to the game scene over the frames that follow.
    void Start();
    // The game scene alone, built at once with its pools and table made as the start-up
    // makes them, without the loading scene, the clock or the saved state: for the tools
    // and benchmarks that measure the table itself.
    void StartAtGameScene();
    void Frame(float realDeltaSeconds);
    // The start-up has ended and the game scene is the active one.
    bool Playing() const;

    // Screen fractions: x from the left, y from the top. While the application is in the
    // background a press, a click or the back key is not taken (said in the log); a lift
    // always is, so no finger stays down.
    void TouchDown(glm::vec2 fraction, int finger = kScriptFinger);
    void TouchUp(int finger = kScriptFinger);
    bool Click(std::string_view path);
    void BackKey();
    void SetBackground(bool background);
    void SetAutoplay(bool on);
    // Autoplay that also presses every ad button shown (it starts autoplay if it is off).
    void SetAutoplayOffers(bool on);
    // The end of a run, the window closed or the time up: the game quits (rewards still
    // flying are credited) and keeps the player's numbers and table at once, as closing it
    // from its interface does, so no way out loses what was played since the last save.
    void Close();

    // Why `value` cannot be written to the variable asset `name` (its name in the dump), or
    // nothing when it can: a bool takes true or false, an int a whole number, a float a
    // finite number, a string any text.
    std::optional<std::string> CheckVariable(std::string_view name, std::string_view value) const;
    // Writes it as the game would, so its listeners hear it; what CheckVariable refuses is
    // logged and changes nothing.
    bool SetVariable(std::string_view name, std::string_view value);
    // Why the words of the script's `ads` line cannot be told to the test network (they do
    // not fit, or name a unit the provider does not have), or nothing when they can.
    std::optional<std::string> CheckAds(std::string_view words) const;
    // Tells the desktop test ad network how to answer from now on: the words of the script's
    // `ads` line (AdsCommand). False, with a line, for what CheckAds refuses or without the
    // test network.
    bool SetAds(std::string_view words);
    // Moves the network clock by whole seconds for the rest of the run, without running frames.
    void MoveClock(std::int64_t seconds);
    // Starts the power-up of that name (a PowerUpType member or BiggerJackpot) as a shop
    // purchase starts it, without charging; false, with a line, without a manager or record.
    bool StartPowerUp(std::string_view name);
    // Opens the chest of tier `index` as the minigame's reward does (a tier that does not
    // exist opens nothing, with a line); false when there is no chest service.
    bool OpenChest(int index);
    // The Rozerov launcher's place in its travel, -1 to 1, while the board waits for play.
    std::optional<float> RozerovLauncher() const;
    // Presses the board's play control as a player would; false when it cannot be pressed.
    bool ReleaseRozerovBall();

    nlohmann::ordered_json StateDump() const;
    std::string ProgressLine() const;
    std::string Summary() const;

private:
    static void SelectLanguage(const std::string& language);
    void AddStartupAnswers();
    bool Backgrounded(std::string_view what) const;

    GameConfig config_;
    std::unique_ptr<engine::Runtime> runtime_;
    engine::InputSystem* input_ = nullptr;
    engine::Ref<engine::GameObject> autoPlayer_;
};

}  // namespace game
