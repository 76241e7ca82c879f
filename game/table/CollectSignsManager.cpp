/*
 * Answers each win on the table with a sound and a sign that flies along a lane. The collect event
 * leads to DroppableDropListener, which picks a lane and a label; ShowOrRefresh then either renews
 * a label that is showing or passes it to Launch. The win count selects the text for normal coins
 * and goes back to zero when the dozer restarts. Lanes have no record of their own: one is taken
 * while a showing sign carries its index.
 */
#include "game/table/CollectSignsManager.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Debugger.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/ObjectType.h"
#include "game/services/ServiceCalls.h"

#include <glm/gtc/quaternion.hpp>

namespace game {
namespace {
// The normal-coin escalation stops at its last step.
constexpr int kLastNormalStep = static_cast<int>(CollectSignTypes::CoinAttack);
// The step that sounds the double-coin cue.
constexpr int kDoubleCoinStep = static_cast<int>(CollectSignTypes::ThreeCoin);

void Remap(const engine::CloneMap& map, CollectSign& sign) {
    sign.parentTrans = map.Remap(sign.parentTrans);
    sign._popup = map.Remap(sign._popup);
}

void Remap(const engine::CloneMap& map, MovePosition& lane) {
    lane.startPosition = map.Remap(lane.startPosition);
    lane.endPosition = map.Remap(lane.endPosition);
}
}  // namespace

void CollectSignsManager::RemapReferences(const engine::CloneMap& map) {
    for (CollectSign& sign : _signs) Remap(map, sign);
    Remap(map, _publicActivationSign);
    for (MovePosition& lane : _movePositions) Remap(map, lane);
    Remap(map, _publicActivationMovePosition);
    _dozer = map.Remap(_dozer);
}

void CollectSignsManager::Awake() {
    if (_signs.size() != static_cast<std::size_t>(kCollectSignTypeCount)) {
        engine::Log::Warning("CollectSignsManager: {} signs where {} are needed; the missing ones show nothing",
                             _signs.size(), kCollectSignTypeCount);
        // Fixes the size at one sign per slot, cutting extras and filling gaps with signs that
        // have no template, so indexing by slot or step stays in range.
        _signs.resize(static_cast<std::size_t>(kCollectSignTypeCount));
    }
    for (CollectSign& sign : _signs) MakeLabel(sign);
    MakeLabel(_publicActivationSign);
}

void CollectSignsManager::OnEnable() {
    if (_onCoinsCollectEvent) {
        _onCoinsCollectEvent->RegisterFunction(engine::Action<int>(this, &CollectSignsManager::DroppableDropListener));
    }
    if (_dozer) _dozer->DozerRestarted.Add(engine::Action<>(this, &CollectSignsManager::EventRestart));
}

void CollectSignsManager::OnDisable() {
    if (_onCoinsCollectEvent) {
        // Removal passes an action built from the same object and method as in OnEnable, so the
        // two must stay matched.
        _onCoinsCollectEvent->RemoveFunction(engine::Action<int>(this, &CollectSignsManager::DroppableDropListener));
    }
    if (_dozer) _dozer->DozerRestarted.Remove(engine::Action<>(this, &CollectSignsManager::EventRestart));
}

void CollectSignsManager::DroppableDropListener(int objectType) {
    // Collectable serves as the top of the range, so a kind with a higher value is turned away
    // here before it counts as a win.
    if (objectType < 0 || objectType > static_cast<int>(ObjectType::Collectable)) {
        engine::Log::Warning("CollectSignsManager: {} is no kind of table object; no sign", objectType);
        return;
    }
    const int lane = ChooseLane();
    ServiceCalls::PlaySound(SoundEffectType::CollectCoin);
    const int slot = OwnSignSlot(objectType);
    if (slot >= 0) {
        ShowSpecialSign(_signs[static_cast<std::size_t>(slot)], lane);
    } else {
        ShowNormalCoinSign(lane);
    }
    _isCoinsCounterActive = true;
    // Raised after the sign is shown, so the first win of a cycle uses step 0. With silver, XP,
    // silver, the second silver coin finds a count of 2 and shows the ThreeCoin text.
    ++_normalCoinsCount;
}

void CollectSignsManager::EventRestart() {
    _normalCoinsCount = 0;
    _isCoinsCounterActive = false;
}

// Launches even if the announcement is already showing, so a new one restarts the flight from the
// beginning. It flies its own path but still records the chosen lane, which table signs then
// avoid.
void CollectSignsManager::PublicEventActivation(const std::string& displayText) {
    const int lane = ChooseLane();
    _publicActivationSign.displayText = displayText;
    Launch(_publicActivationSign, &_publicActivationMovePosition, lane, displayText);
}

int CollectSignsManager::ChooseLane() const {
    for (int lane = 0; lane < static_cast<int>(_movePositions.size()); ++lane) {
        if (!LaneIsTaken(lane)) return lane;
    }
    // With every lane taken, or none configured, lane 0 is given and signs may overlap there.
    return 0;
}

bool CollectSignsManager::LaneIsTaken(int lane) const {
    for (const CollectSign& sign : _signs) {
        // A hidden sign keeps the index of its last flight, so the index counts only while the
        // sign is showing.
        if (sign.IsShowing() && sign.currentMovePositionIndex == lane) return true;
    }
    return _publicActivationSign.IsShowing() && _publicActivationSign.currentMovePositionIndex == lane;
}

int CollectSignsManager::OwnSignSlot(int objectType) {
    switch (static_cast<ObjectType>(objectType)) {
        case ObjectType::XpCoin: return static_cast<int>(CollectSignTypes::XpCoin);
        case ObjectType::PowerUpCoin: return static_cast<int>(CollectSignTypes::PowerUpCoin);
        case ObjectType::CollectableCoin: return static_cast<int>(CollectSignTypes::CollectableCollect);
        case ObjectType::Collectable: return static_cast<int>(CollectSignTypes::Collectable);
        default: return -1;
    }
}

void CollectSignsManager::ShowSpecialSign(CollectSign& sign, int lane) { ShowOrRefresh(sign, sign.displayText, lane); }

void CollectSignsManager::ShowNormalCoinSign(int lane) {
    engine::Debugger::Log("Show Popup For Normal Coin");
    int step = _normalCoinsCount;
    if (step > kLastNormalStep) {
        step = kLastNormalStep;
        // The count is pulled back to 3 and the listener raises it to 4 again, so each further
        // normal coin in the cycle repeats the CoinAttack text.
        _normalCoinsCount = kLastNormalStep;
    } else if (step == kDoubleCoinStep) {
        ServiceCalls::PlaySound(SoundEffectType::DoubleCoin);
    }
    // The first sign's label is the one shown for every normal coin; the signs at steps 1 to 3
    // lend only their text.
    ShowOrRefresh(_signs.front(), _signs[static_cast<std::size_t>(step)].displayText, lane);
}

void CollectSignsManager::ShowOrRefresh(CollectSign& label, const std::string& key, int lane) {
    if (label.IsShowing()) {
        // Position and flight are left alone and the chosen lane goes unused; only the text and
        // the time left change.
        label._popup->ResetLife();
        label._popup->SetKey(key);
        return;
    }
    // With no lanes the index 0 is out of range, so the path is null and the label appears where
    // it stands.
    const MovePosition* path = lane < static_cast<int>(_movePositions.size())
                                   ? &_movePositions[static_cast<std::size_t>(lane)]
                                   : nullptr;
    Launch(label, path, lane, key);
}

void CollectSignsManager::Launch(CollectSign& sign, const MovePosition* lane, int laneIndex, const std::string& key) {
    sign.currentMovePositionIndex = laneIndex;
    CollectPopup* popup = sign._popup.Get();
    if (!popup) return;
    engine::Transform& label = popup->transform();
    // A flight still running from the previous launch would otherwise keep pulling the label away
    // from its new start.
    engine::Tweens::Kill(label);
    if (lane && lane->startPosition) label.SetPosition(lane->startPosition->transform().position());
    // glm takes w first here, so this is the identity rotation.
    label.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    popup->Setup(key);
    if (lane && lane->endPosition) {
        // The end point is read once at launch; moving the lane object later does not bend a
        // flight under way.
        engine::Tweens::Move(label, lane->endPosition->transform().position(), kSignFlightSeconds);
    }
}

void CollectSignsManager::MakeLabel(CollectSign& sign) {
    // Without a template _popup stays empty, so the sign never counts as showing and Launch
    // returns before touching a label.
    if (!sign.eventPopup) return;
    engine::GameObject& parent = sign.parentTrans ? *sign.parentTrans : gameObject();
    engine::GameObject& label = engine::Instantiate(*sign.eventPopup, &parent.transform());
    label.SetActive(false);
    sign._popup = label.GetComponent<CollectPopup>();
    if (!sign._popup) {
        engine::Log::Warning("CollectSignsManager: the label template {} has no CollectPopup", sign.eventPopup->name());
    }
}

}  // namespace game
