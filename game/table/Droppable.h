#pragma once

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/foundation/IntGameEvent.h"
#include "game/foundation/ObjectType.h"
#include "game/table/TableLists.h"

namespace engine {
class Rigidbody;
}

namespace game {

// Every table object carries one (or a variant) on its root; its collider sits on a child
// tagged "Droppable", through which the triggers find it. It keeps its object in the pool's
// runtime lists from its spawn until it is disabled, and knows what to announce when won.
class Droppable : public engine::ComponentOf<Droppable> {
public:
    static constexpr const char* kColliderTag = "Droppable";

    Droppable() = default;
    explicit Droppable(ObjectType type) : ObjectsType(type) {}

    ObjectType ObjectsType = ObjectType::SilverCoin;
    engine::Ref<IntGameEvent> _collectEvent;

    game::RuntimeDroppableData RuntimeDroppableData;
    engine::Ref<engine::Rigidbody> CoinRigidBody;
    SharedRigidbodyList RigidbodyList;
    SharedDroppableDataList _runtimeCacheDataList;

    // Set by the pool while the object is out of its rotation: called once when it is
    // disabled, so the pool can take it back.
    engine::Action<Droppable&> _returnToPool;

    void RegisterDataList(SharedDroppableDataList runtimeCacheDataList, SharedRigidbodyList runtimeRigidbodysList);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void OnObjectSpawn();
    virtual void Impact();
    virtual void OnCollect();

protected:
    // Locking and unlocking every axis drops whatever motion the body kept from its last use.
    static void ResetMotion(engine::Rigidbody& body);
    static void AddBody(RigidbodyRefList& list, engine::Rigidbody& body);
    static void RemoveBody(RigidbodyRefList& list, const engine::Rigidbody& body);
};

}  // namespace game
