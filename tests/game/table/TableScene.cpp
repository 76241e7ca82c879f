/*
 * Starts the game's runtime without its normal main loop and gives tests the means to load the
 * main scene, place coins, empty the table and inject touches. The constructor installs the
 * modules and keeps pointers to the input and asset modules, which the runtime owns. Load has to
 * come before the helpers that look up scene objects, because they dereference the result
 * unchecked. Time passes only in Load, Frame and Run, so an injected touch is acted on when the
 * test next advances the clock.
 */
#include "TableScene.h"

#include "engine/core/SceneSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/table/CoinDropSystem.h"
#include "game/scenes/GameRuntime.h"
#include "game/scenes/MainGameScene.h"
#include "game/scenes/SceneCatalog.h"
#include "game/table/ObjectPooler.h"

#include <gtest/gtest.h>

namespace game::test {

TableScene::TableScene(std::uint32_t seed, std::filesystem::path dataDir, std::filesystem::path saveDir)
    : runtime_(std::make_unique<engine::Runtime>(seed)) {
    GameConfig config;
    config.dataDir = std::move(dataDir);
    // Has to be read before the next line moves `saveDir` away, since a moved-from path no longer
    // tells whether a folder was given.
    config.inMemorySettings = saveDir.empty();
    config.saveDir = std::move(saveDir);
    GameRuntime::Install(*runtime_, config);
    input_ = runtime_->FindModule<engine::InputSystem>();
    assets_ = runtime_->FindModule<AssetRegistry>();
}

TableScene::~TableScene() = default;

void TableScene::Load() {
    runtime_->scenes().Load(SceneCatalog::kMainGame, engine::LoadSceneMode::Single, false);
    Frame();
    MainGameScene::StartPlay();
    // A failed ASSERT returns from Load only; the test that called it carries on.
    ASSERT_NE(Find<ObjectPooler>(), nullptr) << "the MainGame scene did not build";
}

void TableScene::Run(double seconds) { runtime_->RunFor(seconds, kFrame); }

ObjectPooler& TableScene::pooler() const { return *Find<ObjectPooler>(); }

void TableScene::ClearTable() {
    // Iterates over a copy, because deactivating an object takes its entry out of the live list
    // and would invalidate a loop running over that list.
    const DroppableDataList active = **ObjectPooler::RuntimeDroppableData;
    for (const RuntimeDroppableData& entry : active) {
        if (engine::GameObject* object = entry.GameObject.Get()) object->SetActive(false);
    }
    const CollectableDataList collectables = **ObjectPooler::RuntimeCollectableData;
    for (const RuntimeCollectableData& entry : collectables) {
        if (engine::GameObject* object = entry.GameObject.Get()) object->SetActive(false);
    }
}

std::size_t TableScene::ActiveCount() const { return (*ObjectPooler::RuntimeDroppableData)->size(); }

std::vector<engine::Rigidbody*> TableScene::TableBodies() const {
    std::vector<engine::Rigidbody*> bodies;
    for (const auto& body : *pooler().RuntimeDroppablesRigidbodys) {
        // A handle whose body has been destroyed is empty and is left out, so callers can use each
        // pointer without a check.
        if (body) bodies.push_back(body.Get());
    }
    return bodies;
}

engine::GameObject& TableScene::PlaceCoin(const glm::vec3& position, const glm::vec3& velocity, ObjectType kind) {
    engine::GameObject* coin = pooler().SpawnFromPool(PooledObjectProperties(kind, position, {1, 0, 0, 0}));
    EXPECT_NE(coin, nullptr);
    if (auto* body = coin->GetComponent<engine::Rigidbody>()) body->SetVelocity(velocity);
    return *coin;
}

void TableScene::TouchDown(int finger, const glm::vec3& world) {
    const glm::vec3 screen = engine::Camera::main()->WorldToScreenPoint(world);
    input_->InjectTouchDown(finger, {screen.x, screen.y});
}

// Works backwards from the landing point by repeated correction: it projects the current aim to
// the screen, follows the tap ray from there down to the table, and shifts the aim by the miss. If
// the ray lands at x = 2.3 for a wanted x = 2.0, the aim moves 0.3 to the left. Ten rounds are run
// without a convergence check.
void TableScene::TapAt(int finger, const glm::vec3& landing) {
    const engine::Camera& camera = *engine::Camera::main();
    const glm::vec3 forward = Find<CoinDropSystem>()->_pointer->transform().forward();
    glm::vec3 aim = landing;
    for (int i = 0; i < 10; ++i) {
        const glm::vec3 screen = camera.WorldToScreenPoint(aim);
        const glm::vec3 start = camera.ScreenToWorldPoint({screen.x, screen.y, CoinDropSystem::kPointerDistance});
        // Intersects the ray with the plane y = 0: from a height of 4 with forward.y = -0.5 the
        // factor is 8, and 4 - 8 * 0.5 = 0. The pointer has to face downwards for this to hold.
        const glm::vec3 hit = start + forward * (start.y / -forward.y);
        aim += glm::vec3(landing.x - hit.x, 0.0f, landing.z - hit.z);
    }
    TouchDown(finger, aim);
}

void TableScene::TouchUp(int finger) { input_->InjectTouchUp(finger); }

}  // namespace game::test
