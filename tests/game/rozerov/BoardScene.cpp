/*
 * Builds a table with fake services, loads the Rozerov scene over it, and gives tests short ways
 * to drive a turn and read its result. The accessors reach through the manager's singleton to the
 * handle, the obstacles, the popup and the ball, so they need the scene loaded. A turn goes from
 * ReleaseAt through MoveBall, which both advance simulated time; without such a call nothing on
 * the board moves.
 */
#include "BoardScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/ui/UiTestDriver.h"
#include "game/foundation/DumpSections.h"
#include "game/rozerov/DovuvadChest.h"
#include "game/rozerov/Handle.h"
#include "game/rozerov/ObstacleManager.h"
#include "game/rozerov/RevirodEndGamePopup.h"
#include "game/scenes/SceneCatalog.h"

#include <gtest/gtest.h>

namespace game::Rozerov::test {

BoardScene::BoardScene() {
    // The fakes register themselves as services in Awake, so they are created before the scene
    // that is loaded below.
    engine::GameObject& fakes = engine::GameObject::Create("Fakes");
    chests_ = &fakes.AddComponent<FakeChests>();
    chests_->tiers = {{"ui/chest_wood", {{PropertiesRewardType::coin, 100}}, 30},
                      {"ui/chest_silver", {{PropertiesRewardType::gems, 5}, {PropertiesRewardType::xp, 50}}, 120},
                      {"ui/chest_gold", {{PropertiesRewardType::gems, 20}}, 300}};
    rewards_ = &fakes.AddComponent<RecordingRewards>();
    analytics_ = &fakes.AddComponent<game::test::RecordingAnalytics>();
    table().runtime().scenes().Load(SceneCatalog::kRozerov, engine::LoadSceneMode::Additive, false);
    table().Frame();
    table().Frame();
    // An EXPECT lets the constructor go on after a failure; the accessors below dereference this
    // same instance and need it to be non-null.
    EXPECT_NE(RozerovGameManager::Instance(), nullptr) << "the Rozerov scene did not build";
}

RozerovGameManager& BoardScene::manager() const { return *RozerovGameManager::Instance(); }
Handle& BoardScene::handle() const { return *manager()._handle; }
ObstacleManager& BoardScene::obstacles() const { return *manager()._obstacleManager; }
RevirodEndGamePopup& BoardScene::popup() const { return *manager()._endGamePopup; }
engine::Rigidbody2D& BoardScene::ball() const { return *handle()._ball; }

bool BoardScene::Click(std::string_view path) {
    const bool clicked = engine::UiTestDriver::Click(path);
    table().Frame();
    return clicked;
}

nlohmann::ordered_json BoardScene::Dump() const {
    nlohmann::ordered_json dump;
    // WriteInto fills a whole dump, of which the board's section is returned. A missing section
    // would come back as null, since operator[] on a mutable json object inserts the key.
    DumpSections::Current()->WriteInto(dump);
    return dump["rozerov"];
}

void BoardScene::ReleaseAt(glm::vec2 point) {
    manager().Play();
    table().Frame();
    MoveBall(point);
}

void BoardScene::MoveBall(glm::vec2 point) {
    engine::Rigidbody2D& body = ball();
    // The depth is kept and the speed gained so far is cleared, so the ball starts again from rest
    // at the new point.
    body.transform().SetPosition({point, body.transform().position().z});
    body.SetVelocity(glm::vec2(0.0f));
    table().Run(0.1);
}

void BoardScene::Miss() { ReleaseAt({-1.0f, -12.0f}); }

// The state is read before each frame and once more after the loop, so a turn that ends in the
// very last frame still counts.
bool BoardScene::RunUntilEnded(double seconds) {
    for (double t = 0.0; t < seconds; t += game::test::TableScene::kFrame) {
        if (manager().state() == RozerovGameManager::State::Ended) return true;
        table().Frame();
    }
    return manager().state() == RozerovGameManager::State::Ended;
}

// The name must match a child of ChestTargets, because the found object is dereferenced unchecked.
glm::vec2 BoardScene::Target(std::string_view name) const {
    const engine::GameObject* target = engine::GameObject::Find("Rozerov/Board/ChestTargets/" + std::string(name));
    return glm::vec2(target->transform().position());
}

int BoardScene::TargetScore(std::string_view name) const {
    const engine::GameObject* target = engine::GameObject::Find("Rozerov/Board/ChestTargets/" + std::string(name));
    return target->GetComponent<DovuvadChest>()->Score();
}

}  // namespace game::Rozerov::test
