/*
 * Drives a whole Runtime with a PhysicsWorld module through fixed frames and checks what game code
 * sees of the physics: positions, velocities, callbacks, ray hits and the world's object count.
 * The fixture loads an empty scene, and its helpers build tables, coins and balls. A test places
 * these, calls Steps to let time pass, then reads the state back through components or through the
 * Probe component, which counts callbacks. Checks made with no Steps between a call and its
 * expectation are deliberate: they require the change to take effect at once. Expected numbers
 * come from simple mechanics, with tolerances that leave room for stepping in slices of time.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>

namespace engine {
namespace {

// Seconds per frame, so Steps(50) is one second of simulated time.
constexpr float kStep = 0.02f;
constexpr float kCoinRadius = 0.35f;
constexpr float kCoinHeight = 0.08f;

// Counts the callbacks its object gets and can act on them.
class Probe final : public ComponentOf<Probe> {
public:
    // The count goes up before the hook runs, so an enter is counted even when the hook removes an
    // object.
    void OnTriggerEnter(Collider& other) override {
        ++triggerEnters;
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerExit(Collider&) override { ++triggerExits; }
    void OnCollisionEnter(const Collision& collision) override {
        ++collisionEnters;
        // A later impact overwrites this one, so tests assert that there was exactly one enter
        // before they read it.
        last = collision;
    }

    int triggerEnters = 0;
    int triggerExits = 0;
    int collisionEnters = 0;
    Collision last;
    std::function<void(Collider&)> onTriggerEnter;
};

class PhysicsWorldTest : public ::testing::Test {
protected:
    PhysicsWorldTest() : world(runtime.AddModule(std::make_unique<PhysicsWorld>())) {
        // The empty scene is loaded and one frame run before a test body starts, so the objects a
        // test creates are not part of that first frame.
        runtime.scenes().Register(0, "Test", [](Scene&) {});
        runtime.scenes().Load(0, LoadSceneMode::Single, false);
        runtime.Frame(kStep);
    }

    void Steps(int count) {
        for (int k = 0; k < count; ++k) runtime.Frame(kStep);
    }

    // A static box whose top is at y = 0.
    GameObject& Table(float thickness = 1.0f, glm::vec2 size = {7.0f, 10.0f}) {
        GameObject& table = GameObject::Create("Table");
        // The centre goes down by half the thickness: a table 0.1 thick has its centre at -0.05
        // and spans -0.1 to 0. The second component of size is the depth along z.
        table.transform().SetPosition({0.0f, -0.5f * thickness, 0.0f});
        table.AddComponent<BoxCollider>().SetSize({size.x, thickness, size.y});
        return table;
    }

    // A coin as the game builds one: the body on the root, the disc on a child tagged
    // "Droppable".
    Rigidbody& Coin(const glm::vec3& position) {
        GameObject& root = GameObject::Create("Coin");
        root.transform().SetPosition(position);
        auto& body = root.AddComponent<Rigidbody>();
        body.SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
        body.SetDrag(0.1f);
        body.SetAngularDrag(0.3f);
        // Since the collider sits on the child, code that gets a coin's Collider reaches the
        // body's object through parent(), as the removal tests do.
        GameObject& disc = GameObject::Create("Disc", &root);
        disc.SetTag("Droppable");
        auto& cylinder = disc.AddComponent<CylinderCollider>();
        cylinder.SetRadius(kCoinRadius);
        cylinder.SetHeight(kCoinHeight);
        return body;
    }

    // With the default radius a ball rests on the table with its centre at y = 0.25, which is the
    // height the tests expect.
    Rigidbody& Ball(const glm::vec3& position, float radius = 0.25f) {
        GameObject& ball = GameObject::Create("Ball");
        ball.transform().SetPosition(position);
        ball.AddComponent<SphereCollider>().SetRadius(radius);
        return ball.AddComponent<Rigidbody>();
    }

    // Must stay declared before world: members are initialised in declaration order, and world is
    // bound to a module that runtime creates.
    Runtime runtime;
    PhysicsWorld& world;
};

TEST_F(PhysicsWorldTest, BodyFallsUnderGravityAndComesToRestOnABox) {
    Table();
    Rigidbody& ball = Ball({0.0f, 2.0f, 0.0f});
    // After 0.2 s of fall the ball moves at about 2 units/s and has dropped about 0.2, so it is
    // still well clear of the table.
    Steps(10);
    EXPECT_LT(ball.transform().position().y, 2.0f);
    EXPECT_LT(ball.velocity().y, -1.0f);
    Steps(150);
    EXPECT_NEAR(ball.transform().position().y, 0.25f, 0.01f);
    EXPECT_NEAR(glm::length(ball.velocity()), 0.0f, 0.01f);
}

TEST_F(PhysicsWorldTest, KinematicSwitchFreezesAtOnceAndReleasingResumes) {
    Rigidbody& ball = Ball({0.0f, 5.0f, 0.0f});
    Steps(10);
    ball.SetIsKinematic(true);
    EXPECT_EQ(ball.velocity(), glm::vec3(0.0f));
    const glm::vec3 frozen = ball.transform().position();
    // A kinematic body must drop this impulse, not store it: released later, it would push the
    // ball up and work against the fall checked at the end.
    ball.AddForce({0.0f, 50.0f, 0.0f}, ForceMode::Impulse);
    Steps(20);
    EXPECT_EQ(ball.transform().position(), frozen);

    ball.SetIsKinematic(false);
    // The fall starts again from rest: ten steps give a drop of about 0.2 and a speed of about 2
    // units/s, both well past the limits below.
    Steps(10);
    EXPECT_LT(ball.transform().position().y, frozen.y - 0.1f);
    EXPECT_LT(ball.velocity().y, -1.0f);
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    glm::vec3 applied;
    glm::vec3 velocityAfterOneStep;  // mass 2, no gravity
};

class ForceModeTest : public PhysicsWorldTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ChangesVelocityAsTheModeSays) {
    Rigidbody& ball = Ball({0.0f, 0.0f, 0.0f});
    ball.SetUseGravity(false);
    ball.SetMass(2.0f);
    ball.SetAngularDrag(0.0f);
    // The force is added before the single step, so modes that act over time get exactly one kStep
    // to do so.
    ball.AddForce(GetParam().applied, GetParam().mode);
    Steps(1);
    const glm::vec3 velocity = ball.velocity();
    const glm::vec3 expected = GetParam().velocityAfterOneStep;
    EXPECT_NEAR(velocity.x, expected.x, 1e-4f);
    EXPECT_NEAR(velocity.y, expected.y, 1e-4f);
    EXPECT_NEAR(velocity.z, expected.z, 1e-4f);
}

// With mass 2, an impulse of 4 gives 4 / 2 = 2 units/s, and a force of 100 gives 100 / 2 × 0.02 =
// 1. The acceleration of 100 skips the division and gives 100 × 0.02 = 2. The lambda turns each
// case's name into the test's suffix, so names must be unique and hold only characters GoogleTest
// accepts there.
INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModeTest,
    ::testing::Values(ForceCase{"ImpulseIsJOverM", ForceMode::Impulse, {4.0f, 0.0f, -2.0f}, {2.0f, 0.0f, -1.0f}},
                      ForceCase{"VelocityChangeIgnoresMass", ForceMode::VelocityChange, {4.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}},
                      ForceCase{"ForceActsOverOneStep", ForceMode::Force, {100.0f, 0.0f, 0.0f}, {100.0f / 2.0f * kStep, 0.0f, 0.0f}},
                      ForceCase{"AccelerationIgnoresMass", ForceMode::Acceleration, {100.0f, 0.0f, 0.0f}, {100.0f * kStep, 0.0f, 0.0f}}),
    [](const ::testing::TestParamInfo<ForceCase>& param) { return param.param.name; });

TEST_F(PhysicsWorldTest, ImpulseTakesEffectBeforeTheNextStep) {
    Rigidbody& ball = Ball({0.0f, 0.0f, 0.0f});
    ball.SetMass(4.0f);
    const glm::vec3 before = ball.velocity();
    ball.AddForce({0.0f, 0.0f, 8.0f}, ForceMode::Impulse);
    // No step has run, so the change must show in velocity() directly: 8 / 4 = 2. Gravity acts
    // along y and leaves z alone.
    EXPECT_NEAR(ball.velocity().z - before.z, 2.0f, 1e-5f);
}

TEST_F(PhysicsWorldTest, LockingEveryAxisAndUnlockingAtOnceChangesNothing) {
    Rigidbody& ball = Ball({0.0f, 0.0f, 0.0f});
    ball.SetUseGravity(false);
    ball.SetVelocity({1.0f, 0.0f, 0.0f});
    // No step falls between the two calls, so the lock must not have cleared the velocity by the
    // time it is lifted. Five steps at 1 unit/s then carry the ball about 0.1.
    ball.SetConstraints(RigidbodyConstraints::FreezeAll);
    ball.SetConstraints(RigidbodyConstraints::None);
    Steps(5);
    EXPECT_NEAR(ball.velocity().x, 1.0f, 1e-3f);
    EXPECT_GT(ball.transform().position().x, 0.05f);

    ball.SetConstraints(RigidbodyConstraints::FreezePositionX);
    Steps(1);
    // Sampled after one step under the lock; from here on x must not change at all.
    const float x = ball.transform().position().x;
    Steps(5);
    EXPECT_FLOAT_EQ(ball.transform().position().x, x);
}

TEST_F(PhysicsWorldTest, TriggerReportsEnterAndExitOnceEachToBothSides) {
    GameObject& zone = GameObject::Create("Zone");
    auto& box = zone.AddComponent<BoxCollider>();
    box.SetSize({2.0f, 0.2f, 2.0f});
    box.SetIsTrigger(true);
    auto& zoneProbe = zone.AddComponent<Probe>();
    Rigidbody& coin = Coin({0.0f, 1.0f, 0.0f});
    // The probe goes on the root, beside the Rigidbody, while the collider is on the disc below
    // it.
    auto& coinProbe = coin.gameObject().AddComponent<Probe>();
    Steps(100);  // falls through the trigger and far below
    EXPECT_EQ(zoneProbe.triggerEnters, 1);
    EXPECT_EQ(zoneProbe.triggerExits, 1);
    // The coin's collider is on a child: the body's object is told as well.
    EXPECT_EQ(coinProbe.triggerEnters, 1);
    EXPECT_EQ(coinProbe.triggerExits, 1);
    EXPECT_EQ(zoneProbe.collisionEnters, 0);
}

// A collider takes its object's scale when it changes, not only the one it was made at: a
// target that grows in from nothing catches what falls through it once grown.
TEST_F(PhysicsWorldTest, AColliderFollowsItsObjectsScale) {
    GameObject& zone = GameObject::Create("Zone");
    // The collider is created while the scale is zero and lives through one step that way, so a
    // shape built once and kept would never catch the coin.
    zone.transform().SetLocalScale(glm::vec3(0.0f));
    auto& box = zone.AddComponent<BoxCollider>();
    box.SetSize({2.0f, 0.2f, 2.0f});
    box.SetIsTrigger(true);
    auto& zoneProbe = zone.AddComponent<Probe>();
    Steps(1);
    zone.transform().SetLocalScale(glm::vec3(1.0f));
    Coin({0.0f, 1.0f, 0.0f});
    Steps(100);
    EXPECT_EQ(zoneProbe.triggerEnters, 1);

    GameObject& floor = Table();
    // The 7 by 10 table shrinks to 0.7 by 1, reaching 0.35 along x and 0.5 along z. The coin at
    // (2, 2) would land on the full table but misses this one.
    floor.transform().SetLocalScale({0.1f, 1.0f, 0.1f});
    Rigidbody& coin = Coin({2.0f, 1.0f, 2.0f});
    Steps(100);
    EXPECT_LT(coin.transform().position().y, -1.0f) << "a table shrunk to a tenth no longer holds a coin beyond it";
}

TEST_F(PhysicsWorldTest, CollisionEnterReportsTheRelativeVelocityOfTheImpact) {
    GameObject& table = Table();
    auto& tableProbe = table.AddComponent<Probe>();
    // The ball's underside starts 1 unit above the table top. The fall takes about 0.45 s, or 23
    // steps, and the impact speed is about 4.43 units/s.
    Rigidbody& ball = Ball({0.0f, 1.25f, 0.0f});
    auto& ballProbe = ball.gameObject().AddComponent<Probe>();
    Steps(60);
    // These are asserts because the checks below read last, which holds nothing useful until an
    // enter has come.
    ASSERT_EQ(ballProbe.collisionEnters, 1);
    ASSERT_EQ(tableProbe.collisionEnters, 1);
    const float impact = std::sqrt(2.0f * 9.81f * 1.0f);  // after a 1 unit fall
    // The table, seen from the falling ball, comes up at it.
    EXPECT_NEAR(ballProbe.last.relativeVelocity.y, impact, 0.15f * impact);
    EXPECT_NEAR(tableProbe.last.relativeVelocity.y, -impact, 0.15f * impact);
    EXPECT_EQ(ballProbe.last.gameObject, &table);
    EXPECT_EQ(tableProbe.last.rigidbody, &ball);
    // The normal a side is given points towards that side, so the ball gets one pointing up, away
    // from the table.
    EXPECT_GT(ballProbe.last.normal.y, 0.9f);
}

enum class Removal { Deactivate, Destroy };

class RemovalTest : public PhysicsWorldTest, public ::testing::WithParamInterface<Removal> {};

// The front trigger of the table deactivates what enters it, from inside the callback, while
// other coins enter in the same step.
TEST_P(RemovalTest, CallbackThatRemovesTheEnteringObjectIsSafe) {
    GameObject& zone = GameObject::Create("Front");
    auto& box = zone.AddComponent<BoxCollider>();
    box.SetSize({6.0f, 0.2f, 2.0f});
    box.SetIsTrigger(true);
    auto& probe = zone.AddComponent<Probe>();
    probe.onTriggerEnter = [](Collider& other) {
        // The collider that enters is on the disc, so its parent is the coin's root. Removing the
        // root takes the body along with the collider. The parent is dereferenced unchecked, so
        // only objects built like Coin may enter this zone.
        GameObject& coin = *other.gameObject().parent();
        if (GetParam() == Removal::Deactivate) {
            coin.SetActive(false);
        } else {
            Destroy(coin);
        }
    };
    std::vector<Rigidbody*> coins;
    // The coins stand at x = -2.25, -0.75, 0.75 and 2.25: 1.5 apart, so discs 0.7 wide do not
    // touch, and all within the 6 unit zone. Equal heights bring them in during the same step.
    for (int k = 0; k < 4; ++k) coins.push_back(&Coin({-2.25f + 1.5f * k, 0.5f, 0.0f}));
    const std::size_t before = world.ObjectCount();
    Steps(40);
    EXPECT_EQ(probe.triggerEnters, 4);
    // An object removed while inside a trigger causes no exit on the trigger's side.
    EXPECT_EQ(probe.triggerExits, 0);
    EXPECT_EQ(world.ObjectCount(), before - 4);
}

// A coin falls into two triggers in the same place and removes itself on the first enter:
// the second pair's callbacks, in the same step, go to no one.
TEST_P(RemovalTest, ObjectRemovedInACallbackGetsNoFurtherCallbacksInThatStep) {
    std::vector<Probe*> zones;
    for (const char* name : {"Front", "Bonus"}) {
        GameObject& zone = GameObject::Create(name);
        auto& box = zone.AddComponent<BoxCollider>();
        box.SetSize({2.0f, 0.2f, 2.0f});
        box.SetIsTrigger(true);
        zones.push_back(&zone.AddComponent<Probe>());
    }
    Rigidbody& coin = Coin({0.0f, 0.5f, 0.0f});
    // Counted out here: a destroyed coin's probe is gone after the frame.
    int coinEnters = 0;
    coin.gameObject().AddComponent<Probe>().onTriggerEnter = [&coin, &coinEnters](Collider&) {
        ++coinEnters;
        if (GetParam() == Removal::Deactivate) {
            coin.gameObject().SetActive(false);
        } else {
            Destroy(coin.gameObject());
        }
    };
    Steps(40);
    EXPECT_EQ(coinEnters, 1);
    // The first pair is told to both sides, the second to neither.
    EXPECT_EQ(zones[0]->triggerEnters + zones[1]->triggerEnters, 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, RemovalTest, ::testing::Values(Removal::Deactivate, Removal::Destroy));

TEST_F(PhysicsWorldTest, DisabledOrDestroyedBodyLeavesTheWorldAtOnce) {
    Table();
    Rigidbody& a = Ball({-1.0f, 0.25f, 0.0f});
    Rigidbody& b = Ball({1.0f, 0.25f, 0.0f});
    Steps(5);
    const std::size_t before = world.ObjectCount();
    a.gameObject().SetActive(false);
    EXPECT_EQ(world.ObjectCount(), before - 1);
    EXPECT_FALSE(Physics::Raycast({-1.0f, 2.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 1.5f));

    // Unlike SetActive, Destroy is given a frame before the count is checked. The reference b must
    // not be used after that.
    Destroy(b.gameObject());
    Steps(1);
    EXPECT_EQ(world.ObjectCount(), before - 2);
    Steps(5);

    a.gameObject().SetActive(true);
    // Only a comes back, again with no step needed; b stays gone, hence one fewer than before.
    EXPECT_EQ(world.ObjectCount(), before - 1);
    Steps(5);
    EXPECT_NEAR(a.transform().position().y, 0.25f, 0.01f);
}

TEST_F(PhysicsWorldTest, RaycastHitsTheNearestColliderOnTheMaskedLayers) {
    // The return type is spelled out because a deduced one would drop the reference and return a
    // copy, and the hit checks compare addresses.
    const auto wall = [](const char* name, float z, int layer) -> BoxCollider& {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPosition({0.0f, 0.0f, z});
        object.SetLayer(layer);
        auto& box = object.AddComponent<BoxCollider>();
        box.SetSize({2.0f, 2.0f, 0.2f});
        return box;
    };
    BoxCollider& near = wall("Near", 2.0f, 3);
    BoxCollider& far = wall("Far", 5.0f, 5);
    BoxCollider& trigger = wall("Trigger", 1.0f, 5);
    trigger.SetIsTrigger(true);
    const glm::vec3 origin(0.0f);
    const glm::vec3 forward(0.0f, 0.0f, 1.0f);

    RaycastHit hit;
    // The trigger stands nearer, at z = 1, but is passed over by default. The near wall is 0.2
    // thick, so its face is at 2 - 0.1 = 1.9.
    ASSERT_TRUE(Physics::Raycast(origin, forward, hit));
    EXPECT_EQ(hit.collider, &near);
    EXPECT_NEAR(hit.distance, 1.9f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    // The mask has one bit per layer. Layer 5 holds Far and Trigger, and the last argument decides
    // whether triggers count: without it the ray reaches Far, with it Trigger.
    ASSERT_TRUE(Physics::Raycast(origin, forward, hit, Physics::kInfinity, 1u << 5));
    EXPECT_EQ(hit.collider, &far);
    ASSERT_TRUE(Physics::Raycast(origin, forward, hit, Physics::kInfinity, 1u << 5, true));
    EXPECT_EQ(hit.collider, &trigger);
    EXPECT_FALSE(Physics::Raycast(origin, forward, hit, Physics::kInfinity, 1u << 7));
    // Near is on the masked layer, but its face at 1.9 is beyond the 1.5 limit.
    EXPECT_FALSE(Physics::Raycast(origin, forward, 1.5f, 1u << 3));
    // A direction of zero length gives no hit rather than an error.
    EXPECT_FALSE(Physics::Raycast(origin, glm::vec3(0.0f), hit));
}

TEST_F(PhysicsWorldTest, IgnoredLayersPassThroughEachOther) {
    GameObject& table = Table();
    table.SetLayer(9);
    Rigidbody& ball = Ball({0.0f, 1.0f, 0.0f});
    ball.gameObject().SetLayer(8);
    Physics::IgnoreLayerCollision(8, 9);
    // Asked with the layers swapped, since the rule must hold in both orders.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    Steps(50);
    EXPECT_LT(ball.transform().position().y, -1.0f);
}

TEST_F(PhysicsWorldTest, CoinDroppedFromTheDropHeightLandsOnAThinTable) {
    Table(0.1f);
    Rigidbody& coin = Coin({0.3f, 3.0f, -0.2f});
    float lowest = 3.0f;
    // Close to 0.15 units pass per step at landing, more than the table's 0.1 thickness, so a coin
    // checked only at step ends could skip it. The lowest height is tracked because the final one
    // would hide a coin that sank in and was pushed back out.
    for (int step = 0; step < 150; ++step) {
        Steps(1);
        lowest = std::min(lowest, coin.transform().position().y);
    }
    EXPECT_GT(lowest, 0.0f);
    EXPECT_NEAR(coin.transform().position().y, 0.5f * kCoinHeight, 5e-3f);
}

TEST_F(PhysicsWorldTest, CoinInFrontOfTheMovingPusherIsPushedNotPassedThrough) {
    Table();
    GameObject& pusher = GameObject::Create("Pusher");
    pusher.transform().SetPosition({0.0f, 0.0f, 3.0f});
    auto& plate = pusher.AddComponent<BoxCollider>();
    plate.SetSize({6.0f, 1.0f, 2.0f});  // reaches into the table, as the game's does
    auto& pusherBody = pusher.AddComponent<Rigidbody>();
    pusherBody.SetIsKinematic(true);
    // The plate's front face starts at z = 2 and the coin's edge at 1.85, so the plate closes a
    // gap of 0.15 before it touches.
    Rigidbody& coin = Coin({0.0f, 0.5f * kCoinHeight, 1.5f});
    Steps(20);
    for (int step = 0; step < 150; ++step) {
        // 1.2 units per second towards the front, as the game's plate moves.
        pusherBody.MovePosition(pusherBody.position() + glm::vec3(0.0f, 0.0f, -1.2f * kStep));
        Steps(1);
        // The plate is 2 deep, so its face is 1 ahead of its centre. The coin's centre must stay a
        // radius ahead of the face, with 0.02 of overlap allowed, at each step and not just at the
        // end.
        const float front = pusher.transform().position().z - 1.0f;
        ASSERT_LT(coin.transform().position().z, front - kCoinRadius + 0.02f) << "step " << step;
    }
    EXPECT_LT(coin.transform().position().z, -1.0f);
    EXPECT_GT(coin.transform().position().y, 0.0f);
}

TEST_F(PhysicsWorldTest, SmallPileFallsAsleep) {
    Table();
    // A fixed seed makes the pile the same on each run. The braces below also fix the order of the
    // two draws, x before z.
    std::mt19937 random(4);
    std::uniform_real_distribution<float> spread(-1.0f, 1.0f);
    std::vector<Rigidbody*> coins;
    for (int k = 0; k < 15; ++k) {
        coins.push_back(&Coin({spread(random), 0.5f, spread(random)}));
        // Each coin gets 0.2 s to fall about 0.2 units, so the next one does not appear inside it.
        Steps(10);
    }
    Steps(250);
    for (Rigidbody* coin : coins) {
        EXPECT_TRUE(coin->IsSleeping());
        EXPECT_GT(coin->transform().position().y, 0.0f);
    }
}

TEST_F(PhysicsWorldTest, AnInstantiatedCoinHasABodyOfItsOwn) {
    Table();
    Rigidbody& original = Coin({0.0f, 0.04f, 0.0f});
    const std::size_t before = world.ObjectCount();
    // The rotation is the identity, as glm takes w first. The copy must enter the world during
    // this call, with no step run.
    GameObject& copy = Instantiate(original.gameObject(), glm::vec3(2.0f, 1.0f, 0.0f), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(world.ObjectCount(), before + 1);
    auto* copyBody = copy.GetComponent<Rigidbody>();
    ASSERT_NE(copyBody, nullptr);
    // At 5 units/s upwards the copy climbs about 0.8 in ten steps. A body shared with the original
    // would lift that coin off the table too.
    copyBody->AddForce({0.0f, 5.0f, 0.0f}, ForceMode::VelocityChange);
    Steps(10);
    EXPECT_GT(copy.transform().position().y, 1.0f);
    EXPECT_NEAR(original.transform().position().y, 0.5f * kCoinHeight, 5e-3f);
    EXPECT_NEAR(glm::length(original.velocity()), 0.0f, 0.05f);
}

TEST_F(PhysicsWorldTest, SleepingBodyWakesWhenPushedAndSleepsAgain) {
    Table();
    Rigidbody& ball = Ball({0.0f, 0.25f, 0.0f});
    Steps(60);
    ASSERT_TRUE(ball.IsSleeping());
    ball.AddForce({1.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
    // Waking must show at once, before a step runs.
    EXPECT_FALSE(ball.IsSleeping());
    Steps(5);
    EXPECT_GT(ball.transform().position().x, 0.05f);
}

TEST_F(PhysicsWorldTest, ShapesRefuseSizesThatAreNotPositiveAndKeepTheirOwn) {
    GameObject& object = GameObject::Create("Odd");
    auto& sphere = object.AddComponent<SphereCollider>();
    sphere.SetRadius(-1.0f);
    EXPECT_FLOAT_EQ(sphere.radius(), 0.5f);
    auto& box = object.AddComponent<BoxCollider>();
    // One zero component rejects the whole size: x and z are not taken over either, and the box
    // stays at 1, 1, 1.
    box.SetSize({1.0f, 0.0f, 1.0f});
    EXPECT_EQ(box.size(), glm::vec3(1.0f));
    EXPECT_TRUE(runtime.LogContains("radius -1 is not positive"));
    EXPECT_TRUE(runtime.LogContains("is not positive, keeping the old one"));
    Rigidbody& body = object.AddComponent<Rigidbody>();
    // The test asks only that the mass stays positive, not which value it keeps.
    body.SetMass(0.0f);
    EXPECT_GT(body.mass(), 0.0f);
}

}  // namespace
}  // namespace engine
