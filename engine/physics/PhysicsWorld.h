#pragma once

#include "engine/core/Ref.h"
#include "engine/core/RuntimeModule.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/PhysicsEntry.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RaycastHit.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionObject;
class btPersistentManifold;

namespace engine {

class Collider;
class Rigidbody;

// The runtime's 3D physics: one Bullet world for every loaded scene. Each fixed step it
// takes up what the game moved (kinematic bodies, teleported bodies, moved colliders),
// steps Bullet once by exactly the fixed step, writes the dynamic bodies' poses back to
// their Transforms, and then calls the trigger and collision callbacks, in the order of the
// colliders' instance ids, from a list made after the step: a callback may deactivate or
// destroy any object, the later calls just skip what is gone.
class PhysicsWorld final : public RuntimeModule {
public:
    explicit PhysicsWorld(const PhysicsSettings& settings = {});
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    void FixedStep(float step) override;

    BulletWorld& bullet() { return bullet_; }
    glm::vec3 gravity() const { return bullet_.settings().gravity; }
    void SetGravity(const glm::vec3& gravity);

    // The nearest collider on a layer of `layerMask` that the ray meets within maxDistance;
    // triggers only when `hitTriggers`. `hit` may be null.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit, float maxDistance,
                 std::uint32_t layerMask, bool hitTriggers);
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;

    // Bullet objects in the world (bodies, static colliders, triggers).
    std::size_t ObjectCount() const { return entries_.size(); }

    // The components join and leave through these, from OnEnable and OnDisable.
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);

private:
    // Two colliders touching (or overlapping, for a trigger) after a step; `first` has the
    // lower instance id.
    struct Pair {
        std::uint64_t firstId;
        std::uint64_t secondId;
        Collider* first;
        Collider* second;
        bool trigger;
        bool collisions;  // a dynamic body takes part, so the pair reports collisions
        const btPersistentManifold* manifold;
        bool firstIsBody0;
    };
    struct Event {
        enum class Kind { TriggerEnter, TriggerExit, CollisionEnter };
        Kind kind;
        Ref<Collider> first;
        Ref<Collider> second;
        glm::vec3 point{0.0f};
        glm::vec3 normalToFirst{0.0f};
        glm::vec3 secondRelativeToFirst{0.0f};
    };

    PhysicsEntry& NewEntry(PhysicsEntry::Kind kind, GameObject& owner);
    void DeleteEntry(PhysicsEntry& entry);
    void Build(PhysicsEntry& entry);
    void BuildBody(PhysicsEntry& entry);
    void BuildCollider(PhysicsEntry& entry);
    void Unbuild(PhysicsEntry& entry);
    void Rebuild(PhysicsEntry& entry);
    void RebuildDirty();
    void DropPairsOf(const Collider& collider);

    void SyncBeforeStep();
    void SyncBody(PhysicsEntry& entry, unsigned version);
    void SyncCollider(PhysicsEntry& entry, unsigned version);
    void WriteBack();
    void CollectPairs();
    void MakeEvents();
    Event EnterEvent(const Pair& pair) const;
    void Dispatch();

    static Collider* ColliderAt(const PhysicsEntry& entry, int index);
    static bool IsDynamic(const PhysicsEntry& entry);

    BulletWorld bullet_;
    std::vector<std::unique_ptr<PhysicsEntry>> entries_;
    std::vector<Pair> pairs_;
    std::vector<Pair> previousPairs_;
    std::vector<Event> events_;
    std::vector<btCollisionObject*> movedColliders_;
};

}  // namespace engine
