#pragma once

namespace engine {
class SceneSystem;
}

namespace game {

// The game's build list: 0 Loading, 1 MainGame, 2 Rozerov, each with its builder.
class SceneCatalog {
public:
    static constexpr int kLoading = 0;
    static constexpr int kMainGame = 1;
    static constexpr int kRozerov = 2;

    static void Register(engine::SceneSystem& scenes);
};

}  // namespace game
