#include "engine/physics/PileDynamicsWorld.h"

#include "engine/physics/BulletWorld.h"
#include "PileTest.h"

#include <btBulletDynamicsCommon.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace engine {
namespace {

class PileSleepTest : public PileTest, public ::testing::WithParamInterface<bool> {
protected:
    PileSleepTest() : PileTest(Settings(GetParam())) {}
};

// With and without the lift out of fixed objects after the poses.
class PileLiftTest : public PileTest, public ::testing::WithParamInterface<bool> {
protected:
    PileLiftTest() : PileTest(LiftSettings(GetParam())) {}

    static PhysicsSettings LiftSettings(bool lift) {
        PhysicsSettings settings;
        if (!lift) settings.fixedSlop = 0;
        return settings;
    }
};

// Three coins in a row, touching; the first one spins on the spot without friction, so it
// moves nothing but keeps moving. Only with sleeping in parts does the far coin sleep; the
// one touching the spinner stays awake either way.
TEST_P(PileSleepTest, CoinAwayFromWhatMovesSleepsWhileThePileIsStirred) {
    btRigidBody& spinner = Coin(btVector3(0, kHalfHeight, 0), 0.0f);
    btRigidBody& middle = Coin(btVector3(2 * kRadius, kHalfHeight, 0));
    btRigidBody& far = Coin(btVector3(4 * kRadius, kHalfHeight, 0));
    for (int k = 0; k < 100; ++k) {
        spinner.setAngularVelocity(btVector3(0, 5, 0));
        spinner.activate(true);
        Steps(1);
    }
    EXPECT_FALSE(middle.getActivationState() == ISLAND_SLEEPING);
    EXPECT_EQ(far.getActivationState() == ISLAND_SLEEPING, GetParam());
    EXPECT_NEAR(Height(far), kHalfHeight, 0.005f);
}

INSTANTIATE_TEST_SUITE_P(InPartsOrWhole, PileSleepTest, ::testing::Bool());

TEST_F(PileTest, SleepingStackHoldsACoinDroppedOnItAndSleepsAgain) {
    btRigidBody& bottom = Coin(btVector3(0, kHalfHeight, 0));
    btRigidBody& top = Coin(btVector3(0, 3 * kHalfHeight + 0.001f, 0));
    Steps(60);
    ASSERT_FALSE(bottom.isActive());
    ASSERT_FALSE(top.isActive());
    btRigidBody& dropped = Coin(btVector3(0.05f, 0.6f, 0));
    Steps(15);
    // The landing woke what it hit.
    EXPECT_TRUE(top.isActive());
    Steps(100);
    EXPECT_NEAR(Height(bottom), kHalfHeight, 0.005f);
    EXPECT_NEAR(Height(top), 3 * kHalfHeight, 0.005f);
    EXPECT_NEAR(Height(dropped), 5 * kHalfHeight, 0.01f);
    EXPECT_FALSE(bottom.isActive());
    EXPECT_FALSE(top.isActive());
    EXPECT_FALSE(dropped.isActive());
}

TEST_F(PileTest, StackOfTwentyCoinsBuiltAtRestStandsAndSleeps) {
    std::vector<btRigidBody*> stack;
    for (int k = 0; k < 20; ++k) stack.push_back(&Coin(btVector3(0, kHalfHeight * (1 + 2 * k), 0)));
    Steps(500);
    for (std::size_t k = 0; k < stack.size(); ++k) {
        const btVector3 at = stack[k]->getWorldTransform().getOrigin();
        EXPECT_NEAR(at.y(), kHalfHeight * static_cast<btScalar>(1 + 2 * k), 0.01f) << "coin " << k;
        // Without the pass up the stack it sinks into itself and falls over, units away.
        EXPECT_LT(btVector3(at.x(), 0, at.z()).length(), 0.03f) << "coin " << k;
        EXPECT_FALSE(stack[k]->isActive()) << "coin " << k;
    }
}

TEST_F(PileTest, SleepingCoinFallsWhenWhatItRestsOnLeaves) {
    btRigidBody& bottom = Coin(btVector3(0, kHalfHeight, 0));
    btRigidBody& top = Coin(btVector3(0, 3 * kHalfHeight + 0.001f, 0));
    Steps(60);
    ASSERT_FALSE(top.isActive());
    Remove(bottom);
    EXPECT_TRUE(top.isActive());
    Steps(30);
    EXPECT_NEAR(Height(top), kHalfHeight, 0.005f);
}

// tan 28° = 0.53 is past a friction of 0.5 (0.707 × 0.707): from rest the coin speeds up at
// 0.27 units/s², and is still below the sleep speeds after the sleep time.
TEST_F(PileTest, CoinStartingDownASlopeSlidesOnInsteadOfFallingAsleep) {
    const btQuaternion tilt(btVector3(0, 0, 1), btScalar(28.0 * SIMD_PI / 180.0));
    world_.world().removeRigidBody(table_.get());
    table_->setWorldTransform(btTransform(tilt, btTransform(tilt) * btVector3(0, -0.5f, 0)));
    table_->setFriction(0.70710678f);
    world_.world().addRigidBody(table_.get());
    btRigidBody& coin = Coin(btTransform(tilt) * btVector3(0, kHalfHeight, 0), 0.70710678f);
    coin.setWorldTransform(btTransform(tilt, coin.getWorldTransform().getOrigin()));
    Steps(150);
    // 0.27 × 3² / 2 = 1.2 units down the slope.
    EXPECT_GT(coin.getWorldTransform().getOrigin().length(), 1.0f);
    EXPECT_TRUE(coin.isActive());
}

// A fast coin's swept motion leaves Bullet a manifold with what it would hit, kept until the
// next step; the game may free that other body in a callback before then.
TEST_F(PileTest, RemovingBodiesOneAfterAnotherAfterASweptStepIsSafe) {
    btRigidBody& resting = Coin(btVector3(0, kHalfHeight, 0));
    btRigidBody& falling = Coin(btVector3(0, 3 * kHalfHeight + 0.06f, 0));
    for (btRigidBody* coin : {&resting, &falling}) {
        coin->setCcdMotionThreshold(kHalfHeight);
        coin->setCcdSweptSphereRadius(0.8f * kHalfHeight);
    }
    falling.setLinearVelocity(btVector3(0, -6, 0));
    Steps(1);
    Remove(resting);
    Remove(falling);
    Steps(1);
}

// Met 0.04 ahead of touching, the bounce came out at a tenth of e² h.
TEST_F(PileTest, BouncyCoinDroppedFlatBouncesToRestitutionSquaredTimesTheDrop) {
    constexpr btScalar kDrop = 0.5f;
    constexpr btScalar kRestitution = 0.6f;
    table_->setRestitution(1);
    btRigidBody& coin = Coin(btVector3(0, kDrop + kHalfHeight, 0));
    coin.setRestitution(kRestitution);
    bool bounced = false;
    btScalar highest = 0;
    for (int k = 0; k < 100 && !(bounced && coin.getLinearVelocity().y() < 0); ++k) {
        Steps(1);
        bounced = bounced || coin.getLinearVelocity().y() > 0;
        if (bounced) highest = std::max(highest, Height(coin) - kHalfHeight);
    }
    EXPECT_NEAR(highest, kRestitution * kRestitution * kDrop, 0.1f * kRestitution * kRestitution * kDrop);
}

TEST_F(PileTest, WokenCoinTakesAVelocityAndItsMass) {
    btRigidBody& coin = Coin(btVector3(0, kHalfHeight, 0));
    Steps(60);
    ASSERT_FALSE(coin.isActive());
    world_.Wake(coin);
    EXPECT_FLOAT_EQ(coin.getInvMass(), 1.0f);
    coin.applyCentralImpulse(btVector3(1, 0, 0));
    Steps(5);
    EXPECT_GT(coin.getWorldTransform().getOrigin().x(), 0.05f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A coin pressed 6 cm into the table (as a jammed pile leaves one) comes out within the slop
// in one step when lifted, without being launched; the solver alone leaves it deeper than a
// quarter of its thickness.
TEST_P(PileLiftTest, CoinPressedIntoTheTableComesOutInOneStepWithoutBeingLaunched) {
    constexpr btScalar kDepth = 0.06f;
    btRigidBody& coin = Coin(btVector3(0, kHalfHeight - kDepth, 0));
    Steps(1);
    const btScalar depth = kHalfHeight - Height(coin);
    if (GetParam()) {
        EXPECT_LE(depth, PhysicsSettings{}.fixedSlop + 1e-3f);
        EXPECT_LT(coin.getLinearVelocity().y(), 0.1f);
    } else {
        EXPECT_GT(depth, 0.02f);
    }
}

// A coin landing tilted (14°), sliding and spinning, its lower rim dipped 5 cm into the table:
// its contact points turn away from the rim's lowest point within the step, yet it comes out
// to within the slop, measured at the rim as it lies after the step.
TEST_P(PileLiftTest, TiltedSpinningCoinComesOutAtItsLowestRimPoint) {
    constexpr btScalar kDepth = 0.05f;
    constexpr btScalar kTilt = 14.0f * SIMD_PI / 180.0f;
    const btScalar reach = kHalfHeight * std::cos(kTilt) + kRadius * std::sin(kTilt);
    btRigidBody& coin = Coin(btVector3(0, reach - kDepth, 0));
    coin.setWorldTransform(btTransform(btQuaternion(btVector3(1, 0, 0), kTilt), coin.getWorldTransform().getOrigin()));
    const btVector3 axis = coin.getWorldTransform().getBasis().getColumn(1);
    coin.setLinearVelocity(btVector3(0, -1.0f, 2.0f));
    coin.setAngularVelocity(axis * 30.0f);
    Steps(1);
    const btMatrix3x3& basis = coin.getWorldTransform().getBasis();
    const btVector3 tilted = basis.getColumn(1);
    const btScalar lowest = Height(coin) - kHalfHeight * std::abs(tilted.y()) -
                            kRadius * std::sqrt(std::max(btScalar(0), 1 - tilted.y() * tilted.y()));
    if (GetParam()) {
        EXPECT_GE(lowest, -PhysicsSettings{}.fixedSlop - 1e-3f);
        EXPECT_LT(coin.getLinearVelocity().y(), 0.5f);
    } else {
        EXPECT_LT(lowest, -0.02f);
    }
}

// A coin held by a moving plate against a wall stays out of both: the plate cannot push it
// in, the wall cannot let it through.
TEST_F(PileTest, CoinSqueezedBetweenAPlateAndAWallStaysOutOfBoth) {
    btBoxShape wallShape(btVector3(0.05f, 0.5f, 2.0f));
    btRigidBody::btRigidBodyConstructionInfo wallInfo(0, nullptr, &wallShape);
    wallInfo.m_startWorldTransform.setOrigin(btVector3(1.0f, 0.4f, 0));
    btRigidBody wall(wallInfo);
    world_.world().addRigidBody(&wall);
    btBoxShape plateShape(btVector3(0.5f, 0.5f, 0.5f));
    btRigidBody::btRigidBodyConstructionInfo plateInfo(0, nullptr, &plateShape);
    btRigidBody plate(plateInfo);
    plate.setCollisionFlags(plate.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    plate.setActivationState(DISABLE_DEACTIVATION);
    world_.world().addRigidBody(&plate);
    // The coin stands between them, edge on, its flat faces towards the two.
    btRigidBody& coin = Coin(btVector3(0.5f, kRadius, 0));
    btTransform pose = coin.getWorldTransform();
    pose.setRotation(btQuaternion(btVector3(0, 0, 1), SIMD_HALF_PI));
    coin.setWorldTransform(pose);
    btScalar deepest = 0;
    for (int step = 0; step < 50; ++step) {
        // The plate's face closes at 1 unit/s and stops a coin's thickness short of the wall's.
        const btScalar face =
            btMin(btScalar(-0.5f) + btScalar(0.02f) * btScalar(step + 1), btScalar(0.95f) - 2 * kHalfHeight);
        btTransform platePose;
        platePose.setIdentity();
        platePose.setOrigin(btVector3(face - 0.5f, 0.5f, 0));
        world_.MoveKinematic(plate, platePose);
        world_.Step(kStep);
        const btScalar x = coin.getWorldTransform().getOrigin().x();
        deepest = btMax(deepest, btMax(x + kHalfHeight - 0.95f, face - (x - kHalfHeight)));
    }
    EXPECT_LT(deepest, 0.02f);
    world_.world().removeRigidBody(&plate);
    world_.world().removeRigidBody(&wall);
}

INSTANTIATE_TEST_SUITE_P(LiftOnAndOff, PileLiftTest, ::testing::Bool());

}  // namespace
}  // namespace engine
