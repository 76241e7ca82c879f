#include "Validation.h"

#include "engine/physics/BulletWorld.h"

#include <btBulletDynamicsCommon.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace bench {
namespace {

constexpr btScalar kStep = 0.02f;
constexpr btScalar kGravity = 9.81f;
constexpr btScalar kRadius = 0.35f;
constexpr btScalar kHalfHeight = 0.04f;
constexpr btScalar kPi = 3.14159265f;

btScalar Radians(btScalar degrees) { return degrees * kPi / 180.0f; }

// One experiment's world: ours (the engine's world with the game's settings) or stock
// Bullet set up as bench/physics' world (c). A table (a large box, tilted if asked) and coins.
class Lab {
public:
    Lab(bool ours, btScalar tiltDegrees, btScalar tableFriction, btScalar tableRestitution) : ours_(ours) {
        if (ours_) {
            engine_ = std::make_unique<engine::BulletWorld>();
        } else {
            configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
            configuration_->setConvexConvexMultipointIterations(3, 3);
            configuration_->setPlaneConvexMultipointIterations(3, 3);
            dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
            broadphase_ = std::make_unique<btDbvtBroadphase>();
            solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
            stock_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                               configuration_.get());
            stock_->setGravity(btVector3(0, -kGravity, 0));
        }
        coinShape_.setMargin(ours_ ? 0.005f : 0.01f);
        // The top face passes through the origin, tilted about z: down the slope is -x.
        const btQuaternion tilt(btVector3(0, 0, 1), Radians(tiltDegrees));
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &tableShape_);
        info.m_startWorldTransform = btTransform(tilt, btTransform(tilt) * btVector3(0, -0.5f, 0));
        info.m_friction = tableFriction;
        info.m_restitution = tableRestitution;
        table_ = std::make_unique<btRigidBody>(info);
        World().addRigidBody(table_.get());
        tilt_ = tilt;
    }

    Lab(const Lab&) = delete;
    Lab& operator=(const Lab&) = delete;

    ~Lab() {
        for (auto& coin : coins_) World().removeRigidBody(coin.get());
        if (box_) World().removeRigidBody(box_.get());
        World().removeRigidBody(table_.get());
    }

    btDiscreteDynamicsWorld& World() { return ours_ ? engine_->world() : *stock_; }

    // A coin with its centre at `position` in the table's frame (y up from its top face).
    btRigidBody& Coin(const btVector3& position, const btQuaternion& rotation, btScalar friction,
                      btScalar restitution = 0) {
        btVector3 inertia;
        coinShape_.calculateLocalInertia(1, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &coinShape_, inertia);
        info.m_startWorldTransform = btTransform(tilt_ * rotation, btTransform(tilt_) * position);
        info.m_friction = friction;
        info.m_restitution = restitution;
        auto& coin = *coins_.emplace_back(std::make_unique<btRigidBody>(info));
        if (ours_) engine_->SetupBody(coin);
        World().addRigidBody(&coin);
        return coin;
    }

    // A kinematic box with its centre at `position` in the table's frame, moved by MoveBox.
    void Box(const btVector3& halfExtents, const btVector3& position, btScalar friction) {
        boxShape_ = std::make_unique<btBoxShape>(halfExtents);
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, boxShape_.get());
        info.m_startWorldTransform = btTransform(tilt_, btTransform(tilt_) * position);
        info.m_friction = friction;
        box_ = std::make_unique<btRigidBody>(info);
        box_->setCollisionFlags(box_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        World().addRigidBody(box_.get());
    }

    // Puts the box at `position` (the table's frame) for the coming step; a box not moved in
    // a step stands still in it.
    void MoveBox(const btVector3& position) {
        const btTransform pose(tilt_, btTransform(tilt_) * position);
        if (ours_) {
            engine_->MoveKinematic(*box_, pose);
            return;
        }
        box_->setWorldTransform(pose);
        box_->activate(true);
    }

    void Steps(int count) {
        for (int k = 0; k < count; ++k) {
            if (ours_) {
                engine_->Step(kStep);
            } else {
                stock_->stepSimulation(kStep, 0);
            }
        }
    }

    // A point in the table's frame.
    btVector3 Local(const btVector3& world) const { return btTransform(tilt_).inverse() * world; }

