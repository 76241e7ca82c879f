#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/foundation/IntGameEvent.h"
#include "game/table/CollectSign.h"
#include "game/table/CollectSignTypes.h"
#include "game/table/Dozer.h"
#include "game/table/MovePosition.h"

#include <string>
#include <vector>

namespace game {

// The signs that float up over the table when something is won. Normal coins (silver,
// golden, trophy, giant) share one label whose text escalates with the wins of one pusher
// cycle (one coin, two, three, then a coin attack); the special kinds have signs of their
// own. A sign takes the first lane no showing sign is on; one already showing is refreshed
// where it is. Every win counts towards the escalation, special ones too; the pusher's
// return to its rest position starts the count again.
class CollectSignsManager final : public engine::ComponentOf<CollectSignsManager> {
public:
    // Seconds a launched sign takes from its lane's start to its end.
    static constexpr float kSignFlightSeconds = 1.0f;

    // One per CollectSignTypes slot, in that order.
    std::vector<CollectSign> _signs;
    CollectSign _publicActivationSign;
    engine::Ref<IntGameEvent> _onCoinsCollectEvent;
    std::vector<MovePosition> _movePositions;
    MovePosition _publicActivationMovePosition;
    engine::Ref<Dozer> _dozer;

    void RemapReferences(const engine::CloneMap& map) override;
    // Makes every sign's label, hidden.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // A win of an ObjectType.
    void DroppableDropListener(int objectType);
    // A new pusher cycle.
    void EventRestart();
    // An announcement (a power-up's title key) along the announcement lane.
    void PublicEventActivation(const std::string& displayText);

    int NormalCoinsCount() const { return _normalCoinsCount; }
    bool IsCoinsCounterActive() const { return _isCoinsCounterActive; }

private:
    int ChooseLane() const;
    bool LaneIsTaken(int lane) const;
    // The slot of a kind with a sign of its own, or -1 for a normal coin.
    static int OwnSignSlot(int objectType);
    void ShowSpecialSign(CollectSign& sign, int lane);
    void ShowNormalCoinSign(int lane);
    // Shows `label` with `key`: refreshed when it is showing, else launched along the lane.
    void ShowOrRefresh(CollectSign& label, const std::string& key, int lane);
    void Launch(CollectSign& sign, const MovePosition* lane, int laneIndex, const std::string& key);
    void MakeLabel(CollectSign& sign);

    int _normalCoinsCount = 0;
    bool _isCoinsCounterActive = false;
};

}  // namespace game
