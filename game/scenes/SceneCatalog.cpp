/*
 * Hands the scene system each scene's index, name and build function, passed as a pointer so that
 * the scene can be built later.
 */
#include "game/scenes/SceneCatalog.h"

#include "engine/core/SceneSystem.h"
#include "game/rozerov/RozerovScene.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/MainGameScene.h"

namespace game {

void SceneCatalog::Register(engine::SceneSystem& scenes) {
    scenes.Register(kLoading, "Loading", &LoadingScene::Build);
    scenes.Register(kMainGame, "MainGame", &MainGameScene::Build);
    scenes.Register(kRozerov, "Rozerov", &Rozerov::RozerovScene::Build);
}

}  // namespace game
