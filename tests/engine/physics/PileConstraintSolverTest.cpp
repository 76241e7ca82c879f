#include "engine/physics/PileConstraintSolver.h"

#include "PileTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// Coins on the table have friction 0.5 x 0.5.
constexpr btScalar kMu = 0.25f;
constexpr btScalar kGravity = 9.81f;

// How far a body sliding at `speed` goes with friction `mu`, stepped as the solver steps:
// each step takes mu g dt off the speed, then moves the body by the new speed.
btScalar SlideDistance(btScalar speed, btScalar mu) {
    btScalar distance = 0;
    for (btScalar v = speed; v > 0;) {
        v = std::max(btScalar(0), v - mu * kGravity * kStep);
        distance += v * kStep;
    }
    return distance;
}

btScalar X(const btRigidBody& coin) { return coin.getWorldTransform().getOrigin().x(); }

// A stack of 20 pushed at its foot by a box like the pusher's plate (its top six coins up)
// at the plate's speed for 1.5 s, then left to slide: the block the box pushed slows as one,
// each of its coins taking mu g off its speed whether it slips or not, and stops. Friction
// bounded by the solver's normal impulses alone (eight passes carry a third of a stack's
// weight down to its foot) sheared the block apart, its upper coins running on 1.8 units
// past the stopped foot; one friction row a point let them slip across the coins below.
TEST_F(PileTest, PushedStackSlidesOnAsOneBlockAndStops) {
    std::vector<btRigidBody*> stack;
    for (int k = 0; k < 20; ++k) stack.push_back(&Coin(btVector3(0, kHalfHeight * (1 + 2 * k), 0)));
    constexpr btScalar kSpeed = 1.2f;
    constexpr btScalar kGap = 0.005f;
    const btVector3 boxHalf(2.5f, 0.5f, 3.49f);
    btBoxShape boxShape(boxHalf);
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &boxShape);
    const btScalar startX = -kRadius - kGap - boxHalf.x();
    info.m_startWorldTransform.setOrigin(btVector3(startX, 0, 0));
    info.m_friction = 0.5f;
    btRigidBody box(info);
    box.setCollisionFlags(box.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    world_.world().addRigidBody(&box);
    for (int k = 1; k <= 75; ++k) {
        btTransform pose = box.getWorldTransform();
        pose.setOrigin(btVector3(startX + kSpeed * kStep * static_cast<btScalar>(k), 0, 0));
        world_.MoveKinematic(box, pose);
        Steps(1);
    }
    const btScalar pushed = X(*stack.front());
    Steps(150);
    world_.world().removeRigidBody(&box);
    EXPECT_NEAR(X(*stack.front()) - pushed, SlideDistance(kSpeed, kMu), 0.1f * SlideDistance(kSpeed, kMu));
    const auto block = stack.begin() + 6;
    const auto [least, most] = std::minmax_element(
        stack.begin(), block, [](const btRigidBody* a, const btRigidBody* b) { return X(*a) < X(*b); });
    EXPECT_LT(X(**most) - X(**least), 0.1f);
    for (const btRigidBody* coin : stack) EXPECT_LT(coin->getLinearVelocity().length(), 0.05f);
}

// A coin spinning flat on another coin slows as a uniformly pressed disc does, the friction
// torque 2/3 mu m g r over the inertia m r^2 / 2 (the coin below, pressed by both, holds to
// the table). The patch's friction at the face's centre has no moment about the normal of
// its own: without its row against twisting the coin would spin on; one row at each rim
// point slowed it half again too fast, as if all its weight bore on the rim.
TEST_F(PileTest, CoinSpinningFlatOnACoinSlowsAsAPressedDisc) {
    btRigidBody& below = Coin(btVector3(0, kHalfHeight, 0));
    btRigidBody& coin = Coin(btVector3(0, 3 * kHalfHeight, 0));
    Steps(10);
    constexpr btScalar kSpin = 10.0f;
    coin.setAngularVelocity(btVector3(0, kSpin, 0));
    Steps(25);
    const btScalar slowing = 4 * kMu * kGravity / (3 * kRadius);
    EXPECT_NEAR(coin.getAngularVelocity().y(), kSpin - slowing * 25 * kStep, 0.15f * slowing * 25 * kStep);
    EXPECT_LT(below.getAngularVelocity().length(), 0.5f);
    Steps(50);
    EXPECT_LT(coin.getAngularVelocity().length(), 0.05f);
}

}  // namespace
}  // namespace engine
