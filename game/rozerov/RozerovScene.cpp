/*
 * Builds the scene from its resource and then checks the result, logging each gap it finds instead
 * of failing the load. Build works from the controller to its launcher and on to the ball, and
 * returns early when a later check would need an object that is not there. The camera check comes
 * last because it needs the ball's layer.
 */
#include "game/rozerov/RozerovScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/prefab/PrefabLoader.h"
#include "engine/render/Camera.h"
#include "game/rozerov/Handle.h"
#include "game/rozerov/RozerovGameManager.h"

namespace game::Rozerov {
namespace {
// Goes through the root objects in order and returns the first match, or null if no root yields
// one.
template <class T>
T* FindIn(const engine::Scene& scene) {
    for (engine::GameObject* root : scene.GetRootGameObjects()) {
        if (T* found = root->GetComponentInChildren<T>()) return found;
    }
    return nullptr;
}

// The ball's layer stands for the whole board here; objects on other layers are not checked. A
// missing camera ends the check, while the other problems are logged independently, so one load
// can report several.
void CheckCamera(const engine::Scene& scene, const engine::GameObject& ball) {
    const engine::Camera* camera = FindIn<engine::Camera>(scene);
    if (!camera) {
        engine::Log::Error("{}: no board camera; the board is not drawn", RozerovScene::kResource);
        return;
    }
    const char* file = RozerovScene::kResource;
    if (!camera->orthographic()) engine::Log::Error("{}: the board camera is not orthographic", file);
    if (!camera->Draws(ball.layer())) {
        engine::Log::Error("{}: the board camera does not draw the ball's layer {}", file, ball.layer());
    }
    // Having no main camera is not an error here, as there is then no second view that could draw
    // the board.
    if (const engine::Camera* table = engine::Camera::main(); table && table->Draws(ball.layer())) {
        engine::Log::Error("{}: the table's camera draws the board's layer {} too", file, ball.layer());
    }
}
}  // namespace

void RozerovScene::Build(engine::Scene& scene) {
    if (!engine::PrefabLoader::BuildScene(kResource)) return;
    // Searched for in the scene because RozerovGameManager::Instance() is empty until the
    // controller's Start has run.
    const RozerovGameManager* manager = FindIn<RozerovGameManager>(scene);
    if (!manager) {
        engine::Log::Error("{}: no RozerovGameManager; nothing can be played", kResource);
        return;
    }
    if (!manager->_playButton) engine::Log::Error("{}: no play button; no ball can be released", kResource);
    if (!manager->_endGamePopup) engine::Log::Error("{}: no end popup; the board cannot be left", kResource);
    const Handle* handle = manager->_handle.Get();
    const engine::Rigidbody2D* ball = handle ? handle->_ball.Get() : nullptr;
    if (!ball) {
        engine::Log::Error("{}: no launcher with a ball; nothing can be released", kResource);
        return;
    }
    if (ball->gameObject().tag() != RozerovGameManager::kBallTag) {
        engine::Log::Error("{}: the ball is not tagged {}; nothing on the board answers it", kResource,
                           RozerovGameManager::kBallTag);
    }
    CheckCamera(scene, ball->gameObject());
}

}  // namespace game::Rozerov
