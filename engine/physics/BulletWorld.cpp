/*
 * Builds a Bullet world from the settings and steps it, with a layer matrix that decides which
 * pairs may touch. The broadphase asks the filter about a candidate pair, and the filter reads the
 * masks that SetLayersCollide edits. Kinematic bodies moved with MoveKinematic are listed until
 * the next Step, which puts to rest those moved for the step before but not for this one, damps
 * slow spin, simulates once, and then swaps the two lists. The lists hold raw pointers, so Forget
 * has to be called before a moved body is destroyed.
 */
#include "engine/physics/BulletWorld.h"

#include "engine/physics/PileConstraintSolver.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>

namespace engine {
namespace {

// Pairs whose layers the matrix keeps apart never reach the narrow phase; Bullet's own
// group test still keeps statics from pairing with statics.
class LayerFilter final : public btOverlapFilterCallback {
public:
    explicit LayerFilter(const std::array<std::uint32_t, BulletWorld::kLayerCount>& masks) : masks_(masks) {}

    // Both group tests must pass, then the layers. Only layer0's row is read, which is enough
    // because SetLayersCollide keeps the matrix symmetric: for layers 3 and 5, bit 5 of row 3
    // equals bit 3 of row 5.
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        if (!(proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask)) return false;
        if (!(proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask)) return false;
        const auto& object0 = *static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const auto& object1 = *static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        const int layer0 = BulletWorld::LayerOf(object0);
        const int layer1 = BulletWorld::LayerOf(object1);
        return (masks_[static_cast<std::size_t>(layer0)] >> layer1) & 1u;
    }

private:
    // A reference, so that a changed mask counts at the next query; the array has to outlive the
    // filter.
    const std::array<std::uint32_t, BulletWorld::kLayerCount>& masks_;
};

btVector3 ToBullet(const glm::vec3& v) { return {v.x, v.y, v.z}; }

// The sweep keeps room for this many objects (it allocates them all up front).
constexpr unsigned kMaxObjects = 16384;

}  // namespace

BulletWorld::BulletWorld(const PhysicsSettings& settings) : settings_(settings) {
    // All bits set: at the start every layer collides with every other and with itself.
    layerMasks_.fill(~0u);
    filter_ = std::make_unique<LayerFilter>(layerMasks_);
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    // One margin for every pair instead of one relative to the smaller shape.
    dispatcher_->setDispatcherFlags(dispatcher_->getDispatcherFlags() &
                                    ~btCollisionDispatcher::CD_USE_RELATIVE_CONTACT_BREAKING_THRESHOLD);
    discCreate_.reachBeyondMargin = settings_.contactsReachTheStep;
    if (settings_.discContacts) DiscCollisionAlgorithm::Register(*dispatcher_, discCreate_);
    // Sweep and prune: a few hundred bodies in a small, fixed space are where it beats
    // Bullet's default tree.
    const btVector3 extent(settings_.worldHalfExtent, settings_.worldHalfExtent, settings_.worldHalfExtent);
    broadphase_ = std::make_unique<bt32BitAxisSweep3>(-extent, extent, kMaxObjects);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    solver_ = std::make_unique<PileConstraintSolver>();
    solver_->SetPatchFriction(settings_.patchFriction);
    const PileDynamicsWorld::Options options{settings_.sleepInParts, settings_.wakeLinearSpeed,
                                             settings_.wakeAngularSpeed, settings_.shockPropagation,
                                             settings_.bounceBackFrom, settings_.fixedSlop};
    world_ = std::make_unique<PileDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                 configuration_.get(), options);
    SetGravity(settings_.gravity);
    // Sleeping bodies keep their bounds; only moving ones are refitted each step.
    world_->setForceUpdateAllAabbs(false);
    world_->getDispatchInfo().m_allowedCcdPenetration = settings_.allowedCcdPenetration;

    btContactSolverInfo& solver = world_->getSolverInfo();
    solver.m_numIterations = settings_.solverIterations;
    solver.m_erp2 = settings_.contactErp;
    solver.m_splitImpulse = 1;
    solver.m_splitImpulsePenetrationThreshold = settings_.splitImpulseThreshold;

    // Bullet keeps the time a body must rest before it sleeps, and the contact margin, in
    // process-wide variables; every world sets them from its own settings when it is made.
    gDeactivationTime = settings_.sleepTime;
    gContactBreakingThreshold = settings_.contactMargin;
}

BulletWorld::~BulletWorld() = default;

