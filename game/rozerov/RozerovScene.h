#pragma once

namespace engine {
class Scene;
}

namespace game::Rozerov {

// The minigame scene "Rozerov", loaded over the table: built from data/scenes/Rozerov.json,
// then checked for what a data file cannot promise by itself (the controller with its play
// button, end popup and launcher, a ball the launcher can let go, an orthographic board
// camera that draws the board's layer and that the table's camera leaves out). What is
// missing is said in the log; the scene still loads.
class RozerovScene {
public:
    static constexpr const char* kResource = "scenes/Rozerov";

    static void Build(engine::Scene& scene);
};

}  // namespace game::Rozerov
