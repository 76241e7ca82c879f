/*
 * Gives a droppable prize the model that belongs to its collection and collectable numbers, and
 * keeps two shared lists in step with it. Setting up swaps the model, builds the catch record and
 * lists the model's body; spawning lists the record; disabling takes both out again. The record
 * must be built before OnObjectSpawn, which lists whatever it holds at that moment.
 */
#include "game/table/Collectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefab/PrefabLoader.h"

#include <fmt/format.h>

#include <algorithm>

namespace game {

void Collectable::Awake() {
    Droppable::Awake();
    if (_initializeOnSpawn) SetUpCollectable(collectionId, collectableId);
}

bool Collectable::SetUpCollectable(int collection, int collectable) {
    engine::GameObject* model = ReplaceModel(collection, collectable);
    if (!model) return false;
    AttachModel(*model);
    return true;
}

bool Collectable::SetUpCollectable(int collection, int collectable, const glm::vec3& modelPosition,
                                   const glm::quat& modelRotation) {
    engine::GameObject* model = ReplaceModel(collection, collectable);
    if (!model) return false;
    // The pose is set before AttachModel, so the body is listed with the model already in place.
    model->transform().SetLocalPosition(modelPosition);
    model->transform().SetLocalRotation(modelRotation);
    AttachModel(*model);
    return true;
}

void Collectable::AttachModel(engine::GameObject& model) {
    engine::Rigidbody* body = model.GetComponent<engine::Rigidbody>();
    if (body) body->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    _catchData = {engine::Ref<engine::GameObject>(gameObject()), engine::Ref<engine::GameObject>(model), collectionId,
                  collectableId};
    if (!body) return;
    body->SetConstraints(engine::RigidbodyConstraints::None);
    _visualBody = body;
    if (RigidbodyList) AddBody(*RigidbodyList, *body);
}

engine::GameObject* Collectable::ReplaceModel(int collection, int collectable) {
    // The numbers are kept even when no model loads, and OnCollect reports them.
    collectionId = collection;
    collectableId = collectable;
    const std::string path = fmt::format(kModelPath, collection, collectable);
    engine::GameObject* prefab = engine::PrefabLoader::Load(path);
    if (engine::GameObject* previous = _visual.Get()) {
        // Must come before Destroy, so the shared list does not keep a body that is going away.
        ForgetModelBody();
        engine::Destroy(*previous);
        _visual = nullptr;
    }
    if (!prefab) {
        engine::Log::Error("Collectable : no model at {}", path);
        return nullptr;
    }
    engine::GameObject& model = engine::Instantiate(*prefab, transform().position(),
                                                    prefab->transform().localRotation(), &transform());
    model.SetActive(true);
    _visual = model;
    return &model;
}

void Collectable::OnObjectSpawn() {
    if (!_runtimeCollectableCatchList) return;
    auto& list = *_runtimeCollectableCatchList;
    // Spawning twice with the same record leaves a single entry.
    if (std::find(list.begin(), list.end(), _catchData) == list.end()) list.push_back(_catchData);
}

void Collectable::OnCollect() {
    // The model is only hidden; _visual still points to it, and the next set-up destroys it.
    if (engine::GameObject* model = _visual.Get()) model->SetActive(false);
    if (_collectableOnCollect) _collectableOnCollect->Raise({collectionId, collectableId});
}

// The model's body leaves the shared list as soon as the prize leaves the table, so the
// pause and the shake never reach a body that is hidden or about to be destroyed.
void Collectable::OnDisable() {
    Droppable::OnDisable();
    if (_runtimeCollectableCatchList) std::erase(*_runtimeCollectableCatchList, _catchData);
    ForgetModelBody();
}

// Harmless after OnDisable: _visualBody is then null, and the call just clears empty entries.
void Collectable::OnDestroy() { ForgetModelBody(); }

void Collectable::ForgetModelBody() {
    if (RigidbodyList) {
        // Sweeps out entries whose body is gone, whoever added them, along with this model's own;
        // other live bodies stay.
        std::erase_if(*RigidbodyList, [this](const engine::Ref<engine::Rigidbody>& entry) {
            return !entry || entry == _visualBody;
        });
    }
    _visualBody = nullptr;
}

}  // namespace game
