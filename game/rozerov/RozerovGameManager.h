#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticRegistry.h"
#include "game/foundation/PropertiesReward.h"
#include "game/foundation/PropertiesRewardType.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {
struct ChestInformation;
}

namespace game::Rozerov {

class Handle;
class ObstacleManager;
class RevirodCamera;
class RevirodEndGamePopup;

// The board's controller: one visit is waiting for play (the launcher slides), a ball
// falling, then ended (the end popup), and either another ball or the way back to the
// table. Winnings and chest points add up over every ball of the visit.
//
// A turn ends once: the first of a chest target, the end trigger or the rest guard ends
// it, and whatever the ball touches after that adds nothing. Leaving pays once.
class RozerovGameManager final : public engine::ComponentOf<RozerovGameManager> {
public:
    using Item = PropertiesReward;

    // One entry of the prize table.
    struct PriceProperties {
        int SelectChance = 1;  // weight
        PropertiesRewardType Type = PropertiesRewardType::coin;
        int Value = 1;
    };

    enum class State { Waiting, Falling, Ended };
    // What ended the last turn: nothing yet, a chest target, the end trigger, the rest guard.
    enum class TurnEnd { None, Chest, End, Guard };

    // The ball's tag, which the prizes, the chest targets and the end trigger answer to.
    static constexpr const char* kBallTag = "Player";
    // The chest points a ball that reaches no chest target is given.
    static constexpr int kMissPoints = 30;

    // Raised each time a chest target is hit.
    static engine::RegisteredStatic<engine::Event<>> ChestPointCollected;
    // Play-agains since the program started; never reset.
    static engine::RegisteredStatic<int> Rounds;

    static RozerovGameManager* Instance() { return _instance->Get(); }

    std::vector<PriceProperties> Prices;
    engine::Ref<Handle> _handle;
    engine::Ref<engine::Button> _playButton;
    engine::Ref<RevirodEndGamePopup> _endGamePopup;
    engine::Ref<ObstacleManager> _obstacleManager;
    engine::Ref<RevirodCamera> _camera;
    engine::Ref<engine::GameObject> _raycastBlocker;
    // The rest guard: a released ball that moves less than _restDistance (board units)
    // over _restTime seconds, or leaves the rectangle _boardMin.._boardMax (world units),
    // ends its turn as a miss.
    float _restDistance = 0.05f;
    float _restTime = 3.0f;
    glm::vec2 _boardMin{-10.0f, -30.0f};
    glm::vec2 _boardMax{10.0f, 10.0f};
    // The play button scales in over _playButtonShowTime seconds; hidden, it scales out and
    // is deactivated _playButtonHideDelay seconds later.
    float _playButtonShowTime = 1.0f;
    float _playButtonHideDelay = 1.2f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    // The play button: releases the ball of this turn (once).
    void Play();
    static void CollectPrice(Item reward);
    static void CollectChestPoint(int score);
    // The ball left through the end trigger or landed in a chest target.
    static void GameFinished();
    // The latest call wins: a hide's delayed deactivation never hides a button shown since.
    void ShowPlayButton(bool show);
    // Another ball, after a turn has ended (the end popup's play-again).
    static void RestartTheGame();
    // Leaves the board: closes the minigame and pays the winnings and the chest tier.
    static void GiveRewardAndCloseTheGame();
    // The highest tier the chest score reaches, -1 below every tier or without chests.
    int CalculateRewardedChest() const;
    bool IsChestScoreFull() const;

    // Whether a contact may still end this turn or pay into it.
    bool TurnOpen() const { return _state == State::Falling; }
    State state() const { return _state; }
    TurnEnd lastTurn() const { return _lastTurn; }
    int chestScore() const { return _chestScore; }
    // The kinds won so far with an amount above 0, in type order.
    std::vector<Item> Winnings() const;
    bool playButtonShown() const { return _playButtonShown; }

    // The chest tiers of the chest component; empty without one.
    static const std::vector<ChestInformation>& Chests();

private:
    void EndTurn(TurnEnd reason);
    void WatchTheBall();
    void ShowBlocker(bool show);
    engine::Routine DeactivatePlayButtonLater(float seconds);

    static engine::RegisteredStatic<engine::Ref<RozerovGameManager>> _instance;

    std::vector<Item> _resources;
    bool _scoreCollected = false;
    int _chestScore = 0;
    bool _isPlaying = false;
    State _state = State::Waiting;
    TurnEnd _lastTurn = TurnEnd::None;
    bool _paid = false;
    bool _playButtonShown = false;
    engine::RoutineHandle _hidePlayButton;
    // Where the ball was when the rest guard last saw it move, and for how long since.
    glm::vec2 _restAnchor{0.0f};
    float _restTimer = 0.0f;
};

}  // namespace game::Rozerov
