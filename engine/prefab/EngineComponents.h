#pragma once

namespace engine {

class ComponentRegistry;
struct ParticleMaterial;
struct PhysicsMaterial2D;
template <class R>
class RecordFields;

// Registers the engine's own component types (3D and 2D bodies and colliders, camera,
// mesh, sprite, particles, sound sources, widgets) with their data names and fields.
void RegisterEngineComponents(ComponentRegistry& registry);

// The engine records that game components hold as fields.
void Describe(RecordFields<ParticleMaterial>& fields);
void Describe(RecordFields<PhysicsMaterial2D>& fields);

}  // namespace engine
