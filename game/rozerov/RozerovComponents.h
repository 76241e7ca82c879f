#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {
class DumpSections;
}

namespace game::Rozerov {

// The board's components as data: the controller, the launcher, the layout, pegs, prize
// pockets, chest targets, the end trigger, the camera rig, the end popup and its cards.
void RegisterRozerovComponents(engine::ComponentRegistry& registry);
void RegisterRozerovDump(DumpSections& sections);

}  // namespace game::Rozerov
