#pragma once

#include "game/foundation/IntArrayGameEvent.h"
#include "game/table/Droppable.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game {

// A prize on the table. Its visible model ("Collections/{collection}/{collectable}") is a
// child object that carries the body and the collider, and moves on its own: the prize's
// pose is where it was spawned, the model's local pose is where it went since.
class Collectable final : public engine::ComponentOf<Collectable, Droppable> {
public:
    static constexpr const char* kModelPath = "Collections/{}/{}";

    Collectable() : ComponentOf(ObjectType::Collectable) {}

    engine::Ref<IntArrayGameEvent> _collectableOnCollect;
    bool _initializeOnSpawn = false;
    glm::vec3 _visualDefaultScale{1.0f};
    int collectableId = 0;
    int collectionId = 0;
    SharedCollectableDataList _runtimeCollectableCatchList;

    void RegisterCollectablesList(SharedCollectableDataList dataList) {
        _runtimeCollectableCatchList = std::move(dataList);
    }

    // Each gives false (with a log line) when the model cannot be loaded; the prize then
    // has no model.
    bool SetUpCollectable(int collection, int collectable);
    bool SetUpCollectable(int collection, int collectable, const glm::vec3& modelPosition,
                          const glm::quat& modelRotation);

    const RuntimeCollectableData& CatchData() const { return _catchData; }
    engine::GameObject* Visual() const { return _visual.Get(); }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnObjectSpawn() override;
    void OnCollect() override;

private:
    engine::GameObject* ReplaceModel(int collection, int collectable);
    void AttachModel(engine::GameObject& model);
    void ForgetModelBody();

    RuntimeCollectableData _catchData;
    engine::Ref<engine::GameObject> _visual;
    engine::Ref<engine::Rigidbody> _visualBody;
};

}  // namespace game
