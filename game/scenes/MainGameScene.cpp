#include "game/scenes/MainGameScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/prefab/PrefabLoader.h"
#include "engine/render/Camera.h"
#include "game/table/CoinDropSystem.h"
#include "game/table/Dozer.h"
#include "game/table/ObjectPooler.h"
#include "game/table/TableManager.h"

#include <vector>

namespace game {
namespace {
template <class T>
std::vector<T*> Everything(const engine::Scene& scene) {
    std::vector<T*> found;
    for (engine::GameObject* root : scene.GetRootGameObjects()) {
        // Templates are inactive: only what plays counts.
        if (!root->activeSelf()) continue;
        for (T* component : root->GetComponentsInChildren<T>()) found.push_back(component);
    }
    return found;
}

bool HasMainCamera(const engine::Scene& scene) {
    for (engine::Camera* camera : Everything<engine::Camera>(scene)) {
        if (camera->gameObject().tag() == engine::Camera::kMainCameraTag) return true;
    }
    return false;
}

bool HasTapSurface(const engine::Scene& scene, std::uint32_t layers) {
    for (engine::Collider* collider : Everything<engine::Collider>(scene)) {
        if (!collider->isTrigger() && (layers & (1u << collider->gameObject().layer()))) return true;
    }
    return false;
}

template <class T>
void Require(const engine::Scene& scene, const char* name, const char* consequence) {
    if (Everything<T>(scene).empty()) engine::Log::Error("{}: no {}; {}", MainGameScene::kResource, name, consequence);
}
}  // namespace

void MainGameScene::Build(engine::Scene& scene) {
    if (!engine::PrefabLoader::BuildScene(kResource)) return;
    Require<ObjectPooler>(scene, "ObjectPooler", "nothing can be placed on the table");
    Require<TableManager>(scene, "TableManager", "the table is not filled");
    Require<Dozer>(scene, "Dozer", "nothing pushes the pile");
    Require<CoinDropSystem>(scene, "CoinDropSystem", "taps drop no coins");
    if (!HasMainCamera(scene)) {
        engine::Log::Error("{}: no camera tagged {}; taps cannot reach the table", kResource, engine::Camera::kMainCameraTag);
    }
    const std::vector<CoinDropSystem*> drops = Everything<CoinDropSystem>(scene);
    if (!drops.empty() && !HasTapSurface(scene, drops.front()->_whereToClick)) {
        engine::Log::Error("{}: no solid collider on the layers a tap may hit; taps drop no coins", kResource);
    }
}

}  // namespace game
