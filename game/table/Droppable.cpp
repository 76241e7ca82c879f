/*
 * Keeps a table object entered in two shared lists, one of records and one of bodies, while it is
 * in play. OnEnable builds the record, OnObjectSpawn enters it and stills the body, and OnDisable
 * withdraws both before handing the object back. RegisterDataList has to come before the spawn, or
 * the object stays unlisted.
 */
#include "game/table/Droppable.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/services/ServiceCalls.h"

#include <algorithm>

namespace game {

void Droppable::RegisterDataList(SharedDroppableDataList runtimeCacheDataList,
                                 SharedRigidbodyList runtimeRigidbodysList) {
    _runtimeCacheDataList = std::move(runtimeCacheDataList);
    RigidbodyList = std::move(runtimeRigidbodysList);
}

void Droppable::Awake() { CoinRigidBody = gameObject().GetComponent<engine::Rigidbody>(); }

// The record is also the key that OnObjectSpawn searches for and OnDisable erases, so it must not
// change while it is listed.
void Droppable::OnEnable() { RuntimeDroppableData = {engine::Ref<engine::GameObject>(gameObject()), ObjectsType}; }

void Droppable::OnDisable() {
    if (_runtimeCacheDataList) std::erase(*_runtimeCacheDataList, RuntimeDroppableData);
    if (RigidbodyList && CoinRigidBody) RemoveBody(*RigidbodyList, *CoinRigidBody);
    if (_returnToPool) {
        // The member is emptied before the call, so a nested disable cannot give the object back
        // twice, and a new action set during the call survives.
        engine::Action<Droppable&> giveBack = std::exchange(_returnToPool, {});
        giveBack(*this);
    }
}

void Droppable::OnObjectSpawn() {
    // A second spawn without a disable in between must not enter the object twice.
    if (_runtimeCacheDataList && std::find(_runtimeCacheDataList->begin(), _runtimeCacheDataList->end(),
                                           RuntimeDroppableData) == _runtimeCacheDataList->end()) {
        _runtimeCacheDataList->push_back(RuntimeDroppableData);
    }
    if (!CoinRigidBody) return;
    if (RigidbodyList) AddBody(*RigidbodyList, *CoinRigidBody);
    ResetMotion(*CoinRigidBody);
}

void Droppable::Impact() { ServiceCalls::PlaySound(SoundEffectType::DropCoin); }

void Droppable::OnCollect() {
    if (_collectEvent) _collectEvent->Raise(static_cast<int>(ObjectsType));
}

void Droppable::ResetMotion(engine::Rigidbody& body) {
    body.SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    body.SetConstraints(engine::RigidbodyConstraints::None);
}

void Droppable::AddBody(RigidbodyRefList& list, engine::Rigidbody& body) {
    const engine::Ref<engine::Rigidbody> handle(body);
    if (std::find(list.begin(), list.end(), handle) == list.end()) list.push_back(handle);
}

void Droppable::RemoveBody(RigidbodyRefList& list, const engine::Rigidbody& body) {
    // Bodies destroyed meanwhile read as empty handles; they go too.
    std::erase_if(list, [&body](const engine::Ref<engine::Rigidbody>& entry) {
        return !entry || entry.Get() == &body;
    });
}

}  // namespace game
