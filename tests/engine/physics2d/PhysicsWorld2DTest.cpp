/*
 * Runs small 2D scenes through whole runtime frames and checks where bodies end up and which
 * callbacks arrive. The fixture's helpers build static boxes, sensors and falling balls, and Probe
 * components record the callbacks, while Driver and Slider move their objects from FixedUpdate.
 * Objects are set up first, then Steps advances time, then positions, counts or logs are compared.
 * The pegboard function builds a runtime of its own instead, and the polygon table checks
 * convexity without any world.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

// Frames are run at this length, so step counts read as time: 50 steps make one second.
constexpr float kStep = 0.02f;

// Writes the callbacks its object gets into a shared log and can act on them.
class Probe final : public ComponentOf<Probe> {
public:
    void OnTriggerEnter2D(Collider2D& other) override {
        ++enters;
        Write("enter", other);
        // Runs after the counting and logging, so an action that destroys or deactivates objects
        // cannot change the entry already written.
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit2D(Collider2D& other) override {
        ++exits;
        Write("exit", other);
    }
    void OnCollisionEnter2D(const Collision2D& collision) override {
        ++collisions;
        // A later collision overwrites this copy, so tests reading it also check that the count is
        // 1.
        last = collision;
        Write("hit", *collision.collider);
    }

    int enters = 0;
    int exits = 0;
    int collisions = 0;
    Collision2D last;
    // Not owned. With null the callbacks are still counted but nothing is written.
    std::vector<std::string>* log = nullptr;
    std::function<void(Collider2D&)> onEnter;

private:
    void Write(const char* what, Collider2D& other) {
        // The receiver comes first: a sensor named Left entered by Ball writes "Left enter Ball".
        if (log) log->push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
    }
};

// Moves its kinematic body by MovePosition every fixed step.
class Driver final : public ComponentOf<Driver> {
public:
    void FixedUpdate() override {
        auto* body = gameObject().GetComponent<Rigidbody2D>();
        // The target is one step ahead of the body's present position, for example 2 * 0.02 = 0.04
        // units at a speed of 2. The object must carry a Rigidbody2D.
        body->MovePosition(body->position() + velocity * kStep);
    }
    glm::vec2 velocity{0.0f};
};

// Slides its object along x every fixed step, as a launcher carries its ball.
class Slider final : public ComponentOf<Slider> {
public:
    // Moves the transform directly rather than a body, so a body on a child object has to follow
    // its parent's transform.
    void FixedUpdate() override { transform().Translate({0.013f, 0.0f, 0.0f}); }
};

class PhysicsWorld2DTest : public ::testing::Test {
protected:
    // The runtime owns the physics module and world only refers to it, so runtime must be declared
    // first. The scene is loaded and one frame run before a test creates anything, so that frame
    // is not among the steps a test counts.
    PhysicsWorld2DTest() : world(runtime.AddModule(std::make_unique<PhysicsWorld2D>())) {
        runtime.scenes().Register(0, "Test", [](Scene&) {});
        runtime.scenes().Load(0, LoadSceneMode::Single, false);
        runtime.Frame(kStep);
    }

    void Steps(int count) {
        for (int k = 0; k < count; ++k) runtime.Frame(kStep);
    }

    // Takes the centre and the full size, so a box at y = -0.5 with height 1 has its top at y = 0.
    // Without a Rigidbody2D the box is static; a test that wants it to move adds one to the
    // returned collider's object.
    BoxCollider2D& Box(const std::string& name, glm::vec2 center, glm::vec2 size) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPosition({center, 0.0f});
        auto& box = object.AddComponent<BoxCollider2D>();
        box.SetSize(size);
        return box;
    }

    BoxCollider2D& Sensor(const std::string& name, glm::vec2 center, glm::vec2 size) {
        BoxCollider2D& box = Box(name, center, size);
        box.SetIsTrigger(true);
        return box;
    }

    // Returns the body rather than the collider. The body is dynamic with gravity until the test
    // changes it, and nothing moves before the next Steps, so settings made right after the call
    // apply from the first step.
    Rigidbody2D& Ball(glm::vec2 position, float radius = 0.2f, const std::string& name = "Ball") {
        GameObject& ball = GameObject::Create(name);
        ball.transform().SetPosition({position, 0.0f});
        ball.AddComponent<CircleCollider2D>().SetRadius(radius);
        return ball.AddComponent<Rigidbody2D>();
    }

    // Puts the probe on the same object as the given component, whether that is a body or a
    // collider. The reference lets a test read the counts later or set onEnter.
    Probe& ProbeOn(Component& component, std::vector<std::string>* log = nullptr) {
        Probe& probe = component.gameObject().AddComponent<Probe>();
        probe.log = log;
        return probe;
    }

    Runtime runtime;
    PhysicsWorld2D& world;
};

TEST_F(PhysicsWorld2DTest, BallFallsAndRestsOnTheFloorTellingBothSidesOnce) {
    BoxCollider2D& floor = Box("Floor", {0.0f, -0.5f}, {10.0f, 1.0f});
    Rigidbody2D& ball = Ball({0.0f, 2.0f});
    Probe& ballProbe = ProbeOn(ball);
    Probe& floorProbe = ProbeOn(floor);
    // Three seconds leave time for the fall and a long rest. The floor's top is at y = 0, so the
    // centre settles at the radius, 0.2, and the counts of 1 show that lasting contact is not
    // reported again.
    Steps(150);
    EXPECT_NEAR(ball.position().y, 0.2f, 0.02f);
    EXPECT_NEAR(ball.transform().position().y, ball.position().y, 1e-6f);
    EXPECT_EQ(ballProbe.collisions, 1);
    EXPECT_EQ(floorProbe.collisions, 1);
    // Seen from the ball, the floor comes up at the speed of the fall and pushes upwards.
    EXPECT_GT(ballProbe.last.relativeVelocity.y, 5.0f);
    EXPECT_NEAR(ballProbe.last.normal.y, 1.0f, 1e-3f);
    EXPECT_EQ(ballProbe.last.collider, &floor);
    // The floor has no Rigidbody2D, so the ball sees a collider without a body, while the floor's
    // own record names the ball's body.
    EXPECT_EQ(ballProbe.last.rigidbody, nullptr);
    EXPECT_EQ(floorProbe.last.rigidbody, &ball);
    EXPECT_LT(floorProbe.last.relativeVelocity.y, -5.0f);
}

struct ForceCase {
    const char* name;
    ForceMode2D mode;
    glm::vec2 applied;
    glm::vec2 velocityAfterOneStep;  // mass 2, no gravity
};

class ForceModeTest : public PhysicsWorld2DTest, public ::testing::WithParamInterface<ForceCase> {};

// An impulse changes velocity at once by J / m: 4 / 2 = 2 and -2 / 2 = -1. A force acts through
// the step: 100 / 2 * 0.02 = 1. Gravity is switched off so that nothing else adds to the result.
TEST_P(ForceModeTest, ChangesVelocityAsTheModeSays) {
    Rigidbody2D& ball = Ball({0.0f, 0.0f});
    ball.SetGravityScale(0.0f);
    ball.SetMass(2.0f);
    ball.AddForce(GetParam().applied, GetParam().mode);
    Steps(1);
    EXPECT_NEAR(ball.velocity().x, GetParam().velocityAfterOneStep.x, 1e-4f);
    EXPECT_NEAR(ball.velocity().y, GetParam().velocityAfterOneStep.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModeTest,
    ::testing::Values(ForceCase{"ImpulseIsJOverM", ForceMode2D::Impulse, {4.0f, -2.0f}, {2.0f, -1.0f}},
                      ForceCase{"ForceActsOverOneStep", ForceMode2D::Force, {100.0f, 0.0f},
                                {100.0f / 2.0f * kStep, 0.0f}}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(PhysicsWorld2DTest, TurnsInDegreesAndWritesTheTurnToItsTransform) {
    Rigidbody2D& ball = Ball({0.0f, 0.0f});
    ball.SetGravityScale(0.0f);
    // With damping the turn would slow down and fall short. Without it, 50 steps of 0.02 s at 90
    // degrees a second make 90 degrees.
    ball.SetAngularDamping(0.0f);
    ball.SetAngularVelocity(90.0f);
    Steps(50);
    EXPECT_NEAR(ball.rotation(), 90.0f, 0.5f);
    EXPECT_NEAR(ball.transform().eulerAngles().z, 90.0f, 0.5f);
    ball.SetBodyType(RigidbodyType2D::Kinematic);
    EXPECT_EQ(ball.angularVelocity(), 0.0f) << "made kinematic, it stops where it is";
}

// A board: rows of pegs over a floor between two walls, and a ball let go at a drawn x.
glm::vec2 DropThroughPegs(unsigned seed) {
    // Each call builds its own runtime, so two runs share no bodies or contacts, and the seed
    // decides just the ball's starting x.
    Runtime runtime;
    runtime.AddModule(std::make_unique<PhysicsWorld2D>());
    runtime.scenes().Register(0, "Board", [](Scene&) {});
    runtime.scenes().Load(0, LoadSceneMode::Single, false);
    runtime.Frame(kStep);
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> across(-1.5f, 1.5f);
    for (int row = 0; row < 10; ++row) {
        const int pegs = row % 2 == 0 ? 5 : 4;
        for (int k = 0; k < pegs; ++k) {
            GameObject& peg = GameObject::Create("Peg");
            // Centres the row on x = 0. Five pegs stand at -1.6, -0.8, 0, 0.8 and 1.6, four at
            // -1.2, -0.4, 0.4 and 1.2, so each row's pegs sit below the gaps of the one above.
            const float x = (static_cast<float>(k) - 0.5f * static_cast<float>(pegs - 1)) * 0.8f;
            peg.transform().SetPosition({x, 8.0f - 0.7f * static_cast<float>(row), 0.0f});
            peg.AddComponent<CircleCollider2D>().SetRadius(0.08f);
        }
    }
    // The walls are 0.2 wide, so their inner faces are at x = -2.1 and 2.1, the bound the test
    // puts on the ball's final x. They reach from y = -1 to 11, above the drop height of 9.
    for (float side : {-2.2f, 2.2f}) {
        GameObject& wall = GameObject::Create("Wall");
        wall.transform().SetPosition({side, 5.0f, 0.0f});
        wall.AddComponent<BoxCollider2D>().SetSize({0.2f, 12.0f});
    }
    GameObject& floor = GameObject::Create("Floor");
    floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<BoxCollider2D>().SetSize({5.0f, 1.0f});
    GameObject& ball = GameObject::Create("Ball");
    ball.transform().SetPosition({across(random), 9.0f, 0.0f});
    ball.AddComponent<CircleCollider2D>().SetSharedMaterial({0.2f, 0.5f});
    ball.GetComponent<CircleCollider2D>()->SetRadius(0.15f);
    Rigidbody2D& body = ball.AddComponent<Rigidbody2D>();
    body.SetCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
    runtime.RunFor(8.0);
    return body.position();
}

TEST(PhysicsWorld2DBoardTest, BallFallsThroughThePegsAndLandsTheSameWayForTheSameSeed) {
    const glm::vec2 first = DropThroughPegs(7);
    EXPECT_NEAR(first.y, 0.15f, 0.02f) << "it rests on the floor";
    EXPECT_LT(std::abs(first.x), 2.1f) << "between the walls";
    const glm::vec2 again = DropThroughPegs(7);
    // Compared exactly, without a tolerance: the simulation has to repeat bit for bit, since the
    // smallest difference at one peg can grow into another path below it.
    EXPECT_EQ(first, again);
}

struct TunnelCase {
    const char* name;
    bool dynamicWall;
    CollisionDetectionMode2D mode;
    bool stopped;
};

class TunnelTest : public PhysicsWorld2DTest, public ::testing::WithParamInterface<TunnelCase> {};

// At 90 units a second the ball moves 1.8 a step, nine times its size, past a wall 0.05 thin.
TEST_P(TunnelTest, FastBallIsSweptThroughTheStep) {
    // The wall covers x = 2.975 to 3.025. Unstopped, the ball would be at 1.8 after one step and
    // 3.6 after two, never overlapping the wall at the end of a step, so only a sweep along the
    // path can find the hit.
    BoxCollider2D& wall = Box("Wall", {3.0f, 0.0f}, {0.05f, 4.0f});
    if (GetParam().dynamicWall) {
        auto& body = wall.gameObject().AddComponent<Rigidbody2D>();
        body.SetGravityScale(0.0f);
        // Far heavier than the small ball, so the hit hardly shifts the wall, and the frozen
        // rotation keeps it upright.
        body.SetMass(1000.0f);
        body.SetConstraints(RigidbodyConstraints2D::FreezeRotation);
    }
    Rigidbody2D& ball = Ball({0.0f, 0.0f}, 0.1f);
    ball.SetGravityScale(0.0f);
    ball.SetCollisionDetectionMode(GetParam().mode);
    ball.SetVelocity({90.0f, 0.0f});
    Steps(5);
    // Uses the wall's present position, since a dynamic wall may have been pushed a little by the
    // hit.
    EXPECT_EQ(ball.position().x < wall.transform().position().x, GetParam().stopped);
}

// Box2D sweeps an ordinary dynamic body against static shapes but not against other dynamic
// bodies, so a discrete ball is stopped by the static wall and passes the dynamic one. Continuous
// mode adds the sweep against dynamic bodies.
INSTANTIATE_TEST_SUITE_P(
    Walls, TunnelTest,
    ::testing::Values(TunnelCase{"StaticWallStopsADiscreteBall", false, CollisionDetectionMode2D::Discrete, true},
                      TunnelCase{"MovingWallStopsAContinuousBall", true, CollisionDetectionMode2D::Continuous, true},
                      TunnelCase{"MovingWallLetsADiscreteBallThrough", true, CollisionDetectionMode2D::Discrete,
                                 false}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(PhysicsWorld2DTest, SensorsReportEnterAndExitInOrderAndInIdOrderWithinAStep) {
    std::vector<std::string> log;
    // Two sensors side by side, entered in the same step, then one lower down.
    ProbeOn(Sensor("Left", {-0.3f, 3.0f}, {0.6f, 0.5f}), &log);
    // Left ends and Right begins at x = 0, so a ball of radius 0.2 falling along x = 0 touches
    // both in the same step. Left is created first and is expected first in the log.
    ProbeOn(Sensor("Right", {0.3f, 3.0f}, {0.6f, 0.5f}), &log);
    ProbeOn(Sensor("Low", {0.0f, 1.0f}, {2.0f, 0.3f}), &log);
    // The ball clears the upper sensors when its centre is below 2.75 - 0.2 = 2.55 and meets Low
    // at 1.15 + 0.2 = 1.35, so both exits come before Low's enter.
    Ball({0.0f, 4.0f}, 0.2f);
    Steps(60);
    const std::vector<std::string> expected{"Left enter Ball", "Right enter Ball", "Left exit Ball",
                                            "Right exit Ball", "Low enter Ball",   "Low exit Ball"};
    EXPECT_EQ(log, expected);
}

TEST_F(PhysicsWorld2DTest, ReceiverFreezesTheBallAndDestroysABodyInsideItsCallback) {
    Rigidbody2D& other = Ball({5.0f, 5.0f}, 0.2f, "Other");
    Rigidbody2D& ball = Ball({0.0f, 2.0f});
    BoxCollider2D& chest = Sensor("Chest", {0.0f, 0.0f}, {1.0f, 0.6f});
    Probe& probe = ProbeOn(chest);
    // Counted once all three objects exist: Other, the ball and the chest, which has a collider
    // but no Rigidbody2D. Other is far off to the side and serves just to be destroyed.
    const std::size_t bodies = world.BodyCount();
    probe.onEnter = [&](Collider2D& entering) {
        entering.attachedRigidbody()->SetConstraints(RigidbodyConstraints2D::FreezeAll);
        Destroy(other.gameObject());
        EXPECT_EQ(world.BodyCount(), bodies - 1) << "the destroyed body left within the call";
    };
    Steps(60);
    // The checks inside the lambda run only if the callback came, so the test stops here if it did
    // not.
    ASSERT_EQ(probe.enters, 1);
    const glm::vec2 frozen = ball.position();
    EXPECT_GT(frozen.y, -0.3f) << "held inside the chest";
    Steps(50);
    EXPECT_EQ(ball.position(), frozen);
    EXPECT_EQ(ball.velocity(), glm::vec2(0.0f));
    EXPECT_EQ(probe.enters, 1);
    EXPECT_EQ(probe.exits, 0) << "a frozen body stays where it was";

    // Released, the ball falls out through the chest's bottom at y = -0.3. The enter count stays
    // at 1 because it was inside all along, and the one exit comes now.
    ball.SetConstraints(RigidbodyConstraints2D::None);
    Steps(50);
    EXPECT_LT(ball.position().y, -1.0f);
    EXPECT_EQ(probe.enters, 1);
    EXPECT_EQ(probe.exits, 1);
}

TEST_F(PhysicsWorld2DTest, FrozenBodyHoldsWhatFallsOnIt) {
    Rigidbody2D& low = Ball({0.0f, 0.0f}, 0.3f, "Low");
    low.SetConstraints(RigidbodyConstraints2D::FreezeAll);
    Rigidbody2D& high = Ball({0.0f, 2.0f}, 0.3f, "High");
    high.SetConstraints(RigidbodyConstraints2D::FreezeRotation);
    // The balls touch when their centres are 0.3 + 0.3 = 0.6 apart. High starts exactly above Low,
    // so it comes to rest on top instead of sliding off to one side.
    Steps(120);
    EXPECT_EQ(low.position(), glm::vec2(0.0f));
    EXPECT_NEAR(high.position().y, 0.6f, 0.02f);
    EXPECT_NEAR(high.position().x, 0.0f, 1e-3f);
}

TEST_F(PhysicsWorld2DTest, ChangingTypeInsideATriggerNeitherLeavesNorEntersAgain) {
    Box("Floor", {0.0f, -0.5f}, {10.0f, 1.0f});
    Probe& probe = ProbeOn(Sensor("Zone", {0.0f, 0.5f}, {2.0f, 1.0f}));
    Rigidbody2D& ball = Ball({0.0f, 0.5f});
    // The zone covers y = 0 to 1. The ball starts inside at 0.5 and settles at 0.2, still inside,
    // so a further enter or exit could come only from the changes of type.
    Steps(30);
    ASSERT_EQ(probe.enters, 1);
    ball.SetBodyType(RigidbodyType2D::Kinematic);
    Steps(1);
    ball.SetBodyType(RigidbodyType2D::Dynamic);
    Steps(30);
    EXPECT_EQ(probe.enters, 1);
    EXPECT_EQ(probe.exits, 0);
}

TEST_F(PhysicsWorld2DTest, ReceiverMadeInactiveEarlierInTheDispatchGetsNoCallback) {
    BoxCollider2D& first = Sensor("First", {-0.3f, 0.0f}, {0.6f, 0.5f});
    BoxCollider2D& second = Sensor("Second", {0.3f, 0.0f}, {0.6f, 0.5f});
    Probe& firstProbe = ProbeOn(first);
    Probe& secondProbe = ProbeOn(second);
    // Both sensors are entered in the same step, and First is told before Second. Second's enter
    // is then already due when its object is switched off, so the dispatch has to check the
    // receiver again just before each call.
    firstProbe.onEnter = [&second](Collider2D&) { second.gameObject().SetActive(false); };
    Ball({0.0f, 1.0f});
    Steps(30);
    EXPECT_EQ(firstProbe.enters, 1);
    EXPECT_EQ(secondProbe.enters, 0);
}

TEST_F(PhysicsWorld2DTest, DisabledOrDestroyedBodyLeavesTheWorldAtOnce) {
    Rigidbody2D& a = Ball({0.0f, 0.0f}, 0.2f, "A");
    Rigidbody2D& b = Ball({2.0f, 0.0f}, 0.2f, "B");
    ASSERT_EQ(world.BodyCount(), 2u);
    a.SetEnabled(false);
    // Its collider stays, static without its body.
    EXPECT_EQ(world.BodyCount(), 2u);
    // Switching off the whole object takes the collider along, so nothing of A is left and B alone
    // is counted.
    a.gameObject().SetActive(false);
    EXPECT_EQ(world.BodyCount(), 1u);
    Destroy(b.gameObject());
    EXPECT_EQ(world.BodyCount(), 0u);
    a.gameObject().SetActive(true);
    // The object came back with its body still disabled, so its collider was static again.
    // Enabling the body makes the two count as one, not two, and lets A fall.
    a.SetEnabled(true);
    EXPECT_EQ(world.BodyCount(), 1u);
    Steps(10);
    EXPECT_LT(a.position().y, -0.1f) << "back as a falling body";
}

TEST_F(PhysicsWorld2DTest, ChildColliderSitsAtItsTransformScaleAndOffset) {
    // A ledge under x = 2 only: the shape must be where the child puts it to land there.
    Box("Ledge", {2.0f, -0.5f}, {1.0f, 1.0f});
    GameObject& root = GameObject::Create("Root");
    root.transform().SetPosition({0.0f, 3.0f, 0.0f});
    GameObject& child = GameObject::Create("Foot", &root);
    child.transform().SetLocalPosition({2.0f, 0.0f, 0.0f});
    child.transform().SetLocalScale(glm::vec3(2.0f));
    auto& foot = child.AddComponent<CircleCollider2D>();
    foot.SetRadius(0.25f);
    foot.SetOffset({0.0f, -0.5f});
    auto& body = root.AddComponent<Rigidbody2D>();
    // The foot hangs 2 units to the side of the root. If the root could turn, its height would no
    // longer follow from the foot's offset and radius alone.
    body.SetConstraints(RigidbodyConstraints2D::FreezeRotation);
    Steps(120);
    // The foot's centre is 2 × 0.5 below the root, its radius 2 × 0.25.
    EXPECT_NEAR(body.position().y, 1.5f, 0.02f);
    EXPECT_NEAR(child.transform().position().x, 2.0f, 1e-3f);
    // The collider was added before the body and sits on a child, yet it has to find the body on
    // its parent.
    EXPECT_EQ(foot.attachedRigidbody(), &body);
}

TEST_F(PhysicsWorld2DTest, StaticColliderTakesUpItsNewScaleAndKeepsItsContacts) {
    BoxCollider2D& floor = Box("Floor", {0.0f, -0.5f}, {4.0f, 1.0f});
    Probe& probe = ProbeOn(floor);
    Rigidbody2D& ball = Ball({0.0f, 3.0f});
    // Scaled after the collider was made: the height becomes 1 * 2 = 2 around y = -0.5, so the top
    // rises from 0 to 0.5 and the ball of radius 0.2 rests at 0.7.
    floor.transform().SetLocalScale({1.0f, 2.0f, 1.0f});
    Steps(120);
    EXPECT_NEAR(ball.position().y, 0.7f, 0.02f) << "on a floor reaching up to y = 0.5";
    ASSERT_EQ(probe.collisions, 1);
    // A pulsing floor (a tween on its scale) is built anew each step under the resting ball.
    for (int k = 1; k <= 10; ++k) {
        // Only the width grows, from 4 * 1.05 = 4.2 to 4 * 1.5 = 6, and the top stays at 0.5. The
        // ball should therefore neither move nor count as landing again when the shape is
        // replaced.
        floor.transform().SetLocalScale({1.0f + 0.05f * static_cast<float>(k), 2.0f, 1.0f});
        Steps(1);
    }
    Steps(10);
    EXPECT_EQ(probe.collisions, 1);
    EXPECT_NEAR(ball.position().y, 0.7f, 0.02f);
}

TEST_F(PhysicsWorld2DTest, KinematicMovePositionPushesADynamicBodyAndEndsAtItsTarget) {
    Box("Floor", {0.0f, -0.5f}, {20.0f, 1.0f});
    BoxCollider2D& pusher = Box("Pusher", {-1.0f, 0.5f}, {0.4f, 1.0f});
    auto& kinematic = pusher.gameObject().AddComponent<Rigidbody2D>();
    kinematic.SetBodyType(RigidbodyType2D::Kinematic);
    pusher.gameObject().AddComponent<Driver>().velocity = {2.0f, 0.0f};
    Rigidbody2D& ball = Ball({0.0f, 0.2f});
    Steps(50);
    // The pusher starts at x = -1, so adding 1 gives the distance covered: 50 steps of 0.04 make
    // 2.
    const float travelled = kinematic.position().x + 1.0f;
    EXPECT_NEAR(travelled, 2.0f, 0.02f) << "a second at 2 units a second";
    EXPECT_NEAR(pusher.transform().position().x, kinematic.position().x, 1e-6f);
    EXPECT_EQ(kinematic.velocity(), glm::vec2(0.0f)) << "the move's velocity lasts its step";
    // Half the pusher's width plus the ball's radius, 0.2 + 0.2 = 0.4, is the distance between
    // centres when they touch.
    EXPECT_GT(ball.position().x, kinematic.position().x + 0.4f) << "pushed ahead, not passed through";
    EXPECT_GT(ball.position().x, 1.0f);
}

TEST_F(PhysicsWorld2DTest, KinematicBallHeldByAMovingParentKeepsItsPlaceInIt) {
    GameObject& launcher = GameObject::Create("Launcher");
    launcher.transform().SetPosition({0.0f, 5.0f, 0.0f});
    launcher.transform().SetEulerAngles({0.0f, 0.0f, 10.0f});
    launcher.AddComponent<Slider>();
    Rigidbody2D& ball = Ball({0.0f, 0.0f});
    ball.SetBodyType(RigidbodyType2D::Kinematic);
    // Parented without keeping the world position; the local position set next then places the
    // ball in the launcher's tilted frame.
    ball.gameObject().SetParent(&launcher, false);
    ball.transform().SetLocalPosition({0.1f, -0.3f, 0.0f});
    Steps(200);
    // Compared exactly after 200 steps, in which the launcher slides 200 * 0.013 = 2.6 units. Had
    // the body's lagging pose been written back to the transform, the local position would have
    // drifted.
    EXPECT_EQ(ball.transform().localPosition(), glm::vec3(0.1f, -0.3f, 0.0f));
    const glm::vec3 held = launcher.transform().TransformPoint({0.1f, -0.3f, 0.0f});
    // The body may trail the transform by one step of 0.013, which the tolerance of 0.03 allows.
    EXPECT_NEAR(ball.position().x, held.x, 0.03f) << "at most a step behind the launcher";
    EXPECT_NEAR(ball.position().y, held.y, 1e-4f);
}

TEST_F(PhysicsWorld2DTest, IgnoredLayersPassThroughEachOther) {
    BoxCollider2D& floor = Box("Floor", {0.0f, -0.5f}, {4.0f, 1.0f});
    floor.gameObject().SetLayer(9);
    Rigidbody2D& ball = Ball({0.0f, 1.0f});
    ball.gameObject().SetLayer(8);
    world.IgnoreLayerCollision(8, 9, true);
    // Asked with the layers swapped, since the rule holds for the pair in either order.
    EXPECT_TRUE(world.GetIgnoreLayerCollision(9, 8));
    Steps(40);
    EXPECT_LT(ball.position().y, -1.0f);

    Rigidbody2D& other = Ball({0.0f, 1.0f}, 0.2f, "Other");
    other.gameObject().SetLayer(8);
    // One step puts the ball into the world on the ignored layer while it is still well above the
    // floor. The change to layer 0 must then reach a body that already exists.
    Steps(1);
    other.gameObject().SetLayer(0);
    Steps(60);
    EXPECT_NEAR(other.position().y, 0.2f, 0.02f) << "its new layer meets the floor";
}

struct PolygonCase {
    const char* name;
    std::vector<glm::vec2> points;
    bool convex;
};

class PolygonTest : public ::testing::TestWithParam<PolygonCase> {};

// Either winding is accepted as long as the corners turn one way. Star shows that this is not
// enough: its five corners all turn right, but its sides cross as it winds round twice.
// PointOnAnEdge fails at (1, 0), which lies straight between its neighbours, and NineCorners is
// convex but exceeds Box2D's limit of eight vertices.
TEST_P(PolygonTest, TakesOnlyConvexPolygonsBox2dKeepsAsTheyAre) {
    EXPECT_EQ(PolygonCollider2D::IsConvex(GetParam().points), GetParam().convex);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PolygonTest,
    ::testing::Values(PolygonCase{"Triangle", {{0, 0}, {1, 0}, {0, 1}}, true},
                      PolygonCase{"ClockwiseSquare", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, true},
                      PolygonCase{"TwoPoints", {{0, 0}, {1, 0}}, false},
                      PolygonCase{"Arrow", {{0, 0}, {2, 1}, {0, 2}, {1, 1}}, false},
                      PolygonCase{"PointOnAnEdge", {{0, 0}, {1, 0}, {2, 0}, {1, 1}}, false},
                      PolygonCase{"Star", {{0, 3}, {2, -3}, {-3, 1}, {3, 1}, {-2, -3}}, false},
                      PolygonCase{"NineCorners",
                                  {{1, 0}, {0.77f, 0.64f}, {0.17f, 0.98f}, {-0.5f, 0.87f}, {-0.94f, 0.34f},
                                   {-0.94f, -0.34f}, {-0.5f, -0.87f}, {0.17f, -0.98f}, {0.77f, -0.64f}},
                                  false}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Box2D would weld the corners of so small a polygon into a shape without area, which it
// cannot solve.
TEST_F(PhysicsWorld2DTest, PolygonScaledToNearlyNothingHasNoShape) {
    Box("Floor", {0.0f, -0.5f}, {10.0f, 1.0f});
    GameObject& speck = GameObject::Create("Speck");
    speck.transform().SetPosition({0.0f, 0.5f, 0.0f});
    speck.transform().SetLocalScale(glm::vec3(0.004f));
    // No points are set, so this is the default unit square, which the scale shrinks to 0.004 a
    // side.
    speck.AddComponent<PolygonCollider2D>();
    auto& body = speck.AddComponent<Rigidbody2D>();
    Steps(40);
    EXPECT_TRUE(runtime.LogContains("scaled to a flat or tiny shape"));
    // The body still falls without a shape, and passing y = -1 means it went through the floor
    // whose top is at 0.
    EXPECT_LT(body.position().y, -1.0f) << "nothing of it meets the floor";
}

TEST_F(PhysicsWorld2DTest, PolygonBodyLandsOnItsFlatSide) {
    Box("Floor", {0.0f, -0.5f}, {10.0f, 1.0f});
    GameObject& wedge = GameObject::Create("Wedge");
    wedge.transform().SetPosition({0.0f, 2.0f, 0.0f});
    wedge.AddComponent<PolygonCollider2D>().SetPoints({{-1.0f, -0.5f}, {1.0f, -0.5f}, {0.0f, 0.5f}});
    auto& body = wedge.AddComponent<Rigidbody2D>();
    Steps(150);
    // The position is the object's origin, not the centre of mass, which lies lower in the
    // triangle. The flat side is 0.5 below the origin, so the wedge rests at y = 0.5.
    EXPECT_NEAR(body.position().y, 0.5f, 0.03f);
    EXPECT_NEAR(body.rotation(), 0.0f, 0.5f);
}

}  // namespace
}  // namespace engine
