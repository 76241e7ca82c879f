#include "GameTableWorld.h"

#include "engine/core/ObjectQueries.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/foundation/AssetRegistry.h"
#include "game/foundation/BoolVariable.h"
#include "game/foundation/IntVariable.h"
#include "game/scenes/GameSession.h"
#include "game/table/CoinDropSystem.h"
#include "game/table/Dozer.h"
#include "game/table/ObjectPooler.h"
#include "game/table/TableStatistics.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cassert>
#include <numeric>
#include <stdexcept>

namespace bench {
namespace {

// A coin the game took off the table is reported this low: below where the scenario takes
// coins away, at the x and z where it left, so that the scenario counts it won or lost.
constexpr float kGoneY = -10.0f;
// A tap drops its coin exactly above the point its ray met; what the ray adds is float noise.
constexpr float kDropTolerance = 0.01f;
// Taps cost a coin each: enough that the run never meets the out-of-coins dialogue.
constexpr int kPlayerCoins = 1'000'000;
// The prizes fall from the game's spawn height and come to rest on the empty table first.
constexpr int kPrizeSettleFrames = 100;

template <class T>
T* Require(const char* what) {
    T* found = engine::FindObjectOfType<T>();
    if (!found) throw std::runtime_error(fmt::format("the game scene has no {}", what));
    return found;
}

CoinState Gone(const glm::vec3& at) {
    return {{at.x, kGoneY, at.z}, glm::vec3(0.0f), true, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};
}

int ActiveDroppables() {
    const game::SharedDroppableDataList& list = *game::ObjectPooler::RuntimeDroppableData;
    return list ? static_cast<int>(list->size()) : 0;
}

int ActiveCollectables() {
    const game::SharedCollectableDataList& list = *game::ObjectPooler::RuntimeCollectableData;
    return list ? static_cast<int>(list->size()) : 0;
}

int Sum(const game::TableStatistics::Counts& counts) { return std::accumulate(counts.begin(), counts.end(), 0); }

}  // namespace

GameTableWorld::GameTableWorld(const TableLayout& layout, const std::filesystem::path& dataDir, std::uint32_t seed,
                               int prizes)
    : layout_(layout) {
    game::GameConfig config;
    config.dataDir = dataDir;
    config.inMemorySettings = true;
    config.seed = seed;
    session_ = std::make_unique<game::GameSession>(config);
    session_->StartAtGameScene();
    input_ = session_->runtime().FindModule<engine::InputSystem>();
    dozer_ = Require<game::Dozer>("Dozer");
    drop_ = Require<game::CoinDropSystem>("CoinDropSystem");
    dozer_->Active = false;
    plate_ = dozer_->GetComponent<engine::Rigidbody>();
    plateRest_ = dozer_->transform().position();
    if (game::AssetRegistry* registry = game::AssetRegistry::Current()) {
        pause_ = registry->Get<game::BoolVariable>("GamePlayPause");
        if (auto* coins = registry->Get<game::IntVariable>("PlayerCoins")) coins->SetRuntimeValue(kPlayerCoins);
    }
    ClearTable();
    PlacePrizes(prizes);
    for (int frame = 0; frame < kPrizeSettleFrames; ++frame) session_->Frame(layout_.fixedStep);
}

GameTableWorld::~GameTableWorld() = default;

// The scenario fills the table itself, as in the other worlds: the initial layout goes
// back to the pool the way won coins do.
void GameTableWorld::ClearTable() {
    std::vector<engine::Ref<engine::GameObject>> objects;
    if (const game::SharedDroppableDataList& list = *game::ObjectPooler::RuntimeDroppableData) {
        for (const game::RuntimeDroppableData& entry : *list) objects.push_back(entry.GameObject);
    }
    if (const game::SharedCollectableDataList& list = *game::ObjectPooler::RuntimeCollectableData) {
        for (const game::RuntimeCollectableData& entry : *list) objects.push_back(entry.GameObject);
    }
    // Deactivating takes an object out of the lists: walk a copy.
    for (const engine::Ref<engine::GameObject>& object : objects) {
        if (engine::GameObject* live = object.Get()) live->SetActive(false);
    }
}

void GameTableWorld::PlacePrizes(int prizes) {
    // Collections of three and models of four in the data: distinct prizes first.
    for (int k = 0; k < prizes; ++k) drop_->SpawnCollectable(k % 3, (k / 3) % 4);
    report_.prizesPlaced = ActiveCollectables();
}

int GameTableWorld::DropCoin(const glm::vec3& position, const glm::quat& rotation) {
    // A tap drops a coin flat; the scenario's drops are flat too.
    (void)rotation;
    assert(pendingSlot_ < 0 && "one drop per step");
    int handle;
    if (freeSlots_.empty()) {
        handle = static_cast<int>(slots_.size());
        slots_.emplace_back();
    } else {
        handle = freeSlots_.back();
        freeSlots_.pop_back();
    }
    Slot& slot = slots_[static_cast<std::size_t>(handle)];
    slot = Slot{};
    slot.tapPoint = {position.x, position.z};
    pendingSlot_ = handle;
    return handle;
}

void GameTableWorld::RemoveCoin(int coin) {
    Slot& slot = slots_.at(static_cast<std::size_t>(coin));
    if (slot.dropped) --liveCoins_;
    slot = Slot{};
    freeSlots_.push_back(coin);
}

CoinState GameTableWorld::Coin(int coin) const {
    const Slot& slot = slots_.at(static_cast<std::size_t>(coin));
    const engine::GameObject* object = slot.object.Get();
    const CoinWatch* watch = slot.watch.Get();
    // A refused tap dropped nothing: it counts as lost over a side, not as sunk.
    if (!object || !watch) return Gone(glm::vec3(layout_.tableWidth, 0.0f, slot.tapPoint.y));
    if (watch->Leaves() != slot.leavesAtDrop) return Gone(watch->LeftAt());
    const auto* body = object->GetComponent<engine::Rigidbody>();
    return {object->transform().position(), body ? body->velocity() : glm::vec3(0.0f), body && body->IsSleeping(),
            object->transform().rotation()};
}

void GameTableWorld::MovePusher(float z) {
    game::Dozer* dozer = dozer_.Get();
    if (!dozer) return;
    // Lifting a gameplay pause lets the Dozer run again; the scenario keeps the stroke.
    dozer->Active = false;
    if (engine::Rigidbody* plate = plate_.Get()) plate->MovePosition({plateRest_.x, plateRest_.y, z});
}

void GameTableWorld::Step() {
    // The scenario has just taken away what left the table: the rest of the game's list is
    // what the game dropped by itself.
    report_.mostGameDropped = std::max(report_.mostGameDropped, ActiveDroppables() - liveCoins_);
    if (pendingSlot_ >= 0) Press(slots_[static_cast<std::size_t>(pendingSlot_)]);
    session_->Frame(layout_.fixedStep);
    if (fingerDown_) {
        input_->InjectTouchUp(game::GameSession::kScriptFinger);
        fingerDown_ = false;
    }
    if (pendingSlot_ >= 0) TakeUpTap();
    if (pause_ && pause_->RuntimeValue()) ++report_.pausedSteps;
}

// The drop system casts its ray from the point kPointerDistance in front of the camera
// under the finger, along the drop pointer's forward axis (not along the camera's ray
// through the finger): the finger goes where that ray meets the table at the drop's point.
void GameTableWorld::Press(const Slot& slot) {
    engine::Camera* camera = engine::Camera::main();
    const engine::GameObject* pointer = drop_ ? drop_->_pointer.Get() : nullptr;
    if (!camera || !pointer || !input_) return;
    const glm::vec3 hit{slot.tapPoint.x, 0.0f, slot.tapPoint.y};
    const glm::vec3 along = pointer->transform().forward();
    const glm::vec3 ahead = camera->transform().forward();
    const float back =
        (glm::dot(hit - camera->transform().position(), ahead) - game::CoinDropSystem::kPointerDistance) /
        glm::dot(along, ahead);
    const glm::vec3 screen = camera->WorldToScreenPoint(hit - back * along);
    if (screen.z <= 0.0f) return;
    input_->InjectTouchDown(game::GameSession::kScriptFinger, {screen.x, screen.y});
    fingerDown_ = true;
    droppedBefore_ = drop_->CoinsDropped();
}

void GameTableWorld::TakeUpTap() {
    Slot& slot = slots_[static_cast<std::size_t>(pendingSlot_)];
    pendingSlot_ = -1;
    const game::CoinDropSystem* drop = drop_.Get();
    engine::GameObject* object = nullptr;
    if (drop && drop->CoinsDropped() > droppedBefore_) {
        object = FindDropped({slot.tapPoint.x, layout_.dropHeight, slot.tapPoint.y});
    }
    if (!object) {
        slot.refused = true;
        ++report_.refusedTaps;
        return;
    }
    CoinWatch* watch = object->GetComponent<CoinWatch>();
    if (!watch) watch = &object->AddComponent<CoinWatch>();
    slot.object = object;
    slot.watch = watch;
    slot.leavesAtDrop = watch->Leaves();
    slot.dropped = true;
    ++liveCoins_;
}

// The tap's coin appeared in this frame's Update, after the physics step: it is still
// exactly where the drop system put it.
engine::GameObject* GameTableWorld::FindDropped(const glm::vec3& at) const {
    const game::SharedDroppableDataList& list = *game::ObjectPooler::RuntimeDroppableData;
    if (!list) return nullptr;
    engine::GameObject* nearest = nullptr;
    float nearestDistance = kDropTolerance;
    for (const game::RuntimeDroppableData& entry : *list) {
        engine::GameObject* object = entry.GameObject.Get();
        if (!object) continue;
        const float distance = glm::distance(object->transform().position(), at);
        if (distance > nearestDistance) continue;
        nearest = object;
        nearestDistance = distance;
    }
    return nearest;
}

GameTableReport GameTableWorld::Report() const {
    GameTableReport report = report_;
    report.prizesLeft = ActiveCollectables();
    report.gameWon = Sum(game::TableStatistics::Won());
    report.gameLost = Sum(game::TableStatistics::Lost());
    return report;
}

}  // namespace bench
