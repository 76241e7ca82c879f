#pragma once

#include "engine/core/Ref.h"
#include "engine/core/RuntimeModule.h"
#include "engine/physics2d/PhysicsEntry2D.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class b2Contact;
class b2Fixture;
class b2World;

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;
struct ShapePlacement2D;

// The runtime's 2D physics: one Box2D world for every loaded scene, in the x-y plane. Each
// fixed step it takes up what the game moved (Transforms written, kinematic moves, colliders
// rescaled or moved inside their body, layers), steps Box2D once by exactly the fixed step,
// writes the moving bodies' poses back to their Transforms, and then calls the trigger and
// collision callbacks, in the order of the colliders' instance ids, from a list made after
// the step. Box2D is never inside its step then, so a callback may freeze, move, disable or
// destroy any body: a body or collider that leaves does so within the call, and later calls
// skip what is gone.
class PhysicsWorld2D final : public RuntimeModule {
public:
    static constexpr int kLayerCount = 32;

    explicit PhysicsWorld2D(glm::vec2 gravity = {0.0f, -9.81f});
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;
    ~PhysicsWorld2D() override;

    void FixedStep(float step) override;

    glm::vec2 gravity() const;
    void SetGravity(glm::vec2 gravity);
    // Layers 0 to 31; every pair collides until told otherwise.
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;

    // Box2D bodies in the world: one per Rigidbody2D and one per collider without a body.
    std::size_t BodyCount() const { return entries_.size(); }

    // The components join and leave through these, from OnEnable and OnDisable.
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    // A collider's shape or material changed.
    void RebuildFixture(Collider2D& collider);
    // A body's type, constraints or mass changed.
    void ApplySettings(Rigidbody2D& body);

    // The current runtime's 2D world; null, with a log line naming `what` on `object`, when
    // it has none.
    static PhysicsWorld2D* For(const char* what, const GameObject& object);
    // The turn of a Transform about z, in radians.
    static float AngleOf(const Transform& transform);

private:
    class LayerFilter;

    // Two colliders touching (or overlapping, for a trigger) after a step; `first` has the
    // lower instance id.
    struct Pair {
        std::uint64_t firstId;
        std::uint64_t secondId;
        Collider2D* first;
        Collider2D* second;
        bool trigger;
        // Null for a pair kept while Box2D finds it again (see PhysicsEntry2D::holdPairs).
        b2Contact* contact;
        bool firstIsA;
    };
    struct Event {
        enum class Kind { TriggerEnter, TriggerExit, CollisionEnter };
        Kind kind;
        Ref<Collider2D> first;
        Ref<Collider2D> second;
        glm::vec2 point{0.0f};
        glm::vec2 normalToFirst{0.0f};
        glm::vec2 secondRelativeToFirst{0.0f};
    };

    PhysicsEntry2D& NewEntry(PhysicsEntry2D::Kind kind, GameObject& owner);
    void DeleteEntry(PhysicsEntry2D& entry);
    void Attach(PhysicsEntry2D& entry, Collider2D& collider);
    void BuildFixture(Collider2D& collider);
    void DestroyFixture(Collider2D& collider);
    void ApplyMass(PhysicsEntry2D& entry);
    ShapePlacement2D PlacementOf(const Collider2D& collider, const PhysicsEntry2D& entry) const;
    void DropPairsOf(const Collider2D& collider);
    bool LayersCollide(int a, int b) const { return (collides_[static_cast<std::size_t>(a)] >> b) & 1u; }
    static Collider2D& ColliderOf(b2Fixture& fixture);

    void SyncBeforeStep(float step);
    void SyncEntry(PhysicsEntry2D& entry, float step);
    void AfterStep();
    void WriteBack();
    void CollectPairs();
    void MakeEvents();
    Event EnterEvent(const Pair& pair) const;
    void Dispatch();

    std::array<std::uint32_t, kLayerCount> collides_;
    std::unique_ptr<LayerFilter> filter_;
    std::unique_ptr<b2World> world_;
    std::vector<std::unique_ptr<PhysicsEntry2D>> entries_;
    std::vector<Pair> pairs_;
    std::vector<Pair> previousPairs_;
    std::vector<Event> events_;
};

}  // namespace engine