// Needs world_ and solver_, so the constructor calls it only after making both. Gravity (0, -10,
// 0) gives (0, 1, 0) as up; zero gravity has no direction to normalise, so the solver keeps the up
// it had.
void BulletWorld::SetGravity(const glm::vec3& gravity) {
    settings_.gravity = gravity;
    world_->setGravity(ToBullet(gravity));
    // Without gravity nothing stacks: the solver's order does not matter.
    if (glm::dot(gravity, gravity) > 0) solver_->SetUp(-ToBullet(glm::normalize(gravity)));
}

void BulletWorld::Step(float seconds) {
    // A body moved for step 1 and not for step 2 is put to rest at the start of step 2; one moved
    // for both stays awake.
    for (btRigidBody* body : movedLastStep_) {
        if (std::find(moved_.begin(), moved_.end(), body) == moved_.end()) Rest(*body);
    }
    if (settings_.settleDamping > 0) Settle();
    // maxSubSteps 0: one step of exactly `seconds`.
    world_->stepSimulation(seconds, 0, seconds);
    std::swap(moved_, movedLastStep_);
    moved_.clear();
}

void BulletWorld::SetupBody(btRigidBody& body) const {
    body.setSleepingThresholds(settings_.sleepLinearSpeed, settings_.sleepAngularSpeed);
    body.setRollingFriction(settings_.rollingFriction);
}

// Damps only the spin of awake, non-kinematic bodies that are slow both in travel and in turning.
// The factor is applied once a step, whatever the step's length: a damping of 0.1 leaves 0.9 of
// the spin each time.
void BulletWorld::Settle() {
    const btScalar linear2 = settings_.settleLinearSpeed * settings_.settleLinearSpeed;
    const btScalar angular2 = settings_.settleAngularSpeed * settings_.settleAngularSpeed;
    const btScalar keep = 1 - settings_.settleDamping;
    btAlignedObjectArray<btRigidBody*>& bodies = world_->getNonStaticRigidBodies();
    for (int k = 0; k < bodies.size(); ++k) {
        btRigidBody& body = *bodies[k];
        if (!body.isActive() || body.isKinematicObject()) continue;
        if (body.getLinearVelocity().length2() > linear2) continue;
        const btVector3& angular = body.getAngularVelocity();
        if (angular.length2() < angular2) body.setAngularVelocity(angular * keep);
    }
}

void BulletWorld::MoveKinematic(btRigidBody& body, const btTransform& pose) {
    assert(body.isKinematicObject());
    body.setWorldTransform(pose);
    // Bullet ignores activate on a kinematic body unless it is forced.
    body.activate(true);
    if (std::find(moved_.begin(), moved_.end(), &body) == moved_.end()) moved_.push_back(&body);
}

void BulletWorld::Forget(const btRigidBody& body) {
    std::erase(moved_, &body);
    std::erase(movedLastStep_, &body);
}

void BulletWorld::Rest(btRigidBody& body) {
    if (!body.isKinematicObject()) return;
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    body.setInterpolationAngularVelocity(btVector3(0, 0, 0));
    // Bullet derives a kinematic body's velocity from its interpolation pose to its current one;
    // making them equal leaves no old motion over for the next move.
    body.setInterpolationWorldTransform(body.getWorldTransform());
    body.setActivationState(ISLAND_SLEEPING);
}

void BulletWorld::SetLayer(btCollisionObject& object, int layer) {
    assert(layer >= 0 && layer < kLayerCount);
    object.setUserIndex(layer);
}

// An object whose layer was never set has Bullet's default user index of -1 and counts as layer 0.
int BulletWorld::LayerOf(const btCollisionObject& object) {
    const int layer = object.getUserIndex();
    return layer >= 0 && layer < kLayerCount ? layer : 0;
}

bool BulletWorld::LayersCollide(int a, int b) const {
    return (layerMasks_[static_cast<std::size_t>(a)] >> b) & 1u;
}

// Both layers must be 0 to 31, as they index the array and serve as shift counts. Both rows are
// written to keep the matrix symmetric.
void BulletWorld::SetLayersCollide(int a, int b, bool collide) {
    const auto set = [collide](std::uint32_t& mask, int bit) {
        mask = collide ? mask | (1u << bit) : mask & ~(1u << bit);
    };
    set(layerMasks_[static_cast<std::size_t>(a)], b);
    set(layerMasks_[static_cast<std::size_t>(b)], a);
    btCollisionObjectArray& objects = world_->getCollisionObjectArray();
    for (int k = 0; k < objects.size(); ++k) {
        const int layer = LayerOf(*objects[k]);
        // Refreshing makes the proxy anew, which drops its old pairs and lets the filter judge
        // them again.
        if (layer == a || layer == b) world_->refreshBroadphaseProxy(objects[k]);
    }
}

}  // namespace engine
