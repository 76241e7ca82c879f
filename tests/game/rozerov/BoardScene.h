#pragma once

#include "../progression/ProgressionFakes.h"
#include "../ui/InterfaceScene.h"
#include "engine/core/Component.h"
#include "engine/core/Services.h"
#include "game/rozerov/RozerovGameManager.h"
#include "game/services/IChests.h"
#include "game/services/IRewardManager.h"

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Rigidbody2D;
}

namespace game::Rozerov {
class Handle;
class ObstacleManager;
class RevirodEndGamePopup;
}  // namespace game::Rozerov

namespace game::Rozerov::test {

// Chest tiers as the test sets them; the chests granted are kept.
class FakeChests final : public engine::ComponentOf<FakeChests>, public IChests {
public:
    void Awake() override { engine::Services::Register<IChests>(*this); }
    const std::vector<ChestInformation>& GetChests() override { return tiers; }
    void ChestReward(int chestIndex) override { granted.push_back(chestIndex); }

    std::vector<ChestInformation> tiers;
    std::vector<int> granted;
};

// Keeps what is paid.
class RecordingRewards final : public engine::ComponentOf<RecordingRewards>, public IRewardManager {
public:
    void Awake() override { engine::Services::Register<IRewardManager>(*this); }
    void PropertiesReward(PropertiesRewardType type, int value) override { paid.push_back({type, value}); }
    void CollectableReward() override {}
    bool IsCoinRegeneratorReachedTheCap() override { return false; }
    DateTime CalculateMaximumOfflineRewardTime() override { return {}; }
    int coinRegenerationCapacity() override { return 0; }

    std::vector<game::PropertiesReward> paid;
};

// The real table (emptied, in English) with the real Rozerov scene loaded over it,
// headless; chest tiers of 30, 120 and 300 points, payments and analytics recorded.
class BoardScene {
public:
    static constexpr const char* kPlayButton = "RozerovCanvas/PlayButton";
    static constexpr const char* kCollect = "RozerovCanvas/EndPopup/Panel/Buttons/Collect";
    static constexpr const char* kPlayAgainAd = "RozerovCanvas/EndPopup/Panel/Buttons/PlayAgainAd";
    static constexpr const char* kPlayAgainPaid = "RozerovCanvas/EndPopup/Panel/Buttons/PlayAgainPaid";
    static constexpr const char* kEndPopup = "RozerovCanvas/EndPopup";

    BoardScene();

    game::test::TableScene& table() { return interface_.table(); }
    RozerovGameManager& manager() const;
    Handle& handle() const;
    ObstacleManager& obstacles() const;
    RevirodEndGamePopup& popup() const;
    engine::Rigidbody2D& ball() const;
    FakeChests& chests() const { return *chests_; }
    RecordingRewards& rewards() const { return *rewards_; }
    game::test::RecordingAnalytics& analytics() const { return *analytics_; }
    IntVariable& variable(std::string_view name) { return interface_.variable(name); }

    void Run(double seconds) { table().Run(seconds); }
    // Long enough for the popups' and the play button's tweens to end.
    void Settle() { table().Run(1.5); }
    // At once (the interface's own Click settles first), then one frame.
    bool Click(std::string_view path);
    bool Active(std::string_view path) const { return interface_.Active(path); }
    std::string Text(std::string_view path) const { return interface_.Text(path); }
    nlohmann::ordered_json Dump() const;

    // Releases the ball, then (a frame later) puts it at `point` (world) at rest.
    void ReleaseAt(glm::vec2 point);
    // Puts the falling ball at `point` at rest and runs a few steps.
    void MoveBall(glm::vec2 point);
    // A released ball put into the end trigger: a miss.
    void Miss();
    // Runs until the turn ends, for at most `seconds`.
    bool RunUntilEnded(double seconds);
    // The middle of a named chest target ("Left", "Middle", "Right").
    glm::vec2 Target(std::string_view name) const;
    int TargetScore(std::string_view name) const;

private:
    game::test::InterfaceScene interface_{true};
    FakeChests* chests_ = nullptr;
    RecordingRewards* rewards_ = nullptr;
    game::test::RecordingAnalytics* analytics_ = nullptr;
};

}  // namespace game::Rozerov::test
