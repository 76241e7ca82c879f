/*
 * Builds the game scene from its data and then takes a census of the active objects, logging an
 * error for each part the table needs and does not find. A missing part does not stop the build.
 * StartPlay is separate: it raises the events that set the table going when no start-up has run.
 */
#include "game/scenes/MainGameScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/prefab/PrefabLoader.h"
#include "engine/render/Camera.h"
#include "game/foundation/AssetRegistry.h"
#include "game/foundation/GameEvent.h"
#include "game/table/CoinDropSystem.h"
#include "game/table/Dozer.h"
#include "game/table/ObjectPooler.h"
#include "game/table/TableManager.h"

#include <algorithm>
#include <vector>

namespace game {
namespace {
// What the scene holds of what the table cannot play without, gathered in one walk over
// the objects that play (templates are inactive and do not count).
struct Census {
    bool pooler = false;
    bool tableManager = false;
    bool dozer = false;
    const CoinDropSystem* drop = nullptr;
    bool mainCamera = false;
    std::vector<const engine::Collider*> solids;

    // Walks the tree with a stack of its own rather than by recursion. An inactive object is not
    // pushed, so its whole subtree is left out, even children that are active themselves.
    explicit Census(const engine::Scene& scene) {
        std::vector<const engine::GameObject*> open;
        for (engine::GameObject* root : scene.GetRootGameObjects()) {
            if (root->activeSelf()) open.push_back(root);
        }
        while (!open.empty()) {
            const engine::GameObject& object = *open.back();
            open.pop_back();
            for (const auto& component : object.components()) Count(*component);
            for (const engine::GameObject* child : object.children()) {
                if (child->activeSelf()) open.push_back(child);
            }
        }
    }

    void Count(const engine::Component& component) {
        pooler = pooler || dynamic_cast<const ObjectPooler*>(&component);
        tableManager = tableManager || dynamic_cast<const TableManager*>(&component);
        dozer = dozer || dynamic_cast<const Dozer*>(&component);
        // The first drop system found is kept, and its tap mask is the one TapSurface tests.
        if (!drop) drop = dynamic_cast<const CoinDropSystem*>(&component);
        if (const auto* camera = dynamic_cast<const engine::Camera*>(&component)) {
            mainCamera = mainCamera || camera->gameObject().tag() == engine::Camera::kMainCameraTag;
        }
        // Triggers are left out, so a trigger on a tap layer does not count as a surface.
        if (const auto* collider = dynamic_cast<const engine::Collider*>(&component); collider && !collider->isTrigger()) {
            solids.push_back(collider);
        }
    }

    // Needs `drop` to be set. The mask holds one bit per layer: a collider on layer 3 gives 1 << 3
    // = 8, so it counts when _whereToClick has the bit 8 set.
    bool TapSurface() const {
        return std::any_of(solids.begin(), solids.end(), [this](const engine::Collider* collider) {
            return drop->_whereToClick & (1u << collider->gameObject().layer());
        });
    }
};

void Require(bool present, const char* name, const char* consequence) {
    if (!present) engine::Log::Error("{}: no {}; {}", MainGameScene::kResource, name, consequence);
}
}  // namespace

void MainGameScene::Build(engine::Scene& scene) {
    if (!engine::PrefabLoader::BuildScene(kResource)) return;
    const Census census(scene);
    Require(census.pooler, "ObjectPooler", "nothing can be placed on the table");
    Require(census.tableManager, "TableManager", "the table is not filled");
    Require(census.dozer, "Dozer", "nothing pushes the pile");
    Require(census.drop, "CoinDropSystem", "taps drop no coins");
    if (!census.mainCamera) {
        engine::Log::Error("{}: no camera tagged {}; taps cannot reach the table", kResource, engine::Camera::kMainCameraTag);
    }
    // `drop` is tested first because TapSurface reads the mask through it; its absence has been
    // logged above.
    if (census.drop && !census.TapSurface()) {
        engine::Log::Error("{}: no solid collider on the layers a tap may hit; taps drop no coins", kResource);
    }
}

void MainGameScene::StartPlay() {
    AssetRegistry* assets = engine::Runtime::Current().FindModule<AssetRegistry>();
    if (!assets) return;
    // The pools are asked for before the end of loading is announced, so listeners to the second
    // event come after them. A channel with no asset is skipped, and the other is still raised.
    for (const char* channel : {"OnCreatePools", "LoadingEnded"}) {
        if (GameEvent* event = assets->Get<GameEvent>(channel)) event->Raise();
    }
}

}  // namespace game
