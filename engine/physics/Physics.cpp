/*
 * Each call looks up the physics world afresh and forwards to it, keeping no state here; without a
 * world it logs an error and returns false, zero or nothing.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Null when the runtime has no such module, so callers test the result before using it.
PhysicsWorld* World() {
    auto* world = Runtime::Current().FindModule<PhysicsWorld>();
    if (!world) Log::Error("Physics: the runtime has no physics world");
    return world;
}

}  // namespace

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask, bool hitTriggers) {
    PhysicsWorld* world = World();
    // Without a world the && stops early and `hit` stays untouched.
    return world && world->Raycast(origin, direction, &hit, maxDistance, layerMask, hitTriggers);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      std::uint32_t layerMask, bool hitTriggers) {
    PhysicsWorld* world = World();
    // Null stands where the other overload passes the address of its `hit`.
    return world && world->Raycast(origin, direction, nullptr, maxDistance, layerMask, hitTriggers);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // Without a world the request is dropped, not kept for a later one.
    if (PhysicsWorld* world = World()) world->IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    PhysicsWorld* world = World();
    // False can also mean there was no world to ask.
    return world && world->GetIgnoreLayerCollision(layer1, layer2);
}

glm::vec3 Physics::gravity() {
    PhysicsWorld* world = World();
    return world ? world->gravity() : glm::vec3(0.0f);
}

void Physics::SetGravity(const glm::vec3& gravity) {
    if (PhysicsWorld* world = World()) world->SetGravity(gravity);
}

}  // namespace engine
