/*
 * Runs the board's turns as a state machine: Play goes from Waiting to Falling, EndTurn from
 * Falling to Ended, and from there RestartTheGame returns to Waiting or GiveRewardAndCloseTheGame
 * leaves. Contacts arrive through static calls that reach the controller by Instance(), set in
 * Start, and do nothing without one. Prizes and chest points count only while Falling. Contacts
 * and the rest guard, run from FixedUpdate, both finish a turn through EndTurn. A chest target has
 * to call CollectChestPoint before GameFinished, or the turn counts as a miss.
 */
#include "game/rozerov/RozerovGameManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/rozerov/Handle.h"
#include "game/rozerov/ObstacleManager.h"
#include "game/rozerov/RevirodCamera.h"
#include "game/rozerov/RevirodEndGamePopup.h"
#include "game/services/IChests.h"
#include "game/table/JackpotManager.h"
#include "game/table/JackpotVisitRecord.h"
#include "services/analytics/IAnalytics.h"

#include <glm/geometric.hpp>

namespace game::Rozerov {
namespace {
// One winning per member of PropertiesRewardType, entry i of type i.
constexpr int kRewardKinds = static_cast<int>(PropertiesRewardType::Score) + 1;

// Analytics is optional: without the service the event is dropped and play goes on.
void DesignEvent(std::string_view name) {
    if (auto analytics = engine::Services::Get<services::IAnalytics>()) analytics->DesignEvent(name);
}
}  // namespace

engine::RegisteredStatic<engine::Event<>> RozerovGameManager::ChestPointCollected;
engine::RegisteredStatic<int> RozerovGameManager::Rounds{0};
engine::RegisteredStatic<engine::Ref<RozerovGameManager>> RozerovGameManager::_instance;

void RozerovGameManager::Awake() {
    if (engine::Button* button = _playButton.Get()) {
        button->onClick().Add(engine::Action<>(this, &RozerovGameManager::Play));
    }
}

// Fills the winnings with one zero entry per reward type, in enum order, because CollectPrice uses
// the type as an index into them.
void RozerovGameManager::Start() {
    *_instance = engine::Ref<RozerovGameManager>(*this);
    _resources.clear();
    for (int type = 0; type < kRewardKinds; ++type) _resources.push_back({static_cast<PropertiesRewardType>(type), 0});
    ShowPlayButton(true);
}

void RozerovGameManager::OnDestroy() {
    // Cleared only if it still points here, so a controller that has started since keeps its place
    // as the instance.
    if (_instance->Get() == this) *_instance = nullptr;
}

void RozerovGameManager::FixedUpdate() {
    if (_state == State::Falling) WatchTheBall();
}

// _isPlaying stays set after the turn has ended and is cleared only by RestartTheGame, so a second
// click cannot release the ball again. The launcher is checked before anything changes, so a
// failed call leaves the turn waiting and the button shown.
void RozerovGameManager::Play() {
    if (_isPlaying) return;
    Handle* handle = _handle.Get();
    if (!handle) {
        engine::Log::Error("Rozerov: {} has no launcher; the ball cannot be released", gameObject().name());
        return;
    }
    DesignEvent("Rozerov:GameStarted");
    handle->ReleaseTheBall();
    ShowPlayButton(false);
    _isPlaying = true;
    _state = State::Falling;
    _restTimer = 0.0f;
    // The rest guard measures from the release point; an anchor left from the previous ball would
    // belong to another place on the board.
    if (const engine::Rigidbody2D* ball = handle->_ball.Get()) _restAnchor = ball->position();
}

void RozerovGameManager::CollectPrice(Item reward) {
    RozerovGameManager* manager = Instance();
    if (!manager || !manager->TurnOpen()) return;
    const auto type = static_cast<std::size_t>(reward.Type);
    // Also turns away a negative type, which the cast makes into a huge index.
    if (type >= manager->_resources.size()) return;
    manager->_resources[type].Amount += reward.Amount;
}

// Only the first chest target of a ball pays: _scoreCollected blocks later ones until
// RestartTheGame clears it.
void RozerovGameManager::CollectChestPoint(int score) {
    RozerovGameManager* manager = Instance();
    if (!manager || !manager->TurnOpen() || manager->_scoreCollected) return;
    // Raised before the points are added, so a handler that reads chestScore() during the event
    // gets the total without this hit.
    ChestPointCollected->Raise();
    manager->_scoreCollected = true;
    manager->_chestScore += score;
}

// The reason is derived from _scoreCollected, not passed in, so chest targets and the end trigger
// can share this call. Calls after the turn has ended are dropped by EndTurn.
void RozerovGameManager::GameFinished() {
    RozerovGameManager* manager = Instance();
    if (manager) manager->EndTurn(manager->_scoreCollected ? TurnEnd::Chest : TurnEnd::End);
}

void RozerovGameManager::ShowPlayButton(bool show) {
    // Recorded before the button is looked up, because DeactivatePlayButtonLater decides by this
    // flag.
    _playButtonShown = show;
    engine::Button* button = _playButton.Get();
    if (!button) return;
    // The pending deactivation and the running tween of an earlier call are stopped first;
    // otherwise an old scale-out could work against a new scale-in on the same transform.
    if (_hidePlayButton) StopRoutine(_hidePlayButton);
    _hidePlayButton = {};
    engine::Transform& place = button->transform();
    engine::Tweens::Kill(place);
    if (show) {
        button->gameObject().SetActive(true);
        engine::Tweens::Scale(place, 1.0f, _playButtonShowTime).SetEase(engine::Ease::OutBack);
        return;
    }
    engine::Tweens::Scale(place, 0.0f, _playButtonShowTime).SetEase(engine::Ease::InBack);
    _hidePlayButton = StartRoutine(DeactivatePlayButtonLater(_playButtonHideDelay));
}

engine::Routine RozerovGameManager::DeactivatePlayButtonLater(float seconds) {
    co_await engine::Wait(seconds);
    // The button is looked up again after the wait, since it may be gone by then, and the flag is
    // checked so that a button shown in the meantime stays active.
    if (engine::Button* button = _playButton.Get(); button && !_playButtonShown) button->gameObject().SetActive(false);
}

// Resets only what belongs to one ball. _resources and _chestScore are kept, so the next ball adds
// to them, and _lastTurn still names the previous ending.
void RozerovGameManager::RestartTheGame() {
    RozerovGameManager* manager = Instance();
    if (!manager) return;
    if (manager->_state != State::Ended || manager->_paid) {
        engine::Log::Warning("Rozerov: another ball is only played once a ball has ended and before leaving");
        return;
    }
    DesignEvent("Rozerov:PlayAgain");
    manager->_scoreCollected = false;
    manager->_isPlaying = false;
    manager->_state = State::Waiting;
    *Rounds += 1;
    manager->ShowBlocker(true);
    if (ObstacleManager* obstacles = manager->_obstacleManager.Get()) obstacles->GeneratePrices();
    if (Handle* handle = manager->_handle.Get()) handle->Restart();
    if (RevirodCamera* camera = manager->_camera.Get()) camera->RestartTheCameraPosition();
    manager->ShowPlayButton(true);
}

void RozerovGameManager::GiveRewardAndCloseTheGame() {
    RozerovGameManager* manager = Instance();
    if (!manager || manager->_paid || manager->_state != State::Ended) return;
    // Set before the calls below, so a repeated or nested call returns at the check above. It also
    // stops RestartTheGame from starting another ball after the payout.
    manager->_paid = true;
    manager->ShowBlocker(true);
    JackpotManager::CloseTheMiniGame(0);
    JackpotManager::GiveReward(manager->_resources, manager->CalculateRewardedChest());
}

// Zero entries are dropped, so an index here is no longer a type: 5 coin, 0 gems and 2 xp give two
// entries, with xp at index 1.
std::vector<RozerovGameManager::Item> RozerovGameManager::Winnings() const {
    std::vector<Item> won;
    for (const Item& item : _resources) {
        if (item.Amount > 0) won.push_back(item);
    }
    return won;
}

// Searches from the last tier down and takes the first one reached, which relies on thresholds
// rising with the index. With thresholds 50, 100 and 200, a score of 120 fails 200, meets 100 and
// returns 1; a score of 30 returns -1.
int RozerovGameManager::CalculateRewardedChest() const {
    const std::vector<ChestInformation>& tiers = Chests();
    for (int tier = static_cast<int>(tiers.size()) - 1; tier >= 0; --tier) {
        if (tiers[static_cast<std::size_t>(tier)].ScoreNeededToUnlock <= _chestScore) return tier;
    }
    return -1;
}

bool RozerovGameManager::IsChestScoreFull() const {
    const std::vector<ChestInformation>& tiers = Chests();
    return !tiers.empty() && _chestScore >= tiers.back().ScoreNeededToUnlock;
}

const std::vector<ChestInformation>& RozerovGameManager::Chests() {
    // Static, so the returned reference stays valid when there is no chest service.
    static const std::vector<ChestInformation> kNone;
    engine::Ref<IChests> chests = engine::Services::Find<IChests>();
    return chests ? chests->GetChests() : kNone;
}

// The state check lets one caller through per ball. The miss points have to be added before the
// record and the popup, since both take the tier computed from the score.
void RozerovGameManager::EndTurn(TurnEnd reason) {
    if (_state != State::Falling) return;
    _state = State::Ended;
    _lastTurn = reason;
    // A ball with no chest hit turns a score of 40 into 70. A turn ended by the rest guard gets
    // this too, unless a chest target had already paid.
    if (!_scoreCollected) _chestScore += kMissPoints;
    // From here on the visit's winnings are the player's, even if the game ends under the board.
    JackpotVisitRecord::Update(Winnings(), CalculateRewardedChest());
    // The ball stays where its turn ended.
    if (Handle* handle = _handle.Get()) handle->FreezeBall();
    ShowBlocker(false);
    RevirodEndGamePopup* popup = _endGamePopup.Get();
    if (!popup) {
        engine::Log::Error("Rozerov: {} has no end popup; the board cannot be left", gameObject().name());
        return;
    }
    popup->gameObject().SetActive(true);
    popup->InitializeEndGamePopup(Winnings(), static_cast<float>(_chestScore), CalculateRewardedChest());
}

// A ball parked on the board, or one that left it, would hold the visit for ever.
void RozerovGameManager::WatchTheBall() {
    const Handle* handle = _handle.Get();
    const engine::Rigidbody2D* ball = handle ? handle->_ball.Get() : nullptr;
    if (!ball) return;
    const glm::vec2 position = ball->position();
    // The edges count as inside: a ball exactly on _boardMin or _boardMax is still in play.
    const bool outside =
        glm::any(glm::lessThan(position, _boardMin)) || glm::any(glm::greaterThan(position, _boardMax));
    if (outside) {
        engine::Log::Warning("Rozerov: the ball left the board at ({}, {}); the turn ends as a miss", position.x,
                             position.y);
        EndTurn(TurnEnd::Guard);
        return;
    }
    // The distance is taken from the anchor, not from the previous step, so slow movement adds up.
    // With a limit of 0.05, a ball creeping 0.02 per step in one direction is 0.06 away after
    // three steps and resets the timer, while one jittering in place does not.
    if (glm::distance(position, _restAnchor) > _restDistance) {
        _restAnchor = position;
        _restTimer = 0.0f;
        return;
    }
    _restTimer += engine::Time::FixedDeltaTime();
    if (_restTimer < _restTime) return;
    engine::Log::Warning("Rozerov: the ball rested at ({}, {}) for {} s; the turn ends as a miss", position.x,
                         position.y, _restTime);
    EndTurn(TurnEnd::Guard);
}

// Turned off when a turn ends, and on again when another ball is set up or the board is left.
void RozerovGameManager::ShowBlocker(bool show) {
    if (engine::GameObject* blocker = _raycastBlocker.Get()) blocker->SetActive(show);
}

}  // namespace game::Rozerov
