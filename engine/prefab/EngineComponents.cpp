/*
 * Fills a registry with the built-in component types, tying the keys a data file may use to
 * members or to getter and setter pairs. One entry point calls a helper per area, and each helper
 * chains builder calls. The readers stored that way run later, when a component is configured.
 * They then run in the order the JSON object yields its keys, not the order listed here, so no
 * setter can count on another having run first.
 */
#include "engine/prefab/EngineComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/prefab/UiComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

// The overload is picked by the record type, which gives a plain struct its own keys without
// registering it as a component.
void Describe(RecordFields<ParticleMaterial>& fields) {
    fields.Field("texture", &ParticleMaterial::texture)
        .Field("tint", &ParticleMaterial::tint)
        .Field("additive", &ParticleMaterial::additive);
}

// Friction has a floor but no ceiling, so 1.5 is kept, while a bounciness of 1.5 is brought down
// to 1.
void Describe(RecordFields<PhysicsMaterial2D>& fields) {
    fields.Field("friction", &PhysicsMaterial2D::friction, AtLeast(0.0f))
        .Field("bounciness", &PhysicsMaterial2D::bounciness, Limits<float>{0.0f, 1.0f});
}

namespace {
// A body lighter than this would make the solver's mass ratios explode.
constexpr float kLeastMass = 0.001f;

// "continuousCollision": true sweeps a fast body through the step.
template <class Body, class Mode>
bool ReadContinuous(const JsonNode& node, Body& body, LoadContext&) {
    // Only a JSON true or false is taken. A 1 or "true" returns false, which Configure reports as
    // a wrong type, and the body keeps its mode.
    if (!node.is_boolean()) return false;
    // False is written as well, so data can switch off a continuous mode the body already has.
    body.SetCollisionDetectionMode(node.get<bool>() ? Mode::Continuous : Mode::Discrete);
    return true;
}

void RegisterBodies(ComponentRegistry& registry) {
    // A mass of 0 in the data reaches SetMass as 0.001. The collision key needs Custom because the
    // file holds a boolean while the body takes an enum, so a plain Property would not fit.
    registry.Add<Rigidbody>("Rigidbody")
        .Property("mass", &Rigidbody::mass, &Rigidbody::SetMass, AtLeast(kLeastMass))
        .Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic)
        .Property("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity)
        .Property("linearDamping", &Rigidbody::drag, &Rigidbody::SetDrag, AtLeast(0.0f))
        .Property("angularDamping", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag, AtLeast(0.0f))
        .Custom("continuousCollision", ReadContinuous<Rigidbody, CollisionDetectionMode>);
    // Body types and constraints by number: dynamic 0, kinematic 1, static 2; none 0,
    // rotation 4, all 7 (frozen).
    registry.Add<Rigidbody2D>("Rigidbody2D")
        .Property("bodyType", &Rigidbody2D::bodyType, &Rigidbody2D::SetBodyType)
        .Property("mass", &Rigidbody2D::mass, &Rigidbody2D::SetMass, AtLeast(kLeastMass))
        .Property("gravityScale", &Rigidbody2D::gravityScale, &Rigidbody2D::SetGravityScale)
        .Property("linearDamping", &Rigidbody2D::linearDamping, &Rigidbody2D::SetLinearDamping, AtLeast(0.0f))
        .Property("angularDamping", &Rigidbody2D::angularDamping, &Rigidbody2D::SetAngularDamping, AtLeast(0.0f))
        .Property("constraints", &Rigidbody2D::constraints, &Rigidbody2D::SetConstraints)
        .Custom("continuousCollision", ReadContinuous<Rigidbody2D, CollisionDetectionMode2D>);
}

template <class T>
ComponentTypeBuilder<T> AddCollider(ComponentRegistry& registry, std::string name) {
    // The chain ends in a reference to a temporary builder. Returning by value copies it before
    // the temporary dies, and the copy still refers to the type owned by the registry, so callers
    // can go on adding shape fields.
    return registry.Add<T>(std::move(name))
        .Property("center", &T::center, &T::SetCenter)
        .Property("isTrigger", &T::isTrigger, &T::SetIsTrigger)
        .Property("friction", &T::friction, &T::SetFriction, AtLeast(0.0f))
        .Property("bounciness", &T::bounciness, &T::SetBounciness, Limits<float>{0.0f, 1.0f});
}

template <class T>
ComponentTypeBuilder<T> AddCollider2D(ComponentRegistry& registry, std::string name) {
    // Unlike the 3D colliders, there are no friction or bounciness keys at this level: surface
    // values come in through sharedMaterial as one value.
    return registry.Add<T>(std::move(name))
        .Property("offset", &T::offset, &T::SetOffset)
        .Property("isTrigger", &T::isTrigger, &T::SetIsTrigger)
        .Property("sharedMaterial", &T::sharedMaterial, &T::SetSharedMaterial);
}

void RegisterColliders2D(ComponentRegistry& registry) {
    // The limit includes zero: a radius of -2 becomes 0, and 0 itself passes.
    const Limits<float> extent = AtLeast(0.0f);
    AddCollider2D<CircleCollider2D>(registry, "CircleCollider2D")
        .Property("radius", &CircleCollider2D::radius, &CircleCollider2D::SetRadius, extent);
    AddCollider2D<BoxCollider2D>(registry, "BoxCollider2D")
        .Property("size", &BoxCollider2D::size, &BoxCollider2D::SetSize, extent);
    // Points are positions, not extents, so they carry no lower limit and may be negative.
    AddCollider2D<PolygonCollider2D>(registry, "PolygonCollider2D")
        .Property("points", &PolygonCollider2D::points, &PolygonCollider2D::SetPoints);
}

void RegisterColliders(ComponentRegistry& registry) {
    // One limit serves the single numbers and the box's size alike.
    const Limits<float> extent = AtLeast(0.0f);
    AddCollider<BoxCollider>(registry, "BoxCollider").Property("size", &BoxCollider::size, &BoxCollider::SetSize, extent);
    AddCollider<SphereCollider>(registry, "SphereCollider")
        .Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius, extent);
    AddCollider<CylinderCollider>(registry, "CylinderCollider")
        .Property("radius", &CylinderCollider::radius, &CylinderCollider::SetRadius, extent)
        .Property("height", &CylinderCollider::height, &CylinderCollider::SetHeight, extent);
    AddCollider<CapsuleCollider>(registry, "CapsuleCollider")
        .Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius, extent)
        .Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight, extent);
}

