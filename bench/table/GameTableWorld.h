#pragma once

#include "CoinWatch.h"
#include "TableLayout.h"
#include "TableWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace engine {
class InputSystem;
class Rigidbody;
}  // namespace engine

namespace game {
class BoolVariable;
class CoinDropSystem;
class Dozer;
class GameSession;
}  // namespace game

namespace bench {

// What the game did around the scenario's coins in world (a).
struct GameTableReport {
    int prizesPlaced = 0;
    int prizesLeft = 0;
    // Taps that dropped no coin, and steps in which the gameplay was paused: both should be 0.
    int refusedTaps = 0;
    int pausedSteps = 0;
    // Table objects that the game dropped by itself (random coins after wins), at most at once.
    int mostGameDropped = 0;
    // As the game itself counts them, over the front and over the sides.
    int gameWon = 0;
    int gameLost = 0;
};

// World (a): the whole game. A game session with the real MainGame scene, its table layout
// cleared and `prizes` collectables on it; each step is one frame of 0.02 s, which runs one
// fixed step (physics, triggers, collisions) and every component, routine and the interface
// pass. A drop is a real tap through the input system, at the screen point from which the
// game's tap ray meets the table at the drop's point. The pusher plate follows the
// scenario, so that every world sees the same stroke at the same time: its Dozer is held
// and the plate is moved the way the Dozer moves it (Rigidbody::MovePosition, which sweeps
// a kinematic body and pushes with its speed).
class GameTableWorld final : public TableWorld {
public:
    GameTableWorld(const TableLayout& layout, const std::filesystem::path& dataDir, std::uint32_t seed, int prizes);
    ~GameTableWorld() override;

    std::string Name() const override { return "(a) the whole game"; }
    int DropCoin(const glm::vec3& position, const glm::quat& rotation) override;
    void RemoveCoin(int coin) override;
    CoinState Coin(int coin) const override;
    void MovePusher(float z) override;
    void Step() override;

    GameTableReport Report() const;

private:
    // A scenario coin: a tap waiting for its frame, then the object it dropped.
    struct Slot {
        glm::vec2 tapPoint{0.0f};  // table x and z
        bool refused = false;
        bool dropped = false;
        engine::Ref<engine::GameObject> object;
        engine::Ref<CoinWatch> watch;
        int leavesAtDrop = 0;
    };

    void ClearTable();
    void PlacePrizes(int prizes);
    void Press(const Slot& slot);
    void TakeUpTap();
    engine::GameObject* FindDropped(const glm::vec3& at) const;

    const TableLayout& layout_;
    std::unique_ptr<game::GameSession> session_;
    engine::InputSystem* input_ = nullptr;
    engine::Ref<game::Dozer> dozer_;
    engine::Ref<engine::Rigidbody> plate_;
    glm::vec3 plateRest_{0.0f};
    engine::Ref<game::CoinDropSystem> drop_;
    engine::Ref<game::BoolVariable> pause_;
    std::vector<Slot> slots_;
    std::vector<int> freeSlots_;
    int pendingSlot_ = -1;
    int droppedBefore_ = 0;
    // Scenario coins that are on the table in the game's lists.
    int liveCoins_ = 0;
    bool fingerDown_ = false;
    GameTableReport report_;
};

}  // namespace bench
