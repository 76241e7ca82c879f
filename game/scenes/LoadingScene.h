#pragma once

namespace engine {
class Scene;
}

namespace game {

// The loading scene "Loading": built from data/scenes/Loading.json, then checked for the
// start-up's controller, without which the game never leaves it (said in the log).
class LoadingScene {
public:
    static constexpr const char* kResource = "scenes/Loading";

    static void Build(engine::Scene& scene);
};

}  // namespace game
