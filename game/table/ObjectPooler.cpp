/*
 * Hands out table objects from one queue per kind and makes new ones when a queue cannot serve.
 * InitializePools fills the queues; a spawn takes the front object, activates and places it, sets
 * it up and puts it at the back again, so a queue also holds objects that are in play. A front
 * object still active is dropped from its queue and, if it has a Droppable, comes back through
 * that one's callback. TakeFromPool leaves the object in no queue, so FinishSpawn or Refuse must
 * follow it.
 */
#include "game/table/ObjectPooler.h"

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/physics/Rigidbody.h"
#include "game/table/Coin.h"
#include "game/table/Collectable.h"
#include "game/table/ObjectTypeName.h"
#include "game/table/PowerUpCoin.h"

#include <algorithm>

namespace game {

engine::RegisteredStatic<SharedDroppableDataList> ObjectPooler::RuntimeDroppableData{
    std::make_shared<DroppableDataList>()};
engine::RegisteredStatic<SharedCollectableDataList> ObjectPooler::RuntimeCollectableData{
    std::make_shared<CollectableDataList>()};

// A copy is a new pooler: the same configuration, its own (empty) body list and no queues.
ObjectPooler::ObjectPooler(const ObjectPooler& other)
    : ComponentOf(other),
      _pools(other._pools),
      _objectsHolder(other._objectsHolder),
      _onCreatePools(other._onCreatePools),
      _onCreateTableObjects(other._onCreateTableObjects) {}

// New lists are put in place instead of emptying the old ones, so holders of an old list keep it
// unchanged. It has to run before MakeObject, which hands these lists to new objects.
void ObjectPooler::Awake() {
    *RuntimeDroppableData = std::make_shared<DroppableDataList>();
    *RuntimeCollectableData = std::make_shared<CollectableDataList>();
}

void ObjectPooler::OnEnable() {
    if (_onCreatePools) _onCreatePools->RegisterFunction(engine::Action<>(this, &ObjectPooler::InitializePools));
}

void ObjectPooler::OnDisable() {
    if (_onCreatePools) _onCreatePools->RemoveFunction(engine::Action<>(this, &ObjectPooler::InitializePools));
}

void ObjectPooler::InitializePools() {
    _poolDictionary.clear();
    for (const Pool& pool : _pools) {
        Queue queue;
        for (int i = 0; i < std::min(pool.Size, kMaxPoolSize); ++i) {
            engine::GameObject* object = MakeObject(pool);
            // What stops one object, a missing template or the cap, would stop the rest as well.
            // The kind still gets its queue, even an empty one, which TakeFromPool needs to find.
            if (!object) break;
            queue.emplace_back(*object);
        }
        _poolDictionary[static_cast<int>(pool.Tag)] = std::move(queue);
    }
    // Raised only once the queues are in place, so that handlers can already spawn.
    if (_onCreateTableObjects) _onCreateTableObjects->Raise();
}

const Pool* ObjectPooler::FindPool(ObjectType kind) const {
    for (const Pool& pool : _pools) {
        if (pool.Tag == kind) return &pool;
    }
    return nullptr;
}

engine::GameObject* ObjectPooler::MakeObject(const Pool& pool) {
    engine::GameObject* prefab = pool.Prefab.Get();
    if (!prefab) {
        engine::Log::Error("Object pooler : the pool of {} has no template", ObjectTypeName(pool.Tag));
        return nullptr;
    }
    if (_madeObjects >= kMaxObjects) {
        // The first refusal carries the count past the cap, so the comparison holds once and the
        // error is logged a single time.
        if (_madeObjects++ == kMaxObjects) {
            engine::Log::Error("Object pooler : {} objects made, the most the table may hold; no more are made",
                               kMaxObjects);
        }
        return nullptr;
    }
    ++_madeObjects;
    engine::Transform* holder = nullptr;
    if (pool.Tag != ObjectType::Collectable && _objectsHolder) holder = &_objectsHolder->transform();
    engine::GameObject& object = engine::Instantiate(*prefab, holder);
    if (auto* droppable = object.GetComponent<Droppable>()) {
        droppable->RegisterDataList(*RuntimeDroppableData, RuntimeDroppablesRigidbodys);
    }
    if (auto* collectable = object.GetComponent<Collectable>()) collectable->RegisterCollectablesList(*RuntimeCollectableData);
    // TakeFromPool reads an active object as one still in play, so a new one must start inactive.
    object.SetActive(false);
    return &object;
}

engine::GameObject* ObjectPooler::TakeFromPool(const PooledObjectProperties& objectProperties) {
    auto found = _poolDictionary.find(static_cast<int>(objectProperties.Tag));
    if (found == _poolDictionary.end()) {
        engine::Log::Warning("pool with tag {} Doesn't exist", ObjectTypeName(objectProperties.Tag));
        return nullptr;
    }
    Queue& queue = found->second;
    engine::GameObject* object = nullptr;
    if (!queue.empty()) {
        object = queue.front().Get();
        queue.pop_front();
    }
    // Only the front is looked at. With A and B both on the table, a third spawn finds A active: A
    // leaves the rotation, C is made and the queue becomes B, C; once A is collected or lost it
    // reads B, C, A. A reference whose object is gone also leads to a new one.
    if (!object || object->activeSelf()) {
        if (object) LeaveRotation(*object, objectProperties.Tag);
        const Pool* pool = FindPool(objectProperties.Tag);
        object = pool ? MakeObject(*pool) : nullptr;
        if (!object) return nullptr;
    }
    object->SetActive(true);
    object->transform().SetPositionAndRotation(objectProperties.Position, objectProperties.Rotation);
    return object;
}

// Queues the object again while it is still in play, behind those already there. Collectables pass
// makeDynamic as false, so their body is left as their setup made it.
void ObjectPooler::FinishSpawn(engine::GameObject& object, ObjectType kind, bool makeDynamic) {
    if (auto* droppable = object.GetComponent<Droppable>()) droppable->OnObjectSpawn();
    if (makeDynamic) {
        if (auto* body = object.GetComponent<engine::Rigidbody>()) body->SetIsKinematic(false);
    }
    _poolDictionary[static_cast<int>(kind)].emplace_back(object);
}

// Still on the table, the object leaves the rotation; once it is collected or lost it comes
// back at the end of its queue, so that over a long game the pool stops growing.
void ObjectPooler::LeaveRotation(engine::GameObject& object, ObjectType kind) {
    auto* droppable = object.GetComponent<Droppable>();
    // Without a Droppable nothing could report the object's end, so it stays out of the queue for
    // good.
    if (!droppable) return;
    droppable->_returnToPool =
        engine::Action<Droppable&>::Keyed(static_cast<const engine::Object*>(this), static_cast<std::uintptr_t>(kind),
                                          [this, kind](Droppable& left) { TakeBack(left, kind); });
}

void ObjectPooler::TakeBack(Droppable& droppable, ObjectType kind) {
    auto found = _poolDictionary.find(static_cast<int>(kind));
    if (found != _poolDictionary.end()) found->second.emplace_back(droppable.gameObject());
}

engine::GameObject* ObjectPooler::SpawnFromPool(const PooledObjectProperties& objectProperties) {
    return SpawnFromPool(objectProperties, false);
}

// initializeData matters only for coins; their flag is set before FinishSpawn calls OnObjectSpawn.
engine::GameObject* ObjectPooler::SpawnFromPool(const PooledObjectProperties& objectProperties, bool initializeData) {
    engine::GameObject* object = TakeFromPool(objectProperties);
    if (!object) return nullptr;
    if (initializeData) {
        if (auto* coin = object->GetComponent<Coin>()) coin->FirstImpact = true;
    }
    FinishSpawn(*object, objectProperties.Tag, true);
    return object;
}

engine::GameObject* ObjectPooler::SpawnFromPool(const PooledObjectProperties& objectProperties,
                                                const PooledObjectProperties& modelProperties, int collectionId,
                                                int collectableId) {
    // The caller's tag is overruled on a copy, so the object comes from the Collectable queue
    // whatever tag was passed. Of modelProperties only the position and rotation are used.
    PooledObjectProperties properties = objectProperties;
    properties.Tag = ObjectType::Collectable;
    engine::GameObject* object = TakeFromPool(properties);
    if (!object) return nullptr;
    auto* collectable = object->GetComponent<Collectable>();
    if (!collectable || !collectable->SetUpCollectable(collectionId, collectableId, modelProperties.Position,
                                                       modelProperties.Rotation)) {
        return Refuse(*object);
    }
    FinishSpawn(*object, ObjectType::Collectable, false);
    return object;
}

engine::GameObject* ObjectPooler::SpawnFromPool(const PooledObjectProperties& objectProperties, int collectionId,
                                                int collectableId) {
    PooledObjectProperties properties = objectProperties;
    properties.Tag = ObjectType::Collectable;
    engine::GameObject* object = TakeFromPool(properties);
    if (!object) return nullptr;
    auto* collectable = object->GetComponent<Collectable>();
    if (!collectable || !collectable->SetUpCollectable(collectionId, collectableId)) return Refuse(*object);
    FinishSpawn(*object, ObjectType::Collectable, false);
    return object;
}

engine::GameObject* ObjectPooler::SpawnFromPool(const PooledObjectProperties& objectProperties,
                                                PowerUpType powerupType) {
    PooledObjectProperties properties = objectProperties;
    properties.Tag = ObjectType::PowerUpCoin;
    engine::GameObject* object = TakeFromPool(properties);
    if (!object) return nullptr;
    // Given its type before FinishSpawn, so that OnObjectSpawn runs on a coin already set up.
    if (auto* powerUp = object->GetComponent<PowerUpCoin>()) powerUp->SetupPowerUpCoin(powerupType);
    FinishSpawn(*object, ObjectType::PowerUpCoin, true);
    return object;
}

// A collectable without a model cannot be played: it goes back to its queue unused.
engine::GameObject* ObjectPooler::Refuse(engine::GameObject& object) {
    // It must be off while it waits in the queue, or the next take would see it as in play and
    // make another instead.
    object.SetActive(false);
    _poolDictionary[static_cast<int>(ObjectType::Collectable)].emplace_back(object);
    return nullptr;
}

// Lists the objects in the order they stand in the queue, those in play included; an entry is null
// when its object is gone, and an unknown kind gives an empty list.
std::vector<engine::GameObject*> ObjectPooler::QueueOf(ObjectType kind) const {
    std::vector<engine::GameObject*> objects;
    auto found = _poolDictionary.find(static_cast<int>(kind));
    if (found == _poolDictionary.end()) return objects;
    for (const auto& entry : found->second) objects.push_back(entry.Get());
    return objects;
}

}  // namespace game
