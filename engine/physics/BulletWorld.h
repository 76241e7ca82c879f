#pragma once

#include "engine/physics/DiscCollisionAlgorithm.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PileDynamicsWorld.h"

#include <LinearMath/btTransform.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btOverlapFilterCallback;
class btRigidBody;

namespace engine {

class PileConstraintSolver;

// A Bullet dynamics world set up from PhysicsSettings: our disc contacts in the dispatcher,
// the tuned solver and sleeping, a layer collision matrix, and kinematic bodies that are
// awake only in the steps in which they move. It knows nothing of components: the engine's
// PhysicsWorld and the benchmarks build on it alike.
class BulletWorld {
public:
    static constexpr int kLayerCount = 32;

    explicit BulletWorld(const PhysicsSettings& settings = {});
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;
    ~BulletWorld();

    btDiscreteDynamicsWorld& world() { return *world_; }
    const PhysicsSettings& settings() const { return settings_; }
    void SetGravity(const glm::vec3& gravity);

    // Steps the simulation once by exactly `seconds` (no substeps, no interpolation).
    void Step(float seconds);

    // Gives a new dynamic body the settings' sleeping thresholds and rolling friction.
    void SetupBody(btRigidBody& body) const;
    // Wakes a body now, so that a velocity or an impulse given next takes hold.
    void Wake(btRigidBody& body) { world_->Wake(body); }

    // Puts a kinematic body at `pose` for the coming step (its velocity follows from the
    // move). A kinematic body not moved in a step stops and sleeps, so that the pile resting
    // against it can sleep too.
    void MoveKinematic(btRigidBody& body, const btTransform& pose);
    // Drops what the world remembers of a body that leaves it.
    void Forget(const btRigidBody& body);

    // A collision object's layer is kept in its user index (0 to 31).
    static void SetLayer(btCollisionObject& object, int layer);
    static int LayerOf(const btCollisionObject& object);
    bool LayersCollide(int a, int b) const;
    // Takes effect at once: the pairs of objects on the two layers are found anew.
    void SetLayersCollide(int a, int b, bool collide);

private:
    static void Rest(btRigidBody& body);
    void Settle();

    PhysicsSettings settings_;
    std::array<std::uint32_t, kLayerCount> layerMasks_;
    // Declared in build order: the world goes first, what it uses after it.
    DiscCollisionAlgorithm::CreateFunc discCreate_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<PileConstraintSolver> solver_;
    std::unique_ptr<PileDynamicsWorld> world_;
    std::vector<btRigidBody*> moved_;
    std::vector<btRigidBody*> movedLastStep_;
};

}  // namespace engine