void RegisterView(ComponentRegistry& registry) {
    // The field of view stops short of both ends because a perspective projection divides by the
    // tangent of half the angle: that is zero at 0 degrees and unbounded at 180.
    registry.Add<Camera>("Camera")
        .Property("fieldOfView", &Camera::fieldOfView, &Camera::SetFieldOfView, Limits<float>{1.0f, 179.0f})
        .Property("orthographic", &Camera::orthographic, &Camera::SetOrthographic)
        .Property("orthographicSize", &Camera::orthographicSize, &Camera::SetOrthographicSize)
        .Property("depth", &Camera::depth, &Camera::SetDepth)
        .Property("cullingMask", &Camera::cullingMask, &Camera::SetCullingMask)
        .Custom("nearClipPlane", [](const JsonNode& node, Camera& camera, LoadContext& context) {
            // Both planes share one setter, so each key has its own reader that replaces one plane
            // and passes the other back as it stands. When a file gives both, the setter runs
            // twice, and the first call pairs a new plane with the camera's earlier value for the
            // other.
            float value = camera.nearClipPlane();
            if (!FieldCodec<float>::Read(node, value, context)) return false;
            camera.SetClipPlanes(value, camera.farClipPlane());
            return true;
        })
        .Custom("farClipPlane", [](const JsonNode& node, Camera& camera, LoadContext& context) {
            float value = camera.farClipPlane();
            // A refused value returns before the setter, so neither plane changes.
            if (!FieldCodec<float>::Read(node, value, context)) return false;
            camera.SetClipPlanes(camera.nearClipPlane(), value);
            return true;
        });
    // Field reads straight into the member, with no setter called, where Property works on a copy.
    // Code that needs to react to a change would not be told of one made here.
    registry.Add<MeshRenderer>("MeshRenderer")
        .Field("mesh", &MeshRenderer::mesh)
        .Field("model", &MeshRenderer::model)
        .Field("size", &MeshRenderer::size, AtLeast(0.0f))
        .Field("radius", &MeshRenderer::radius, AtLeast(0.0f))
        .Field("height", &MeshRenderer::height, AtLeast(0.0f))
        .Field("colour", &MeshRenderer::colour)
        .Field("rimColour", &MeshRenderer::rimColour)
        .Field("metallic", &MeshRenderer::metallic, Limits<float>{0.0f, 1.0f})
        .Field("emissive", &MeshRenderer::emissive);
    // The sorting order has no limit, so negative values are accepted.
    registry.Add<SpriteRenderer>("SpriteRenderer")
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("size", &SpriteRenderer::size, AtLeast(0.0f))
        .Field("sortingOrder", &SpriteRenderer::sortingOrder);
    // The counts take an integer limit and the other limited fields a float one. Speed and gravity
    // have none, so -3 stays -3, whereas a lifetime of -3 becomes 0.
    registry.Add<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration, AtLeast(0.0f))
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnEnable", &ParticleSystem::playOnEnable)
        .Field("emissionRate", &ParticleSystem::emissionRate, AtLeast(0.0f))
        .Field("burstCount", &ParticleSystem::burstCount, AtLeast(0))
        .Field("maxParticles", &ParticleSystem::maxParticles, AtLeast(0))
        .Field("startLifetime", &ParticleSystem::startLifetime, AtLeast(0.0f))
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize, AtLeast(0.0f))
        .Field("startColour", &ParticleSystem::startColour)
        .Field("shapeRadius", &ParticleSystem::shapeRadius, AtLeast(0.0f))
        .Field("gravity", &ParticleSystem::gravity)
        .Field("seed", &ParticleSystem::seed)
        .Field("material", &ParticleSystem::material);
}

// A source's clip is set by the code that plays it.
void RegisterSound(ComponentRegistry& registry) {
    // The limit is applied before the setter, so SetVolume receives 1 for a volume of 1.4 in the
    // data.
    registry.Add<AudioSource>("AudioSource")
        .Property("volume", &AudioSource::volume, &AudioSource::SetVolume, Limits<float>{0.0f, 1.0f})
        .Property("mute", &AudioSource::mute, &AudioSource::SetMute)
        .Property("loop", &AudioSource::loop, &AudioSource::SetLoop);
}
}  // namespace

// Run this before any data that names these types is loaded. Registering a name again destroys the
// earlier ComponentType, so a pointer from Find must not be kept across a second call or a later
// registration under the same name.
void RegisterEngineComponents(ComponentRegistry& registry) {
    RegisterBodies(registry);
    RegisterColliders(registry);
    RegisterColliders2D(registry);
    RegisterView(registry);
    RegisterSound(registry);
    RegisterUiComponents(registry);
}

}  // namespace engine
