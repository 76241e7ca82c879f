#pragma once

namespace engine {

class ComponentRegistry;

// Registers the engine's own component types (bodies, colliders, camera, mesh, widgets)
// with their data names and fields.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
