#include "game/scenes/SceneCatalog.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneSystem.h"
#include "game/scenes/MainGameScene.h"

namespace game {

void SceneCatalog::Register(engine::SceneSystem& scenes) {
    // The loading and minigame scenes get their content with the start-up sequence and
    // the minigame; until then each is an empty root.
    scenes.Register(kLoading, "Loading", [](engine::Scene& scene) { scene.CreateObject("Loading"); });
    scenes.Register(kMainGame, "MainGame", &MainGameScene::Build);
    scenes.Register(kRozerov, "Rozerov", [](engine::Scene& scene) { scene.CreateObject("Rozerov"); });
}

}  // namespace game