private:
    bool ours_;
    std::unique_ptr<engine::BulletWorld> engine_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> stock_;
    btBoxShape tableShape_{btVector3(20, 0.5f, 20)};
    btCylinderShape coinShape_{btVector3(kRadius, kHalfHeight, kRadius)};
    std::unique_ptr<btBoxShape> boxShape_;
    std::unique_ptr<btRigidBody> box_;
    std::unique_ptr<btRigidBody> table_;
    std::vector<std::unique_ptr<btRigidBody>> coins_;
    btQuaternion tilt_ = btQuaternion::getIdentity();
};

const btQuaternion kFlat = btQuaternion::getIdentity();

// Each experiment runs in a lab and returns its one measure.
using Experiment = std::function<double(bool ours)>;

Validation::Result Measure(const std::string& experiment, const std::string& measure, double expected,
                           double tolerance, bool relative, const Experiment& run) {
    return {experiment, measure, expected, run(true), run(false), tolerance, relative};
}

// How far a coin sliding flat at `speed` goes with friction `mu`: each step the solver takes
// mu g dt off the speed, then moves the coin by the new speed.
double SlideDistance(double speed, double mu) {
    double distance = 0.0;
    for (double v = speed; v > 0.0;) {
        v = std::max(0.0, v - mu * kGravity * kStep);
        distance += v * kStep;
    }
    return distance;
}

// A coin sliding flat at 2 units/s with friction 0.5 × 0.5: how far it goes.
Validation::Result Sliding() {
    return Measure("slide on the flat, 2 u/s, mu 0.25", "distance", SlideDistance(2.0, 0.25), 0.02, true, [](bool ours) {
        Lab lab(ours, 0, 0.5f, 0);
        btRigidBody& coin = lab.Coin(btVector3(0, kHalfHeight, 0), kFlat, 0.5f);
        coin.setLinearVelocity(btVector3(2, 0, 0));
        lab.Steps(150);
        return static_cast<double>(coin.getWorldTransform().getOrigin().x());
    });
}

// Down a 20° incline with friction 0.5 × 0.5, from rest: the speed after 1 s.
Validation::Result Incline() {
    constexpr btScalar kAngle = 20.0f;
    const double acceleration = kGravity * (std::sin(Radians(kAngle)) - 0.25 * std::cos(Radians(kAngle)));
    return Measure("slide down 20 deg, mu 0.25", "speed after 1 s", acceleration * 1.0, 0.02, true, [&](bool ours) {
        Lab lab(ours, kAngle, 0.5f, 0);
        btRigidBody& coin = lab.Coin(btVector3(0, kHalfHeight, 0), kFlat, 0.5f);
        lab.Steps(50);
        return static_cast<double>(coin.getLinearVelocity().length());
    });
}

// A coin at 2 units/s hits a resting one head on, without friction: the momentum after.
Validation::Result Momentum() {
    return Measure("head-on hit, no friction", "momentum after", 2.0, 0.01, true, [](bool ours) {
        Lab lab(ours, 0, 0, 0);
        btRigidBody& moving = lab.Coin(btVector3(-1, kHalfHeight, 0), kFlat, 0);
        btRigidBody& resting = lab.Coin(btVector3(0, kHalfHeight, 0), kFlat, 0);
        moving.setLinearVelocity(btVector3(2, 0, 0));
        lab.Steps(40);
        return static_cast<double>(moving.getLinearVelocity().x() + resting.getLinearVelocity().x());
    });
}

// Twenty coins stacked at rest: how far the top one has moved after 10 s (units).
Validation::Result Stack() {
    constexpr int kCoins = 20;
    return Measure("20-coin stack at rest, 10 s", "top coin's drift", 0.0, 0.02, false, [](bool ours) {
        Lab lab(ours, 0, 0.5f, 0);
        btRigidBody* top = nullptr;
        for (int k = 0; k < kCoins; ++k) top = &lab.Coin(btVector3(0, kHalfHeight * (1 + 2 * k), 0), kFlat, 0.5f);
        const btVector3 start = top->getWorldTransform().getOrigin();
        lab.Steps(500);
        return static_cast<double>((top->getWorldTransform().getOrigin() - start).length());
    });
}

