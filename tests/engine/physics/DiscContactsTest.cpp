#include "engine/physics/DiscContacts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace engine {
namespace {

constexpr btScalar kRadius = 0.35f;
constexpr btScalar kHalfHeight = 0.04f;
constexpr btScalar kMaxDistance = 0.01f;

btTransform Pose(const btVector3& origin, const btQuaternion& rotation = btQuaternion::getIdentity()) {
    return btTransform(rotation, origin);
}

DiscContacts::Cylinder Coin(const btTransform& pose) {
    return DiscContacts::Cylinder::From(pose, 1, kRadius, kHalfHeight);
}

// The table: a box whose top is y = 0.
DiscContacts::Box Table() { return {Pose(btVector3(0, -0.5f, 0)), btVector3(3.5f, 0.5f, 5.0f)}; }

DiscContacts::Manifold CoinOnTable(const btTransform& pose) {
    DiscContacts::Manifold manifold;
    DiscContacts::Hint hint;
    DiscContacts::CylinderBox(Coin(pose), Table(), kMaxDistance, hint, manifold);
    return manifold;
}

btScalar Deepest(const DiscContacts::Manifold& manifold) {
    btScalar deepest = BT_LARGE_FLOAT;
    for (int k = 0; k < manifold.count; ++k) deepest = std::min(deepest, manifold.points[k].distance);
    return deepest;
}

TEST(DiscContactsTest, CoinLyingOnTheTableTouchesWithFourPointsOnItsRim) {
    const DiscContacts::Manifold manifold = CoinOnTable(Pose(btVector3(0.5f, kHalfHeight - 0.01f, 1.0f)));
    ASSERT_EQ(manifold.count, 4);
    for (int k = 0; k < manifold.count; ++k) {
        const DiscContacts::Point& point = manifold.points[k];
        EXPECT_NEAR(point.distance, -0.01f, 1e-5f);
        EXPECT_NEAR(point.pointOnB.y(), 0.0f, 1e-5f);
        EXPECT_NEAR(point.normalOnB.y(), 1.0f, 1e-5f);
        const btScalar fromAxis = btVector3(point.pointOnB.x() - 0.5f, 0, point.pointOnB.z() - 1.0f).length();
        EXPECT_NEAR(fromAxis, kRadius, 1e-4f);
    }
}

struct Pose2 {
    const char* name;
    btVector3 origin;
    btQuaternion rotation;
    int points;
};

class CoinOnTableTest : public testing::TestWithParam<Pose2> {};

// Whatever part of the coin is lowest, the deepest point is exactly as deep as that part is
// below the table top, and the normal is the table's.
TEST_P(CoinOnTableTest, DeepestPointMatchesTheLowestPartOfTheCoin) {
    const Pose2& pose = GetParam();
    const btTransform transform = Pose(pose.origin, pose.rotation);
    const DiscContacts::Cylinder coin = Coin(transform);
    const btScalar along = coin.axis.dot(btVector3(0, 1, 0));
    const btScalar lowest =
        pose.origin.y() - kHalfHeight * std::abs(along) - kRadius * std::sqrt(std::max(0.0f, 1 - along * along));
    const DiscContacts::Manifold manifold = CoinOnTable(transform);
    ASSERT_EQ(manifold.count, pose.points);
    EXPECT_NEAR(Deepest(manifold), lowest, 2e-3f);
    for (int k = 0; k < manifold.count; ++k) EXPECT_NEAR(manifold.points[k].normalOnB.y(), 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Poses, CoinOnTableTest,
    testing::Values(Pose2{"OnEdge", btVector3(0, kRadius - 0.005f, 0), btQuaternion(btVector3(1, 0, 0), SIMD_HALF_PI), 2},
                    Pose2{"Tilted", btVector3(0, 0.2f, 0), btQuaternion(btVector3(1, 0, 0), 0.6f), 1},
                    Pose2{"SlightlyTilted", btVector3(0, 0.045f, 0), btQuaternion(btVector3(0, 0, 1), 0.02f), 4}),
    [](const testing::TestParamInfo<Pose2>& param) { return param.param.name; });

TEST(DiscContactsTest, CoinAboveTheTableBeyondTheMarginHasNoPoints) {
    EXPECT_EQ(CoinOnTable(Pose(btVector3(0, kHalfHeight + 0.02f, 0))).count, 0);
}

TEST(DiscContactsTest, StackedCoinsTouchFaceToFace) {
    DiscContacts::Manifold manifold;
    const DiscContacts::Cylinder upper = Coin(Pose(btVector3(0.1f, 2 * kHalfHeight - 0.005f, 0)));
    const DiscContacts::Cylinder lower = Coin(Pose(btVector3(0, 0, 0)));
    DiscContacts::Hint hint;
    DiscContacts::CylinderCylinder(upper, lower, kMaxDistance, hint, manifold);
    ASSERT_GE(manifold.count, 3);
    for (int k = 0; k < manifold.count; ++k) {
        EXPECT_NEAR(manifold.points[k].distance, -0.005f, 1e-5f);
        EXPECT_NEAR(manifold.points[k].normalOnB.y(), 1.0f, 1e-5f);
        EXPECT_NEAR(manifold.points[k].pointOnB.y(), kHalfHeight, 1e-5f);
    }
}

TEST(DiscContactsTest, CoinsSideBySideTouchAlongTheirRims) {
    DiscContacts::Manifold manifold;
    const DiscContacts::Cylinder left = Coin(Pose(btVector3(0, 0, 0)));
    const DiscContacts::Cylinder right = Coin(Pose(btVector3(2 * kRadius - 0.01f, 0, 0)));
    DiscContacts::Hint hint;
    DiscContacts::CylinderCylinder(left, right, kMaxDistance, hint, manifold);
    ASSERT_EQ(manifold.count, 2);
    for (int k = 0; k < manifold.count; ++k) {
        EXPECT_NEAR(manifold.points[k].distance, -0.01f, 1e-5f);
        EXPECT_NEAR(manifold.points[k].normalOnB.x(), -1.0f, 1e-5f);
    }
}

// Dense samples of a coin's surface, to measure true distances by brute force.
std::vector<btVector3> SurfaceOf(const DiscContacts::Cylinder& c) {
    std::vector<btVector3> points;
    constexpr int kAround = 180;
    for (int i = 0; i < kAround; ++i) {
        const btScalar angle = SIMD_2_PI * i / kAround;
        const btVector3 radial = c.radialU * std::cos(angle) + c.radialV * std::sin(angle);
        for (int h = 0; h <= 4; ++h) points.push_back(c.center + c.axis * (c.halfHeight * (h / 2.0f - 1)) + radial * c.radius);
        for (int r = 1; r < 12; ++r) {
            for (btScalar side : {-1.0f, 1.0f}) {
                points.push_back(c.center + c.axis * (c.halfHeight * side) + radial * (c.radius * r / 12));
            }
        }
    }
    return points;
}

btScalar DistanceToBox(const DiscContacts::Box& box, const btVector3& point) {
    const btVector3 local = box.pose.invXform(point);
    btVector3 outside;
    for (int k = 0; k < 3; ++k) outside[k] = std::max(std::abs(local[k]) - box.halfExtents[k], btScalar(0));
    return outside.length();
}

btScalar DistanceToCoin(const DiscContacts::Cylinder& coin, const btVector3& point) {
    const btVector3 offset = point - coin.center;
    const btScalar height = offset.dot(coin.axis);
    const btScalar across = (offset - coin.axis * height).length();
    const btScalar above = std::max(std::abs(height) - coin.halfHeight, btScalar(0));
    const btScalar beside = std::max(across - coin.radius, btScalar(0));
    return std::sqrt(above * above + beside * beside);
}

// Corners and dense samples of the edges of a box: together with the coin's surface samples
// they find the true gap wherever the closest points lie.
std::vector<btVector3> EdgesOf(const DiscContacts::Box& box) {
    std::vector<btVector3> points;
    for (int axis = 0; axis < 3; ++axis) {
        for (int corner = 0; corner < 4; ++corner) {
            for (int step = 0; step <= 200; ++step) {
                btVector3 local;
                local[axis] = box.halfExtents[axis] * (step / 100.0f - 1);
                local[(axis + 1) % 3] = box.halfExtents[(axis + 1) % 3] * (corner & 1 ? 1 : -1);
                local[(axis + 2) % 3] = box.halfExtents[(axis + 2) % 3] * (corner & 2 ? 1 : -1);
                points.push_back(box.pose * local);
            }
        }
    }
    return points;
}

// Separated coins and boxes in random poses: the gap the contacts report must be the true
// gap (an axis missing from the test would report a smaller one: a coin hovering, or
// pushed by a contact that is not there).
TEST(DiscContactsTest, ReportedGapToABoxIsTheTrueGap) {
    std::mt19937 random(3);
    std::uniform_real_distribution<btScalar> unit(-1, 1);
    const DiscContacts::Box box{Pose(btVector3(0, 0, 0), btQuaternion(btVector3(0.3f, 1, 0.2f).normalized(), 0.7f)),
                                btVector3(0.5f, 0.2f, 0.8f)};
    int checked = 0;
    for (int trial = 0; trial < 3000 && checked < 200; ++trial) {
        const btVector3 origin(unit(random) * 1.4f, unit(random) * 1.0f, unit(random) * 1.6f);
        const btQuaternion rotation(btVector3(unit(random), unit(random), unit(random)).normalized(), unit(random) * 3);
        const DiscContacts::Cylinder coin = Coin(Pose(origin, rotation));
        btScalar gap = BT_LARGE_FLOAT;
        for (const btVector3& p : SurfaceOf(coin)) gap = std::min(gap, DistanceToBox(box, p));
        for (const btVector3& p : EdgesOf(box)) gap = std::min(gap, DistanceToCoin(coin, p));
        if (gap <= 0.002f || gap > 0.2f) continue;
        DiscContacts::Manifold manifold;
        DiscContacts::Hint hint;
        DiscContacts::CylinderBox(coin, box, 0.25f, hint, manifold);
        ASSERT_GT(manifold.count, 0) << "trial " << trial;
        EXPECT_NEAR(Deepest(manifold), gap, 0.002f) << "trial " << trial;
        ++checked;
    }
    EXPECT_GE(checked, 100);
}

TEST(DiscContactsTest, ReportedGapBetweenCoinsIsTheTrueGap) {
    std::mt19937 random(5);
    std::uniform_real_distribution<btScalar> unit(-1, 1);
    const DiscContacts::Cylinder fixed = Coin(Pose(btVector3(0, 0, 0)));
    const std::vector<btVector3> fixedSurface = SurfaceOf(fixed);
    int checked = 0;
    for (int trial = 0; trial < 3000 && checked < 200; ++trial) {
        const btVector3 origin(unit(random) * 0.8f, unit(random) * 0.5f, unit(random) * 0.8f);
        const btQuaternion rotation(btVector3(unit(random), unit(random), unit(random)).normalized(), unit(random) * 3);
        const DiscContacts::Cylinder coin = Coin(Pose(origin, rotation));
        btScalar gap = BT_LARGE_FLOAT;
        for (const btVector3& p : SurfaceOf(coin)) gap = std::min(gap, DistanceToCoin(fixed, p));
        for (const btVector3& p : fixedSurface) gap = std::min(gap, DistanceToCoin(coin, p));
        if (gap <= 0.002f || gap > 0.2f) continue;
        DiscContacts::Manifold manifold;
        DiscContacts::Hint hint;
        DiscContacts::CylinderCylinder(coin, fixed, 0.25f, hint, manifold);
        ASSERT_GT(manifold.count, 0) << "trial " << trial;
        EXPECT_NEAR(Deepest(manifold), gap, 0.002f) << "trial " << trial;
        ++checked;
    }
    EXPECT_GE(checked, 100);
}

// One pair followed through many steps with one hint, as a pair is from step to step: a tilted
// coin circling and turning over a resting one, near it. What the hint carries over (the
// axis, the kept points) must never make the gap come out wider than a fresh test finds it
// or than the true one: a coin would sink into the other unseen. (Narrower it may: a few
// millimetres ahead of touching, a contact costs a little push at worst.)
TEST(DiscContactsTest, GapOfAPairFollowedStepByStepIsNeverWider) {
    const DiscContacts::Cylinder fixed = Coin(Pose(btVector3(0, 0, 0)));
    const std::vector<btVector3> fixedSurface = SurfaceOf(fixed);
    DiscContacts::Hint followed;
    int checked = 0;
    for (int step = 0; step < 240; ++step) {
        const btScalar around = 0.05f * step;
        const btScalar tilt = 0.9f + 0.5f * std::sin(0.13f * step);
        const btQuaternion rotation =
            btQuaternion(btVector3(0, 1, 0), 0.21f * step) * btQuaternion(btVector3(1, 0, 0), tilt);
        const btVector3 origin(0.55f * std::cos(around), 0.28f + 0.05f * std::sin(0.31f * step),
                               0.55f * std::sin(around));
        const DiscContacts::Cylinder coin = Coin(Pose(origin, rotation));
        DiscContacts::Manifold manifold;
        DiscContacts::CylinderCylinder(coin, fixed, 0.25f, followed, manifold);
        DiscContacts::Manifold fresh;
        DiscContacts::Hint none;
        DiscContacts::CylinderCylinder(coin, fixed, 0.25f, none, fresh);
        btScalar gap = BT_LARGE_FLOAT;
        for (const btVector3& p : SurfaceOf(coin)) gap = std::min(gap, DistanceToCoin(fixed, p));
        for (const btVector3& p : fixedSurface) gap = std::min(gap, DistanceToCoin(coin, p));
        if (gap <= 0.002f || gap > 0.2f) continue;
        ASSERT_GT(manifold.count, 0) << "step " << step;
        ASSERT_GT(fresh.count, 0) << "step " << step;
        EXPECT_LT(Deepest(manifold), Deepest(fresh) + 0.002f) << "step " << step;
        EXPECT_LT(Deepest(manifold), gap + 0.002f) << "step " << step;
        ++checked;
    }
    EXPECT_GE(checked, 60);
}

// Coins lying side by side, one pushed round the other step by step with one hint: the axis
// remembered from the last step leads off the line of centres, and the pair must come back
// to the contact a fresh test finds (two points on the sides, along the line of centres,
// at the true depth), not keep touching off to one side.
TEST(DiscContactsTest, CoinPushedRoundAnotherSideBySideTouchesAlongTheLineOfCentres) {
    const DiscContacts::Cylinder fixed = Coin(Pose(btVector3(0, 0, 0)));
    DiscContacts::Hint followed;
    for (int step = 0; step < 120; ++step) {
        const btScalar around = 0.01f * step;
        const btScalar depth = 0.004f + 0.002f * std::sin(0.7f * step);
        const btVector3 toward(std::cos(around), 0, std::sin(around));
        const DiscContacts::Cylinder coin = Coin(Pose(toward * (2 * kRadius - depth)));
        DiscContacts::Manifold manifold;
        DiscContacts::CylinderCylinder(coin, fixed, kMaxDistance, followed, manifold);
        ASSERT_EQ(manifold.count, 2) << "step " << step;
        for (int k = 0; k < manifold.count; ++k) {
            EXPECT_NEAR(manifold.points[k].distance, -depth, 1e-4f) << "step " << step;
            EXPECT_GT(manifold.points[k].normalOnB.dot(toward), 0.9999f) << "step " << step;
        }
    }
}

// The farthest point along a direction lies as far out as the coin's extent along it, also
// for directions within a hair of the axis, where what is left across the axis is mostly
// rounding (a flat coin on a slope once read 2 cm deep).
TEST(DiscContactsTest, SupportReachesTheExtentAlongDirectionsNearTheAxis) {
    const DiscContacts::Cylinder coin =
        Coin(Pose(btVector3(0.2f, 0.3f, -0.1f), btQuaternion(btVector3(0.3f, 0.2f, 1).normalized(), 0.4883f)));
    for (btScalar angle : {0.0f, 1e-6f, 2e-6f, 5e-6f, 1e-5f, 1e-4f, 1e-3f, 0.1f, 1.0f}) {
        for (btScalar turn : {0.0f, 0.7f, 2.0f, 4.0f}) {
            const btVector3 across = coin.radialU * std::cos(turn) + coin.radialV * std::sin(turn);
            for (btScalar side : {-1.0f, 1.0f}) {
                const btVector3 direction = (coin.axis * std::cos(angle) + across * std::sin(angle)) * side;
                const btScalar extent = kHalfHeight * std::cos(angle) + kRadius * std::sin(angle);
                EXPECT_NEAR((coin.Support(direction) - coin.center).dot(direction), extent, 5e-5f)
                    << "angle " << angle << " turn " << turn << " side " << side;
            }
        }
    }
}

// A coin leaning on a box's edge, the edge cutting across its face (a coin tipped against the
// plate's front top edge): the contact lies where the edge meets the coin, not at an end of
// the edge across the table, and is at least as deep as the coin's deepest point in the box.
TEST(DiscContactsTest, CoinLeaningOnABoxEdgeTouchesWhereTheEdgeCrossesIt) {
    const DiscContacts::Box plate{Pose(btVector3(0, 0, 4.148f)), btVector3(3.49f, 0.5f, 2.5f)};
    const btVector3 up(0, 1, 0);
    const btVector3 origin(-2.714f, 0.332f, 1.552f);
    for (const btVector3& leaning : {btVector3(-0.25f, 0.44f, -0.86f), btVector3(0.1f, 0.5f, -0.86f)}) {
        const btVector3 axis = leaning.normalized();
        const btQuaternion rotation(up.cross(axis).normalized(), std::acos(up.dot(axis)));
        const DiscContacts::Cylinder coin = Coin(Pose(origin, rotation));
        btScalar inside = 0;
        for (const btVector3& p : SurfaceOf(coin)) {
            const btVector3 local = plate.pose.invXform(p);
            btScalar depth = BT_LARGE_FLOAT;
            for (int k = 0; k < 3; ++k) depth = std::min(depth, plate.halfExtents[k] - std::abs(local[k]));
            inside = std::max(inside, depth);
        }
        ASSERT_GT(inside, 0.01f);
        DiscContacts::Manifold manifold;
        DiscContacts::Hint hint;
        DiscContacts::CylinderBox(coin, plate, 0.05f, hint, manifold);
        ASSERT_GT(manifold.count, 0);
        EXPECT_LE(Deepest(manifold), -inside + 1e-3f);
        for (int k = 0; k < manifold.count; ++k) {
            EXPECT_LT((manifold.points[k].pointOnB - origin).length(), kRadius + kHalfHeight);
            EXPECT_LT(manifold.points[k].normalOnB.z(), 0.0f);
        }
    }
}

}  // namespace
}  // namespace engine
