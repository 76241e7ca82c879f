/*
 * Checks the rotation convention, how world poses are derived through a parent, and the version
 * counter that reports pose changes. The angle tests call static conversions and need no Runtime;
 * the others build small parent and child pairs inside one.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// Compares within 0.001 per component, since float sines and cosines of 90 degrees don't come out
// as exact zeros and ones.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// Following x through the order gives x to y, y to z, z to x, so it ends where it began. Applying
// x, then y, then z would give (0, 0, -1) instead, so the case tells the orders apart.
TEST(TransformTest, EulerAnglesApplyZThenXThenY) {
    // 90 about z takes x to y; then 90 about x takes y to z; then 90 about y takes z to x.
    glm::quat q = Transform::Euler({90, 90, 90});
    ExpectNear(q * glm::vec3(1, 0, 0), {1, 0, 0});
    ExpectNear(Transform::Euler({0, 0, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});
}

TEST(TransformTest, EulerAnglesRoundTripInZeroTo360) {
    const glm::vec3 cases[] = {{10, 20, 30}, {350, 5, 270}, {0, 180, 0}, {45, 300, 10}, {80, 0, 0}};
    for (const glm::vec3& angles : cases) {
        glm::vec3 back = Transform::ToEuler(Transform::Euler(angles));
        glm::quat a = Transform::Euler(angles), b = Transform::Euler(back);
        // Different angles can describe one rotation: {0, 180, 0} equals {180, 0, 180}. The
        // rotations are compared for that reason, and the absolute value is taken because q and -q
        // turn a vector the same way.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << angles.x << " " << angles.y << " " << angles.z;
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
    ExpectNear(Transform::ToEuler(Transform::Euler({10, 20, 30})), {10, 20, 30});
}

TEST(TransformTest, WorldPoseGoesThroughTheParentAndReparentingKeepsIt) {
    Runtime runtime;
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child", &parent);
    parent.transform().SetPosition({1, 2, 3});
    parent.transform().SetEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    child.transform().SetLocalPosition({0, 0, 1});
    // Local (0, 0, 1) is scaled to (0, 0, 2), turned 90 degrees about y to (2, 0, 0), then moved
    // by (1, 2, 3) to (3, 2, 3).
    ExpectNear(child.transform().position(), {3, 2, 3});
    ExpectNear(child.transform().forward(), {1, 0, 0});

    child.SetParent(nullptr, true);
    ExpectNear(child.transform().position(), {3, 2, 3});
    ExpectNear(child.transform().eulerAngles(), {0, 90, 0});
}

// A body reads a transform's version to tell that its pose changed; after a change of
// parent, writes must never bring the version back to one read before.
TEST(TransformTest, AVersionNeverComesBackAfterAChangeOfParent) {
    Runtime runtime;
    GameObject& launcher = GameObject::Create("Launcher");
    GameObject& ball = GameObject::Create("Ball", &launcher);
    // These writes touch only the parent. If a child's version were a plain sum along its parents,
    // detaching would take them away again, and the ball's own writes would climb back to the old
    // number.
    for (int i = 0; i < 5; ++i) launcher.transform().SetLocalPosition({static_cast<float>(i), 0, 0});
    const unsigned before = ball.transform().Version();
    ball.SetParent(nullptr, false);
    for (int i = 0; i < 10; ++i) {
        // The first pass checks before any write, so the change of parent alone must already raise
        // the version.
        EXPECT_GT(ball.transform().Version(), before) << "after " << i << " writes";
        ball.transform().SetLocalPosition({0, static_cast<float>(i), 0});
    }
    ball.SetParent(&launcher, false);
    EXPECT_GT(ball.transform().Version(), before);
}

}  // namespace
}  // namespace engine::test
