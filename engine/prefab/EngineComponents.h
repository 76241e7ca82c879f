#pragma once

namespace engine {

class ComponentRegistry;
struct ParticleMaterial;
template <class R>
class RecordFields;

// Registers the engine's own component types (bodies, colliders, camera, mesh, particles,
// sound sources, widgets) with their data names and fields.
void RegisterEngineComponents(ComponentRegistry& registry);

// The engine records that game components hold as fields.
void Describe(RecordFields<ParticleMaterial>& fields);

}  // namespace engine
