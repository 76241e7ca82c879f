/*
 * Takes a tagged object off the table when its collider enters: the loss is announced, counted by
 * kind, and the object switched off, which also makes a repeated contact return early.
 */
#include "game/table/SideTablesCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/table/Droppable.h"
#include "game/table/TableStatistics.h"

namespace game {

engine::RegisteredStatic<engine::Event<>> SideTablesCollider::CoinLost;

void SideTablesCollider::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& entered = other.gameObject();
    if (!entered.CompareTag(Droppable::kColliderTag)) return;
    engine::GameObject* owner = entered.parent();
    // The tagged collider may be a child of the table object; without a parent, the entered object
    // itself is lost.
    engine::GameObject& lost = owner ? *owner : entered;
    // Already won or lost earlier in this step: the object counts once.
    if (!lost.activeSelf()) return;
    CoinLost->Raise();
    if (const Droppable* droppable = lost.GetComponent<Droppable>()) TableStatistics::RecordLost(droppable->ObjectsType);
    lost.SetActive(false);
}

}  // namespace game
