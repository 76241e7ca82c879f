#include "engine/prefab/EngineComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/prefab/UiComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

void Describe(RecordFields<ParticleMaterial>& fields) {
    fields.Field("texture", &ParticleMaterial::texture)
        .Field("tint", &ParticleMaterial::tint)
        .Field("additive", &ParticleMaterial::additive);
}

namespace {
// A body lighter than this would make the solver's mass ratios explode.
constexpr float kLeastMass = 0.001f;

void RegisterBodies(ComponentRegistry& registry) {
    registry.Add<Rigidbody>("Rigidbody")
        .Property("mass", &Rigidbody::mass, &Rigidbody::SetMass, AtLeast(kLeastMass))
        .Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic)
        .Property("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity)
        .Property("linearDamping", &Rigidbody::drag, &Rigidbody::SetDrag, AtLeast(0.0f))
        .Property("angularDamping", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag, AtLeast(0.0f))
        .Custom("continuousCollision", [](const JsonNode& node, Rigidbody& body, LoadContext&) {
            if (!node.is_boolean()) return false;
            body.SetCollisionDetectionMode(node.get<bool>() ? CollisionDetectionMode::Continuous
                                                            : CollisionDetectionMode::Discrete);
            return true;
        });
}

template <class T>
ComponentTypeBuilder<T> AddCollider(ComponentRegistry& registry, std::string name) {
    return registry.Add<T>(std::move(name))
        .Property("center", &T::center, &T::SetCenter)
        .Property("isTrigger", &T::isTrigger, &T::SetIsTrigger)
        .Property("friction", &T::friction, &T::SetFriction, AtLeast(0.0f))
        .Property("bounciness", &T::bounciness, &T::SetBounciness, Limits<float>{0.0f, 1.0f});
}

void RegisterColliders(ComponentRegistry& registry) {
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
    registry.Add<Camera>("Camera")
        .Property("fieldOfView", &Camera::fieldOfView, &Camera::SetFieldOfView, Limits<float>{1.0f, 179.0f})
        .Property("orthographic", &Camera::orthographic, &Camera::SetOrthographic)
        .Property("orthographicSize", &Camera::orthographicSize, &Camera::SetOrthographicSize)
        .Custom("nearClipPlane", [](const JsonNode& node, Camera& camera, LoadContext& context) {
            float value = camera.nearClipPlane();
            if (!FieldCodec<float>::Read(node, value, context)) return false;
            camera.SetClipPlanes(value, camera.farClipPlane());
            return true;
        })
        .Custom("farClipPlane", [](const JsonNode& node, Camera& camera, LoadContext& context) {
            float value = camera.farClipPlane();
            if (!FieldCodec<float>::Read(node, value, context)) return false;
            camera.SetClipPlanes(camera.nearClipPlane(), value);
            return true;
        });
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
    registry.Add<AudioSource>("AudioSource")
        .Property("volume", &AudioSource::volume, &AudioSource::SetVolume, Limits<float>{0.0f, 1.0f})
        .Property("mute", &AudioSource::mute, &AudioSource::SetMute)
        .Property("loop", &AudioSource::loop, &AudioSource::SetLoop);
}
}  // namespace

void RegisterEngineComponents(ComponentRegistry& registry) {
    RegisterBodies(registry);
    RegisterColliders(registry);
    RegisterView(registry);
    RegisterSound(registry);
    RegisterUiComponents(registry);
}

}  // namespace engine
