#pragma once

namespace engine {
class Scene;
}

namespace bench {

// A baseline for the benchmark only, not game code: builds in C++ the objects that
// data/scenes/MainGame.json and its prefabs describe (the same tree, components, field
// values, references and pool templates), so the loader's cost can be read against
// building the scene by hand. It must follow the data: the benchmark compares the two
// scenes before it times them and refuses to run when they differ.
class CodeBuiltMainGame {
public:
    static void Build(engine::Scene& scene);
};

}  // namespace bench
