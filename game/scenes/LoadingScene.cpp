/*
 * Builds the loading scene from its data, then searches the root objects and their children for
 * the controller that takes the game onward.
 */
#include "game/scenes/LoadingScene.h"

#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefab/PrefabLoader.h"
#include "game/startup/MainLoadingManager.h"

namespace game {

void LoadingScene::Build(engine::Scene& scene) {
    // A failed build leaves nothing to search.
    if (!engine::PrefabLoader::BuildScene(kResource)) return;
    for (engine::GameObject* root : scene.GetRootGameObjects()) {
        if (root->GetComponentInChildren<MainLoadingManager>()) return;
    }
    engine::Log::Error("{}: no MainLoadingManager; the game never leaves the loading scene", kResource);
}

}  // namespace game