// A coin on its rim, leaning 12° past the angle at which its centre is over the rim: it
// must fall flat. The measure is how upright its axis ends (1 = flat on the table).
Validation::Result Tipping() {
    const btScalar tipping = std::atan(kHalfHeight / kRadius);
    // The axis from the vertical: a coin on edge has it at 90°.
    const btScalar axisAngle = kPi / 2 - tipping - Radians(12);
    return Measure("coin 12 deg past tipping", "axis up at 3 s", 1.0, 0.01, true, [&](bool ours) {
        Lab lab(ours, 0, 0.5f, 0);
        const btScalar height = kRadius * std::sin(axisAngle) + kHalfHeight * std::cos(axisAngle) + 0.001f;
        btRigidBody& coin = lab.Coin(btVector3(0, height, 0), btQuaternion(btVector3(0, 0, 1), axisAngle), 0.5f);
        lab.Steps(150);
        return static_cast<double>(std::fabs(coin.getWorldTransform().getBasis().getColumn(1).y()));
    });
}

// From rest on a 28° slope with friction 0.5 (0.707 × 0.707): tan 28° = 0.53 is past it, so
// the coin slides; the measure is how far it went down the slope in 6 s.
Validation::Result Slope() {
    constexpr btScalar kAngle = 28.0f;
    const double acceleration = kGravity * (std::sin(Radians(kAngle)) - 0.5 * std::cos(Radians(kAngle)));
    // Stepwise: the speed grows by a dt each step and moves the coin by the new speed.
    const double expected = acceleration * kStep * kStep * 300.0 * 301.0 / 2.0;
    return Measure("from rest on 28 deg, mu 0.5", "distance in 6 s", expected, 0.05, true, [&](bool ours) {
        Lab lab(ours, kAngle, 0.70710678f, 0);
        btRigidBody& coin = lab.Coin(btVector3(0, kHalfHeight, 0), kFlat, 0.70710678f);
        const btVector3 start = lab.Local(coin.getWorldTransform().getOrigin());
        lab.Steps(300);
        return static_cast<double>(start.x() - lab.Local(coin.getWorldTransform().getOrigin()).x());
    });
}

// A coin dropped flat from 0.5 with restitution 0.6 (× 1 for the table): the height its
// face reaches after the first bounce, e² h.
Validation::Result Bounce() {
    constexpr btScalar kDrop = 0.5f;
    constexpr btScalar kRestitution = 0.6f;
    return Measure("drop from 0.5, restitution 0.6", "bounce height", kRestitution * kRestitution * kDrop, 0.10, true,
                   [&](bool ours) {
                       Lab lab(ours, 0, 0.5f, 1.0f);
                       btRigidBody& coin = lab.Coin(btVector3(0, kDrop + kHalfHeight, 0), kFlat, 0.5f, kRestitution);
                       bool bounced = false;
                       btScalar highest = 0;
                       for (int k = 0; k < 100; ++k) {
                           lab.Steps(1);
                           const btScalar vy = coin.getLinearVelocity().y();
                           if (vy > 0) bounced = true;
                           if (bounced) highest = std::max(highest, coin.getWorldTransform().getOrigin().y() - kHalfHeight);
                           if (bounced && vy < 0) break;
                       }
                       return static_cast<double>(highest);
                   });
}

