#include "game/table/TableCollisionDetection.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/table/Droppable.h"
#include "game/table/TableStatistics.h"

namespace game {

void TableCollisionDetection::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& entered = other.gameObject();
    if (!entered.CompareTag(Droppable::kColliderTag)) return;
    engine::GameObject* object = entered.parent();
    // Already won or lost earlier in this step: the object counts once.
    if (!object || !object->activeSelf()) return;
    if (Droppable* droppable = object->GetComponent<Droppable>()) {
        TableStatistics::RecordWon(droppable->ObjectsType);
        droppable->OnCollect();
    }
    object->SetActive(false);
}

}  // namespace game
