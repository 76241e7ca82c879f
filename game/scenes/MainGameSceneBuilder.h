#pragma once

namespace engine {
class Scene;
}

namespace game {

// Builds the game scene "MainGame": the table from data/prefabs (surface, walls, pusher,
// the win, loss and effect triggers), the camera and the drop pointer, the pool's
// templates, and the components that run the table, wired to each other and to the data
// assets by name. Tuning comes from data/tuning/table.json.
class MainGameSceneBuilder {
public:
    static void Build(engine::Scene& scene);
};

}  // namespace game
