#pragma once

#include "game/scenes/GameConfig.h"

namespace engine {
class Runtime;
}

namespace game {

// What every run of the game installs in its runtime, the executable's and the scene-level
// tests' alike: the engine services in frame order, the settings store, the data assets,
// the component types that data may name, the state dump's sections, the scenes of the
// build, and the services that survive scene loads.
class GameRuntime {
public:
    static void Install(engine::Runtime& runtime, const GameConfig& config);

private:
    static void InstallModules(engine::Runtime& runtime, const GameConfig& config);
    static void RegisterComponents(engine::Runtime& runtime);
    static void RegisterDumpSections(engine::Runtime& runtime);
    static void StartServices();
};

}  // namespace game