// Twenty coins stacked on the flat (friction 0.5 × 0.5) and pushed at their foot by a box
// like the pusher's plate (its top at 0.5, six coins up) at the plate's speed, 1.2 u/s for
// 1.5 s, then watched for 3 s. What the box reaches goes with it as a block; what is above
// is dragged by friction alone, gains speed no faster than mu g, lags and topples back onto
// the box; once the box stops, the block it pushed slides on as friction allows and stops
// as one (each of its coins takes mu g off its speed, slipping or not).
std::vector<Validation::Result> PushedStack() {
    constexpr int kCoins = 20;
    constexpr btScalar kMu = 0.25f;
    constexpr btScalar kSpeed = 1.2f;
    constexpr int kPushSteps = 75;
    constexpr int kWatchSteps = 150;
    constexpr btScalar kGap = 0.005f;
    const btVector3 boxHalf(2.5f, 0.5f, 3.49f);
    // The coins wholly below the box's top (its centre is on the table's face) at the start.
    const int pushed = static_cast<int>(boxHalf.y() / (2.0f * kHalfHeight));
    struct Seen {
        double footPushed = 0.0;
        double topPushed = 0.0;
        double topHeight = 0.0;
        double footSlide = 0.0;
        double blockSpread = 0.0;
        double fastest = 0.0;
    };
    const auto run = [&](bool ours) {
        Lab lab(ours, 0, 0.5f, 0);
        std::vector<btRigidBody*> coins;
        for (int k = 0; k < kCoins; ++k) coins.push_back(&lab.Coin(btVector3(0, kHalfHeight * (1 + 2 * k), 0), kFlat, 0.5f));
        const btScalar startX = -kRadius - kGap - boxHalf.x();
        lab.Box(boxHalf, btVector3(startX, 0, 0), 0.5f);
        for (int k = 1; k <= kPushSteps; ++k) {
            lab.MoveBox(btVector3(startX + kSpeed * kStep * static_cast<btScalar>(k), 0, 0));
            lab.Steps(1);
        }
        const auto x = [](const btRigidBody* coin) { return static_cast<double>(coin->getWorldTransform().getOrigin().x()); };
        Seen seen;
        seen.footPushed = x(coins.front());
        seen.topPushed = x(coins.back());
        lab.Steps(kWatchSteps);
        seen.footSlide = x(coins.front()) - seen.footPushed;
        seen.topHeight = coins.back()->getWorldTransform().getOrigin().y();
        const auto [least, most] = std::minmax_element(coins.begin(), coins.begin() + pushed,
                                                       [&x](const btRigidBody* a, const btRigidBody* b) { return x(a) < x(b); });
        seen.blockSpread = x(*most) - x(*least);
        for (const btRigidBody* coin : coins) {
            seen.fastest = std::max(seen.fastest, static_cast<double>(coin->getLinearVelocity().length()));
        }
        return seen;
    };
    const Seen ours = run(true);
    const Seen stock = run(false);
    // Dragged from rest by friction alone, at most mu g of speed a step, up to the box's.
    double dragged = 0.0;
    for (int k = 1; k <= kPushSteps; ++k) dragged += std::min<double>(kSpeed, k * kMu * kGravity * kStep) * kStep;
    const std::string name = "20-stack pushed 1.2 u/s for 1.5 s";
    const auto row = [&](const std::string& measure, double expected, double tolerance, bool relative, bool atMost,
                         double Seen::*value) {
        return Validation::Result{name, measure, expected, ours.*value, stock.*value, tolerance, relative, atMost};
    };
    return {
        row("foot's travel", kSpeed * kStep * kPushSteps - kGap, 0.02, true, false, &Seen::footPushed),
        row("top's travel", dragged, 0.0, true, true, &Seen::topPushed),
        // Toppled: below half the stack's height.
        row("top's height at end", kHalfHeight * kCoins, 0.0, true, true, &Seen::topHeight),
        row("foot's slide after", SlideDistance(kSpeed, kMu), 0.10, true, false, &Seen::footSlide),
        row("pushed coins' spread", 0.0, 0.1, false, false, &Seen::blockSpread),
        row("fastest at end", 0.0, 0.05, false, false, &Seen::fastest),
    };
}

bool Within(const Validation::Result& r, double value) {
    if (r.atMost) return value <= r.expected;
    const double error = std::abs(value - r.expected);
    return r.relative ? error <= r.tolerance * std::abs(r.expected) : error <= r.tolerance;
}

}  // namespace

std::vector<Validation::Result> Validation::Run() {
    std::vector<Result> results{Sliding(), Incline(), Momentum(), Stack(), Tipping(), Slope(), Bounce()};
    for (Result& result : PushedStack()) results.push_back(std::move(result));
    return results;
}

void Validation::Print(const std::vector<Result>& results) {
    fmt::print("\nPhysics validation: flat coins against the equations stepped as the solver steps them\n");
    fmt::print("{:<36} {:<20} {:>9} {:>9} {:>5} {:>9} {:>5} {:>10}\n", "experiment", "measure", "expected", "ours", "",
               "stock", "", "allowed");
    for (const Result& r : results) {
        const std::string allowed = r.atMost     ? std::string("at most")
                                    : r.relative ? fmt::format("{:.0f}%", 100.0 * r.tolerance)
                                                 : fmt::format("{:g}", r.tolerance);
        fmt::print("{:<36} {:<20} {:>9.4f} {:>9.4f} {:>5} {:>9.4f} {:>5} {:>10}\n", r.experiment, r.measure, r.expected,
                   r.ours, Within(r, r.ours) ? "ok" : "MISS", r.stock, Within(r, r.stock) ? "ok" : "MISS", allowed);
    }
}

}  // namespace bench
