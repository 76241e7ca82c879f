// What a fixed step of the 2D world costs on a board (a ball falling through 100 pegs
// between two walls, each peg told of every hit) against a step of an empty 2D world, and
// against the same board stepped by Box2D alone. Prints each as a ratio of the same run.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"

#include "bench/common/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <fmt/format.h>

#include <memory>
#include <random>

namespace {

// Three benchmarks time the same 0.02 s step and main divides their times by name. EngineBoard
// builds either an empty world or the full board, and its Step drops the ball again when needed,
// then steps the 2D world directly instead of running a whole runtime frame. The bare version
// rebuilds that board from the same constants, PegAt and random seed, so a change to the layout,
// the ball or the drop on one side has to be made on the other, or the ratio compares different
// boards.
constexpr float kStep = 0.02f;
constexpr int kRows = 20;
constexpr int kPegsPerRow = 5;
constexpr float kPegRadius = 0.08f;
constexpr float kBallRadius = 0.15f;
constexpr float kTop = 15.0f;

// Odd rows shift by half the 0.8 spacing, so a gap in one row sits above a peg in the next. Row 0
// spans x from -1.8 to 1.4 at y 14, row 1 from -1.4 to 1.8 at 13.3, and row 19 ends at y 0.7,
// still above the y of 0 that triggers a new drop.
glm::vec2 PegAt(int row, int k) {
    const float shift = row % 2 == 0 ? 0.0f : 0.4f;
    return {-1.8f + 0.8f * static_cast<float>(k) + shift, kTop - 1.0f - 0.7f * static_cast<float>(row)};
}

// What the game's peg does on a hit, at the least: it hears of it.
class Peg final : public engine::ComponentOf<Peg> {
public:
    void OnCollisionEnter2D(const engine::Collision2D&) override { ++hits; }
    int hits = 0;
};

// The board in the engine's world; the ball goes back to the top once it has fallen out.
struct EngineBoard {
    engine::Runtime runtime;
    // Not owned: the runtime holds the module, and this pointer is good only as long as it does.
    engine::PhysicsWorld2D* world = nullptr;
    // Stays null in the empty world, which is how Step knows there is nothing to drop.
    engine::Rigidbody2D* ball = nullptr;
    std::mt19937 random{11};

    explicit EngineBoard(bool withBoard) {
        world = &runtime.AddModule(std::make_unique<engine::PhysicsWorld2D>());
        runtime.scenes().Register(0, "Board", [](engine::Scene&) {});
        runtime.scenes().Load(0, engine::LoadSceneMode::Single, false);
        runtime.Frame(kStep);
        if (!withBoard) return;
        for (int row = 0; row < kRows; ++row) {
            for (int k = 0; k < kPegsPerRow; ++k) {
                engine::GameObject& peg = engine::GameObject::Create("Peg");
                peg.transform().SetPosition({PegAt(row, k), 0.0f});
                peg.AddComponent<engine::CircleCollider2D>().SetRadius(kPegRadius);
                peg.AddComponent<Peg>();
            }
        }
        for (float side : {-2.3f, 2.3f}) {
            engine::GameObject& wall = engine::GameObject::Create("Wall");
            wall.transform().SetPosition({side, kTop * 0.5f, 0.0f});
            // Full sizes: 17 tall around y 7.5, so a wall runs from -1 to 16 and encloses the ball
            // from its drop to its reset.
            wall.AddComponent<engine::BoxCollider2D>().SetSize({0.2f, kTop + 2.0f});
        }
        engine::GameObject& object = engine::GameObject::Create("Ball");
        object.AddComponent<engine::CircleCollider2D>().SetRadius(kBallRadius);
        ball = &object.AddComponent<engine::Rigidbody2D>();
        ball->SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
        Drop();
    }

    // Needs the ball to exist. The range of 1.5 to either side keeps the ball, 0.15 in radius,
    // clear of the inner wall faces at 2.2.
    void Drop() {
        std::uniform_real_distribution<float> across(-1.5f, 1.5f);
        ball->transform().SetPosition({across(random), kTop, 0.0f});
        ball->SetVelocity({0.0f, 0.0f});
    }

    void Step() {
        if (ball && ball->position().y < 0.0f) Drop();
        world->FixedStep(kStep);
    }
};

void EmptyWorldStep(benchmark::State& state) {
    EngineBoard board(false);
    for (auto _ : state) board.Step();
}
BENCHMARK(EmptyWorldStep);

void BoardStep(benchmark::State& state) {
    // Built outside the loop, so only steps and the occasional drop are timed.
    EngineBoard board(true);
    for (auto _ : state) board.Step();
}
BENCHMARK(BoardStep);

// The same board with no engine around it: Box2D's own step and nothing else.
void BareBox2dBoardStep(benchmark::State& state) {
    b2World world({0.0f, -9.81f});
    const auto addStatic = [&world](glm::vec2 at, const b2Shape& shape) {
        b2BodyDef def;
        def.position.Set(at.x, at.y);
        // CreateFixture clones the shape, so one local shape can serve all the pegs. A default
        // body definition is static.
        world.CreateBody(&def)->CreateFixture(&shape, 0.0f);
    };
    b2CircleShape peg;
    peg.m_radius = kPegRadius;
    for (int row = 0; row < kRows; ++row) {
        for (int k = 0; k < kPegsPerRow; ++k) addStatic(PegAt(row, k), peg);
    }
    b2PolygonShape wall;
    // SetAsBox takes half extents: 0.1 by 8.5 is the engine board's 0.2 by 17.
    wall.SetAsBox(0.1f, 0.5f * (kTop + 2.0f));
    for (float side : {-2.3f, 2.3f}) addStatic({side, kTop * 0.5f}, wall);
    b2BodyDef def;
    def.type = b2_dynamicBody;
    // Matches the continuous collision mode of the engine board's ball.
    def.bullet = true;
    b2Body* ball = world.CreateBody(&def);
    b2CircleShape round;
    round.m_radius = kBallRadius;
    ball->CreateFixture(&round, 1.0f);
    std::mt19937 random{11};
    std::uniform_real_distribution<float> across(-1.5f, 1.5f);
    const auto drop = [&] {
        ball->SetTransform({across(random), kTop}, 0.0f);
        ball->SetLinearVelocity({0.0f, 0.0f});
        // In Box2D neither SetTransform nor a zero velocity wakes a sleeping body.
        ball->SetAwake(true);
    };
    drop();
    for (auto _ : state) {
        if (ball->GetPosition().y < 0.0f) drop();
        world.Step(kStep, 8, 3);
    }
}
BENCHMARK(BareBox2dBoardStep);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto& times = reporter.times;
    // The keys are the function names given to BENCHMARK; after a rename the lookup misses and the
    // ratio is silently not printed.
    const auto empty = times.find("EmptyWorldStep");
    const auto board = times.find("BoardStep");
    const auto bare = times.find("BareBox2dBoardStep");
    // A benchmark filter can leave any of the three out. BoardStep is the numerator of both
    // ratios, so nothing can be printed without it.
    if (board == times.end()) return 0;
    if (empty != times.end() && empty->second > 0.0) {
        fmt::print("ratio BoardStep/EmptyWorldStep ({} pegs, one ball): {:.2f}\n", kRows * kPegsPerRow,
                   board->second / empty->second);
    }
    if (bare != times.end() && bare->second > 0.0) {
        fmt::print("ratio BoardStep/BareBox2dBoardStep (what the engine adds to Box2D): {:.2f}\n",
                   board->second / bare->second);
    }
    return 0;
}
