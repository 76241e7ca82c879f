#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticRegistry.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/PooledObjectProperties.h"
#include "game/foundation/PowerUpType.h"
#include "game/table/Pool.h"
#include "game/table/TableLists.h"

#include <deque>
#include <map>
#include <vector>

namespace game {

class Droppable;

// Makes every table object: a fixed number per kind up front, handed out in rotation, and
// one more whenever the oldest handed-out object of a kind is still on the table. It also
// keeps the runtime lists of what is on the table now.
class ObjectPooler final : public engine::ComponentOf<ObjectPooler> {
public:
    // What one pool and all of them together may make: a table holds about 150 objects, and
    // the physics world takes some 16,000 bodies at most.
    static constexpr int kMaxPoolSize = 1000;
    static constexpr int kMaxObjects = 4000;

    // The active table objects other than collectables, and the active collectables. New
    // lists with each load of the game scene.
    static engine::RegisteredStatic<SharedDroppableDataList> RuntimeDroppableData;
    static engine::RegisteredStatic<SharedCollectableDataList> RuntimeCollectableData;

    // Entry k is the pool of kind k.
    std::vector<Pool> _pools;
    engine::Ref<engine::GameObject> _objectsHolder;
    engine::Ref<GameEvent> _onCreatePools;
    engine::Ref<GameEvent> _onCreateTableObjects;

    // The bodies the pause and the shake act on.
    SharedRigidbodyList RuntimeDroppablesRigidbodys = std::make_shared<RigidbodyRefList>();

    ObjectPooler() = default;
    ObjectPooler(const ObjectPooler& other);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void InitializePools();

    // Each gives the object it placed, or null when nothing was spawned.
    engine::GameObject* SpawnFromPool(const PooledObjectProperties& objectProperties);
    engine::GameObject* SpawnFromPool(const PooledObjectProperties& objectProperties, bool initializeData);
    engine::GameObject* SpawnFromPool(const PooledObjectProperties& objectProperties,
                                      const PooledObjectProperties& modelProperties, int collectionId,
                                      int collectableId);
    engine::GameObject* SpawnFromPool(const PooledObjectProperties& objectProperties, int collectionId,
                                      int collectableId);
    engine::GameObject* SpawnFromPool(const PooledObjectProperties& objectProperties, PowerUpType powerupType);
    // A number is neither a power-up nor a flag: refused at compile time, so a 0 meant as a
    // power-up cannot spawn a plain coin.
    engine::GameObject* SpawnFromPool(const PooledObjectProperties& objectProperties, int) = delete;

    // The queue of a kind, front first (for tests and the state dump).
    std::vector<engine::GameObject*> QueueOf(ObjectType kind) const;
    bool HasPool(ObjectType kind) const { return _poolDictionary.contains(static_cast<int>(kind)); }

private:
    using Queue = std::deque<engine::Ref<engine::GameObject>>;

    const Pool* FindPool(ObjectType kind) const;
    engine::GameObject* MakeObject(const Pool& pool);
    // Steps common to every spawn: the next object of the kind, active, at its pose.
    engine::GameObject* TakeFromPool(const PooledObjectProperties& objectProperties);
    void FinishSpawn(engine::GameObject& object, ObjectType kind, bool makeDynamic);
    engine::GameObject* Refuse(engine::GameObject& object);
    void LeaveRotation(engine::GameObject& object, ObjectType kind);
    void TakeBack(Droppable& droppable, ObjectType kind);

    int _madeObjects = 0;
    std::map<int, Queue> _poolDictionary;
};

}  // namespace game
