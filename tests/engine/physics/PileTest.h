/*
 * Builds a Bullet world holding a static table and lets a test drop coins on it, step time and
 * read heights. BulletWorld does the stepping, while the fixture owns shapes and bodies and
 * registers them by raw pointer. A body therefore has to leave the world before it is freed, which
 * both Remove and the destructor see to.
 */
#pragma once

#include "engine/physics/BulletWorld.h"

#include <btBulletDynamicsCommon.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace engine {

constexpr float kStep = 0.02f;
constexpr btScalar kRadius = 0.35f;
constexpr btScalar kHalfHeight = 0.04f;

// A bare world of coins on a table, each body set up as the engine sets up its bodies.
class PileTest : public ::testing::Test {
protected:
    explicit PileTest(const PhysicsSettings& settings = Settings(true)) : world_(settings) {
        coinShape_.setMargin(0.005f);
        // Mass 0 makes a Bullet body static. The half height of 0.5 around y = -0.5 puts the table
        // top at y = 0, so a coin lying flat has its centre near y = 0.04.
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &tableShape_);
        info.m_startWorldTransform.setOrigin(btVector3(0, -0.5f, 0));
        info.m_friction = 0.5f;
        table_ = std::make_unique<btRigidBody>(info);
        world_.world().addRigidBody(table_.get());
    }

    ~PileTest() override {
        for (auto& coin : coins_) {
            // Remove leaves a null slot behind, which is skipped here.
            if (coin) world_.world().removeRigidBody(coin.get());
        }
        world_.world().removeRigidBody(table_.get());
    }

    // Static because the constructor's default argument calls it before any object exists.
    static PhysicsSettings Settings(bool inParts) {
        PhysicsSettings settings;
        settings.sleepInParts = inParts;
        return settings;
    }

    btRigidBody& Coin(const btVector3& position, btScalar friction = 0.5f) {
        btVector3 inertia;
        coinShape_.calculateLocalInertia(1, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &coinShape_, inertia);
        info.m_startWorldTransform.setOrigin(position);
        info.m_friction = friction;
        // The vector may move its pointers as it grows, but the body stays put on the heap, so the
        // returned reference holds until Remove.
        auto& coin = *coins_.emplace_back(std::make_unique<btRigidBody>(info));
        world_.SetupBody(coin);
        world_.world().addRigidBody(&coin);
        return coin;
    }

    void Steps(int count) {
        for (int k = 0; k < count; ++k) world_.Step(kStep);
    }

    void Remove(btRigidBody& coin) {
        world_.world().removeRigidBody(&coin);
        for (auto& owned : coins_) {
            if (owned.get() == &coin) owned.reset();
        }
    }

    static btScalar Height(const btRigidBody& coin) { return coin.getWorldTransform().getOrigin().y(); }

    BulletWorld world_;
    btBoxShape tableShape_{btVector3(3.5f, 0.5f, 5.0f)};
    btCylinderShape coinShape_{btVector3(kRadius, kHalfHeight, kRadius)};
    std::unique_ptr<btRigidBody> table_;
    std::vector<std::unique_ptr<btRigidBody>> coins_;
};

}  // namespace engine
