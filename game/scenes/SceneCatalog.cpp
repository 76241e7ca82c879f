#include "game/scenes/SceneCatalog.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneSystem.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/MainGameScene.h"

namespace game {

void SceneCatalog::Register(engine::SceneSystem& scenes) {
    scenes.Register(kLoading, "Loading", &LoadingScene::Build);
    scenes.Register(kMainGame, "MainGame", &MainGameScene::Build);
    // The minigame scene gets its content with the minigame; until then it is an empty root.
    scenes.Register(kRozerov, "Rozerov", [](engine::Scene& scene) { scene.CreateObject("Rozerov"); });
}

}  // namespace game
