/*
 * Writes prefab JSON into a temporary folder, loads it through the engine's own loader and
 * compares the resulting 2D bodies and colliders with the text. The fixture supplies the resource,
 * physics and component registry modules that loading goes through. One test covers accepted
 * values, the other values that are refused with a log message.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/platform/ResourcesModule.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/prefab/EngineComponents.h"
#include "engine/prefab/PrefabLoader.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace engine::test {
namespace {

class Physics2DDataTest : public ::testing::Test {
protected:
    Physics2DDataTest() {
        runtime.AddModule(std::make_unique<ResourcesModule>(folder.path()));
        runtime.AddModule(std::make_unique<PhysicsWorld2D>());
        // The registry starts without the engine's component types, so they are registered before
        // a test loads a prefab naming "Rigidbody2D" or a collider.
        RegisterEngineComponents(runtime.AddModule(std::make_unique<ComponentRegistry>()));
    }

    GameObject* Load(const std::string& text) {
        std::filesystem::create_directories(folder.path() / "prefabs");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the loader opens the file. The loader's path leaves out the .json ending.
        std::ofstream(folder.path() / "prefabs/Board.json") << text;
        return PrefabLoader::Load("prefabs/Board");
    }

    // Declared before the runtime so that it is destroyed after it: the resources module was given
    // this folder's path.
    TempFolder folder;
    Runtime runtime;
};

TEST_F(Physics2DDataTest, BodiesAndCollidersTakeTheirFieldsFromData) {
    GameObject* root = Load(R"({"name": "Ball", "components": [
        {"type": "Rigidbody2D", "bodyType": 1, "mass": 2.5, "gravityScale": 0.5, "linearDamping": 0.1,
         "constraints": 4, "continuousCollision": true}],
      "children": [
        {"name": "Shape", "components": [
            {"type": "CircleCollider2D", "radius": 0.3, "offset": [0.1, 0.2], "isTrigger": true,
             "sharedMaterial": {"friction": 0.1, "bounciness": 0.8}},
            {"type": "BoxCollider2D", "size": [2, 0.5]},
            {"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]]}]}]})");
    ASSERT_NE(root, nullptr);
    const auto& body = *root->GetComponent<Rigidbody2D>();
    // Enums are plain numbers in the data: bodyType 1 must arrive as Kinematic and constraints 4
    // as FreezeRotation.
    EXPECT_EQ(body.bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(body.mass(), 2.5f);
    EXPECT_FLOAT_EQ(body.gravityScale(), 0.5f);
    EXPECT_FLOAT_EQ(body.linearDamping(), 0.1f);
    EXPECT_EQ(body.constraints(), RigidbodyConstraints2D::FreezeRotation);
    EXPECT_EQ(body.collisionDetectionMode(), CollisionDetectionMode2D::Continuous);
    const auto& circle = *root->GetComponentInChildren<CircleCollider2D>(true);
    EXPECT_FLOAT_EQ(circle.radius(), 0.3f);
    EXPECT_EQ(circle.offset(), glm::vec2(0.1f, 0.2f));
    EXPECT_TRUE(circle.isTrigger());
    EXPECT_FLOAT_EQ(circle.sharedMaterial().friction, 0.1f);
    EXPECT_FLOAT_EQ(circle.sharedMaterial().bounciness, 0.8f);
    EXPECT_EQ(root->GetComponentInChildren<BoxCollider2D>(true)->size(), glm::vec2(2.0f, 0.5f));
    EXPECT_EQ(root->GetComponentInChildren<PolygonCollider2D>(true)->points().size(), 3u);
}

TEST_F(Physics2DDataTest, ValuesTheBodyCannotTakeAreLoggedAndTheDefaultsKept) {
    // The four points are distinct but dented: going round, the corners at (2, 1) and (0, 2) turn
    // left, while the one at (1, 1) turns right, so the outline is not convex.
    GameObject* root = Load(R"({"name": "Ball", "components": [
        {"type": "Rigidbody2D", "bodyType": 5, "constraints": 2},
        {"type": "PolygonCollider2D", "points": [[0, 0], [2, 1], [0, 2], [1, 1]]}]})");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_EQ(root->GetComponent<Rigidbody2D>()->constraints(), RigidbodyConstraints2D::None);
    EXPECT_EQ(root->GetComponent<PolygonCollider2D>()->points().size(), 4u) << "the unit square stays";
    EXPECT_TRUE(runtime.LogContains("body type 5"));
    EXPECT_TRUE(runtime.LogContains("no convex polygon"));
}

}  // namespace
}  // namespace engine::test
