#pragma once

namespace engine {
class Scene;
}

namespace game {

// The game scene "MainGame": built from data/scenes/MainGame.json, then checked for what a
// data file cannot promise by itself — a camera to tap through and a table surface a tap can
// hit. What is missing is said in the log; the scene still loads.
class MainGameScene {
public:
    static constexpr const char* kResource = "scenes/MainGame";

    static void Build(engine::Scene& scene);
    // What the start-up does once the game scene is active, for whoever builds the scene on
    // its own (tools, tests, benchmarks): raises "OnCreatePools" (the pools, then the table
    // fill themselves) and then "LoadingEnded".
    static void StartPlay();
};

}  // namespace game
