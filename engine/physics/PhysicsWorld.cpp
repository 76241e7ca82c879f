/*
 * Keeps a PhysicsEntry for each body, static collider and trigger, and ties it to one Bullet
 * object whose user pointer leads back to the entry. Components join and leave through the Add and
 * Remove calls, which build or drop these objects at once or mark a body dirty for a later
 * rebuild. FixedStep then runs a strict sequence: rebuild, take up moved Transforms, step Bullet,
 * write poses back, turn contact manifolds into pairs, compare them with the pairs of the step
 * before, and deliver the resulting events. Rays use the same entries to get from a Bullet hit
 * back to a collider.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/ContactEvents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

btVector3 ToBullet(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// Position and rotation only: Bullet poses hold no scale, so scale goes into the shapes instead.
// Mind the argument order here and in SetPose: Bullet's quaternion takes x, y, z, w, while glm's
// constructor takes w first.
btTransform PoseOf(const Transform& transform) {
    const glm::vec3 p = transform.position();
    const glm::quat q = transform.rotation();
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBullet(p));
}

void SetPose(Transform& transform, const btTransform& pose) {
    const btQuaternion q = pose.getRotation();
    transform.SetPositionAndRotation(ToGlm(pose.getOrigin()), glm::quat(q.w(), q.x(), q.y(), q.z()));
}

// A collider's pose in its body's (or its own object's) frame, centre offset included.
btTransform LocalPose(const Collider& collider, const btTransform& frame) {
    const Transform& transform = collider.transform();
    // The pose carries no scale, so the offset is scaled by hand. A centre of (0, 1, 0) at scale 2
    // becomes (0, 2, 0); on an unrotated object at (5, 0, 0) the pose then sits at (5, 2, 0), and
    // taking out a frame at (5, 0, 0) leaves (0, 2, 0).
    const glm::vec3 center = collider.center() * transform.lossyScale();
    btTransform pose = PoseOf(transform);
    pose.setOrigin(pose * ToBullet(center));
    return frame.inverse() * pose;
}

// A quaternion and its negative are the same rotation, so the absolute value of w is compared with
// 1. As w is the cosine of half the angle, the tolerance lets turns of up to about half a degree
// pass as none.
bool IsIdentity(const btTransform& pose) {
    constexpr btScalar kTolerance = btScalar(1e-5);
    return pose.getOrigin().length2() < kTolerance * kTolerance &&
           btFabs(btFabs(pose.getRotation().w()) - 1) < kTolerance;
}

// Contacts this close (units) count as touching: a resting contact sits near zero, and a
// margin keeps it from flickering in and out of touch.
constexpr btScalar kTouching = btScalar(0.005);

// A pair touches once a point is that close, or once the solver pushed on one: a contact
// made ahead of the impact stops a falling body in the step before the two meet.
bool Touches(const btPersistentManifold& manifold) {
    for (int p = 0; p < manifold.getNumContacts(); ++p) {
        const btManifoldPoint& point = manifold.getContactPoint(p);
        if (point.getDistance() <= kTouching || point.getAppliedImpulse() > 0) return true;
    }
    return false;
}

// Collision groups: statics never pair with statics, triggers with statics or triggers.
constexpr int kBodyGroup = btBroadphaseProxy::DefaultFilter;
// Bullet asks both sides of a pair, so one refusal is enough: a static's mask does admit triggers,
// but a trigger's mask leaves statics out. BuildCollider makes these masks by flipping the
// unwanted group bits out of kAll.
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;
constexpr int kAll = btBroadphaseProxy::AllFilter;

// Finds the closest hit among the objects that pass the layer mask and the trigger choice, and
// remembers which child of a compound was struck, so that Raycast can name the collider and not
// just the body.
class LayerRayCallback final : public btCollisionWorld::ClosestRayResultCallback {
public:
    LayerRayCallback(const btVector3& from, const btVector3& to, std::uint32_t mask, bool hitTriggers)
        : ClosestRayResultCallback(from, to), mask_(mask), hitTriggers_(hitTriggers) {}

    // Replaces Bullet's own group and mask test, so the collision groups play no part in rays. The
    // mask is shifted down by the object's layer and its lowest bit read: layer 3 with mask 8
    // gives 1 and is tested, with mask 4 it gives 0 and is skipped.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* entry = static_cast<const PhysicsEntry*>(object->getUserPointer());
        if (!entry) return false;
        if (entry->kind == PhysicsEntry::Kind::Trigger && !hitTriggers_) return false;
        return (mask_ >> BulletWorld::LayerOf(*object)) & 1u;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // Bullet reports each nearer hit as it finds it, so the last one is the nearest.
        child_ = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    int child() const { return child_; }

private:
    std::uint32_t mask_;
    bool hitTriggers_;
    int child_ = -1;
};

// Callbacks go to every enabled component of the collider's object and, when the collider
// sits on a child of its body, of the body's object too.
std::vector<Ref<Component>> ReceiversOf(Collider& collider) {
    // Gathered as handles before any callback runs, because a callback may destroy components or
    // change the lists read here. Whether a receiver is still there and enabled is decided in
    // Dispatch, just before its call.
    std::vector<Ref<Component>> receivers;
    for (const auto& component : collider.gameObject().components()) receivers.emplace_back(component.get());
    Rigidbody* body = collider.attachedRigidbody();
    if (body && &body->gameObject() != &collider.gameObject()) {
        for (const auto& component : body->gameObject().components()) receivers.emplace_back(component.get());
    }
    return receivers;
}

}  // namespace

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings) : bullet_(settings) {}

// Taking the last entry each time spares DeleteEntry its swap. Each deletion also clears the links
// held by the components, so those that outlive the world do not point into it.
PhysicsWorld::~PhysicsWorld() {
    while (!entries_.empty()) DeleteEntry(*entries_.back());
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) { bullet_.SetGravity(gravity); }

void PhysicsWorld::FixedStep(float step) {
    // Has to come before SyncBeforeStep, which reads the layer of each entry's layerSource: on a
    // dirty body that may be the object of a collider already removed.
    RebuildDirty();
    SyncBeforeStep();
    bullet_.Step(step);
    // SyncCollider woke these for this step alone. Unbuild takes an object out of the list before
    // freeing it, so the pointers here are still good.
    for (btCollisionObject* object : movedColliders_) object->setActivationState(ISLAND_SLEEPING);
    movedColliders_.clear();
    WriteBack();
    CollectPairs();
    MakeEvents();
    Dispatch();
}

// ---- joining and leaving ----------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody& body) {
    // A second call for a body that has joined does nothing. Velocities set before joining wait in
    // the pending fields and are applied once Build has made the Bullet body; for a kinematic body
    // they are dropped.
    if (body.entry_) return;
    PhysicsEntry& entry = NewEntry(PhysicsEntry::Kind::Body, body.gameObject());
    entry.body = &body;
    Build(entry);
    if (!body.isKinematic()) {
        body.body_->setLinearVelocity(ToBullet(body.pendingVelocity_));
        body.body_->setAngularVelocity(ToBullet(body.pendingAngularVelocity_));
    }
    body.pendingVelocity_ = glm::vec3(0.0f);
    body.pendingAngularVelocity_ = glm::vec3(0.0f);
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    PhysicsEntry* entry = body.entry_;
    if (!entry) return;
    // A copy, because DeleteEntry destroys the entry along with its list. Slots can be null where
    // RemoveCollider has emptied them.
    std::vector<Collider*> colliders = entry->colliders;
    for (Collider* collider : colliders) {
        if (collider) DropPairsOf(*collider);
    }
    DeleteEntry(*entry);
    // Colliders that stay enabled without their body are static from now on.
    for (Collider* collider : colliders) {
        if (collider && collider->IsActiveAndEnabled()) AddCollider(*collider);
    }
}

// A trigger gets an entry of its own even below a body. Another collider goes to the nearest
// Rigidbody above it when that one is enabled and active, and becomes a static entry otherwise. A
// body that has joined is rebuilt at once, and BuildBody finds the new collider by walking the
// children.
void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.entry_) return;
    if (!collider.isTrigger()) {
        Rigidbody* body = collider.gameObject().GetComponentInParent<Rigidbody>();
        if (body && body->IsEnabled() && body->gameObject().activeInHierarchy()) {
            // A body that has not joined yet gathers its colliders when it does.
            if (body->entry_) Rebuild(*body->entry_);
            return;
        }
    }
    PhysicsEntry& entry =
        NewEntry(collider.isTrigger() ? PhysicsEntry::Kind::Trigger : PhysicsEntry::Kind::Static, collider.gameObject());
    entry.colliders.push_back(&collider);
    Build(entry);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    PhysicsEntry* entry = collider.entry_;
    if (!entry) return;
    // Forgetting the pairs now means no exit event is made for a collider that leaves, and no raw
    // pointer to it stays behind for the next comparison.
    DropPairsOf(collider);
    if (entry->kind != PhysicsEntry::Kind::Body) {
        DeleteEntry(*entry);
        return;
    }
    // The body keeps its Bullet shape until it is rebuilt before the next step; contacts
    // with the missing part find no collider and are ignored.
    std::replace(entry->colliders.begin(), entry->colliders.end(), &collider, static_cast<Collider*>(nullptr));
    collider.entry_ = nullptr;
    collider.world_ = nullptr;
    entry->dirty = true;
}

// Entries are held by unique_ptr, so their addresses stay put when the vector grows or reorders.
// The Bullet user pointers and the components' entry_ links depend on that.
PhysicsEntry& PhysicsWorld::NewEntry(PhysicsEntry::Kind kind, GameObject& owner) {
    auto entry = std::make_unique<PhysicsEntry>();
    entry->kind = kind;
    entry->owner = &owner;
    entry->index = entries_.size();
    entries_.push_back(std::move(entry));
    return *entries_.back();
}

void PhysicsWorld::DeleteEntry(PhysicsEntry& entry) {
    Unbuild(entry);
    for (Collider* collider : entry.colliders) {
        if (!collider) continue;
        collider->entry_ = nullptr;
        collider->world_ = nullptr;
    }
    if (entry.body) {
        entry.body->entry_ = nullptr;
        entry.body->world_ = nullptr;
    }
    // The last entry moves into the freed slot, so removal does not shift the rest. The index is
    // copied first because the move assignment destroys the entry being deleted. With five
    // entries, deleting index 1 puts the old index 4 there and renumbers it to 1.
    const std::size_t index = entry.index;
    if (index + 1 != entries_.size()) {
        entries_[index] = std::move(entries_.back());
        entries_[index]->index = index;
    }
    entries_.pop_back();
}

// ---- Bullet objects -----------------------------------------------------------------------

void PhysicsWorld::Build(PhysicsEntry& entry) {
    // Version and scale are recorded as the shapes are made; SyncBeforeStep compares against them
    // to tell a plain move from a change of scale, which needs new shapes.
    entry.version = entry.owner->transform().Version();
    entry.scale = entry.owner->transform().lossyScale();
    if (entry.kind == PhysicsEntry::Kind::Body) {
        BuildBody(entry);
    } else {
        BuildCollider(entry);
    }
    // Layers filter colliders: a body takes its (first) collider's.
    entry.layerSource = entry.colliders.empty() ? entry.owner : &entry.colliders.front()->gameObject();
    entry.layer = entry.layerSource->layer();
    entry.nested = false;
    // One Rigidbody anywhere above the owner is enough to count as nested; WriteBack uses this to
    // order its writes.
    for (const GameObject* node = entry.owner->parent(); node && !entry.nested; node = node->parent()) {
        entry.nested = node->GetComponent<Rigidbody>() != nullptr;
    }
    entry.object->setUserPointer(&entry);
    BulletWorld::SetLayer(*entry.object, entry.layer);
}

void PhysicsWorld::BuildBody(PhysicsEntry& entry) {
    Rigidbody& body = *entry.body;
    const btTransform frame = PoseOf(entry.owner->transform());
    // Gathered afresh on each build, which also clears the null slots left by RemoveCollider. A
    // collider counts only if this body is the nearest one above it, so the colliders of a nested
    // body stay with that body.
    entry.colliders.clear();
    for (Collider* collider : entry.owner->GetComponentsInChildren<Collider>()) {
        const bool live = collider->IsEnabled() && collider->gameObject().activeInHierarchy() &&
                          !collider->gameObject().IsBeingDestroyed();
        if (!live || collider->isTrigger() || collider->gameObject().GetComponentInParent<Rigidbody>() != &body) {
            continue;
        }
        // A collider that was static until its body came keeps no entry of its own.
        if (collider->entry_ && collider->entry_ != &entry) {
            DropPairsOf(*collider);
            DeleteEntry(*collider->entry_);
        }
        entry.colliders.push_back(collider);
    }

    std::vector<btTransform> poses;
    for (Collider* collider : entry.colliders) {
        // Shapes, poses and colliders are filled in the same order, and the compound's children
        // follow it. ColliderAt relies on this to turn a child index back into a collider.
        entry.parts.push_back(collider->MakeShape(collider->transform().lossyScale()));
        poses.push_back(LocalPose(*collider, frame));
    }
    if (entry.parts.empty()) {
        entry.shape = std::make_unique<btEmptyShape>();
    } else if (entry.parts.size() == 1 && IsIdentity(poses.front())) {
        // One collider at the body's origin, as a coin has: no compound in between.
        entry.shape = std::move(entry.parts.front());
        entry.parts.clear();
    } else {
        // A compound keeps bare pointers to its children, so entry.parts must own them for as long
        // as the compound lives. The false leaves out Bullet's tree over the children.
        auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(entry.parts.size()));
        for (std::size_t k = 0; k < entry.parts.size(); ++k) compound->addChildShape(poses[k], entry.parts[k].get());
        entry.shape = std::move(compound);
    }

    // An empty shape cannot work out an inertia, so a body without colliders keeps this unit
    // value. Zero would count as infinite and stop it from turning.
    btVector3 inertia(1, 1, 1);
    if (entry.shape->getShapeType() != EMPTY_SHAPE_PROXYTYPE) entry.shape->calculateLocalInertia(body.mass(), inertia);
    btRigidBody::btRigidBodyConstructionInfo info(body.mass(), nullptr, entry.shape.get(), inertia);
    info.m_startWorldTransform = frame;
    if (!entry.colliders.empty()) {
        // A Bullet body has one friction and one bounciness for its whole shape, so the first
        // collider's values stand for all of them.
        info.m_friction = entry.colliders.front()->friction();
        info.m_restitution = entry.colliders.front()->bounciness();
    }
    auto rigid = std::make_unique<btRigidBody>(info);
    btRigidBody& bullet = *rigid;
    entry.object = std::move(rigid);
    bullet_.SetupBody(bullet);
    body.world_ = this;
    body.entry_ = &entry;
    body.body_ = &bullet;
    for (Collider* collider : entry.colliders) {
        collider->world_ = this;
        collider->entry_ = &entry;
    }
    body.Apply();
    const bool sleeping = bullet.getActivationState() == ISLAND_SLEEPING;
    bullet_.world().addRigidBody(&bullet, kBodyGroup, kAll);
    // Bullet wakes what it adds; a kinematic body rests until it is moved.
    if (sleeping) bullet.setActivationState(ISLAND_SLEEPING);
    // A new Bullet body starts with every axis free, so the flag makes SyncBody set the frozen
    // axes again after a rebuild.
    body.constraintsChanged_ = true;
}

// Builds the Bullet object for a static or a trigger, which has exactly one collider. An offset
// centre needs a compound around the shape, as the object itself sits at the Transform's pose.
void PhysicsWorld::BuildCollider(PhysicsEntry& entry) {
    Collider& collider = *entry.colliders.front();
    const btTransform frame = PoseOf(collider.transform());
    std::unique_ptr<btCollisionShape> shape = collider.MakeShape(collider.transform().lossyScale());
    const btTransform local = LocalPose(collider, frame);
    if (IsIdentity(local)) {
        entry.shape = std::move(shape);
    } else {
        auto compound = std::make_unique<btCompoundShape>(false, 1);
        compound->addChildShape(local, shape.get());
        entry.parts.push_back(std::move(shape));
        entry.shape = std::move(compound);
    }
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(entry.shape.get());
    object->setWorldTransform(frame);
    object->setFriction(collider.friction());
    object->setRestitution(collider.bounciness());
    const bool trigger = entry.kind == PhysicsEntry::Kind::Trigger;
    // Both kinds are static to Bullet, so the solver never moves them. A trigger also has no
    // contact response: its contacts are still found for CollectPairs, but they push nothing.
    int flags = object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT;
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    collider.world_ = this;
    collider.entry_ = &entry;
    btCollisionObject& added = *object;
    entry.object = std::move(object);
    if (trigger) {
        bullet_.world().addCollisionObject(&added, kTriggerGroup, kAll ^ kStaticGroup ^ kTriggerGroup);
    } else {
        bullet_.world().addCollisionObject(&added, kStaticGroup, kAll ^ kStaticGroup);
    }
    // Still things sleep, so that a sleeping pile next to them costs nothing.
    added.setActivationState(ISLAND_SLEEPING);
}

// Undoes Build in the reverse order: out of the world first, then the object, then its shape, then
// the parts a compound points to. Freeing a shape earlier would leave Bullet with a dangling
// pointer. An entry without an object is left as it is.
void PhysicsWorld::Unbuild(PhysicsEntry& entry) {
    if (!entry.object) return;
    if (auto* rigid = btRigidBody::upcast(entry.object.get())) {
        bullet_.Forget(*rigid);
        bullet_.world().removeRigidBody(rigid);
    } else {
        bullet_.world().removeCollisionObject(entry.object.get());
    }
    // Otherwise FixedStep would touch the freed object when it puts the moved colliders back to
    // sleep.
    std::erase(movedColliders_, entry.object.get());
    if (entry.body) entry.body->body_ = nullptr;
    entry.object.reset();
    entry.shape.reset();
    entry.parts.clear();
}

// Swaps the Bullet object for a new one and carries a dynamic body's velocities across, so that a
// collider joining in mid-flight does not stop it. The entry's own pairs are kept, so a contact
// that lasts through the rebuild is still known from the step before.
void PhysicsWorld::Rebuild(PhysicsEntry& entry) {
    auto* rigid = btRigidBody::upcast(entry.object.get());
    const btVector3 linear = rigid ? rigid->getLinearVelocity() : btVector3(0, 0, 0);
    const btVector3 angular = rigid ? rigid->getAngularVelocity() : btVector3(0, 0, 0);
    Unbuild(entry);
    Build(entry);
    entry.dirty = false;
    if (entry.body && !entry.body->isKinematic()) {
        entry.body->body_->setLinearVelocity(linear);
        entry.body->body_->setAngularVelocity(angular);
    }
}

void PhysicsWorld::RebuildDirty() {
    // Goes by index and reads the size each turn, because a rebuild can delete the separate entry
    // of a collider that its body takes over.
    for (std::size_t k = 0; k < entries_.size(); ++k) {
        if (entries_[k]->dirty) Rebuild(*entries_[k]);
    }
}

void PhysicsWorld::DropPairsOf(const Collider& collider) {
    const auto involves = [&collider](const Pair& pair) { return pair.first == &collider || pair.second == &collider; };
    std::erase_if(previousPairs_, involves);
}

// ---- the step ----------------------------------------------------------------------------

void PhysicsWorld::SyncBeforeStep() {
    for (auto& owned : entries_) {
        PhysicsEntry& entry = *owned;
        const GameObject& owner = *entry.owner;
        if (entry.layerSource->layer() != entry.layer) {
            entry.layer = entry.layerSource->layer();
            BulletWorld::SetLayer(*entry.object, entry.layer);
            // Adding the object to the broadphase anew drops its cached pairs, so that those
            // already overlapping are filtered again under the new layer.
            bullet_.world().refreshBroadphaseProxy(entry.object.get());
        }
        const unsigned version = owner.transform().Version();
        // Shapes are built at a scale; a new one takes new shapes, at the pose of now.
        if (version != entry.version && owner.transform().lossyScale() != entry.scale) {
            Rebuild(entry);
            continue;
        }
        if (entry.kind == PhysicsEntry::Kind::Body) {
            SyncBody(entry, version);
        } else if (version != entry.version) {
            SyncCollider(entry, version);
        }
    }
}

void PhysicsWorld::SyncBody(PhysicsEntry& entry, unsigned version) {
    Rigidbody& body = *entry.body;
    btRigidBody& bullet = *body.body_;
    if (body.constraintsChanged_) {
        body.constraintsChanged_ = false;
        // Gives the factor for an axis: 0 when frozen, 1 when free. With only FreezePositionY set
        // the linear factor is (1, 0, 1), and a velocity of (2, -3, 0) becomes (2, 0, 0).
        const auto locked = [&body](RigidbodyConstraints flag) { return HasAny(body.constraints(), flag) ? 0.0f : 1.0f; };
        const btVector3 linear(locked(RigidbodyConstraints::FreezePositionX), locked(RigidbodyConstraints::FreezePositionY),
                               locked(RigidbodyConstraints::FreezePositionZ));
        const btVector3 angular(locked(RigidbodyConstraints::FreezeRotationX), locked(RigidbodyConstraints::FreezeRotationY),
                                locked(RigidbodyConstraints::FreezeRotationZ));
        bullet.setLinearFactor(linear);
        bullet.setAngularFactor(angular);
        // A frozen axis stops, as well as being kept from gaining speed.
        bullet.setLinearVelocity(bullet.getLinearVelocity() * linear);
        bullet.setAngularVelocity(bullet.getAngularVelocity() * angular);
    }
    // WriteBack records the version after each pose it writes, so a difference here means that
    // something else has changed the Transform since. The new version is not stored here: the body
    // is marked as moved, and WriteBack stores it after the step.
    const bool teleported = version != entry.version;
    if (body.isKinematic()) {
        entry.movedThisStep = teleported || body.targetPosition_ || body.targetRotation_;
        if (!entry.movedThisStep) return;
        // Targets are laid over the starting pose one by one, so a position target alone keeps the
        // rotation, and a target wins over a teleport made in the same step.
        btTransform pose = teleported ? PoseOf(entry.owner->transform()) : bullet.getWorldTransform();
        if (body.targetPosition_) pose.setOrigin(ToBullet(*body.targetPosition_));
        if (body.targetRotation_) {
            const glm::quat& q = *body.targetRotation_;
            pose.setRotation(btQuaternion(q.x, q.y, q.z, q.w));
        }
        body.targetPosition_.reset();
        body.targetRotation_.reset();
        bullet_.MoveKinematic(bullet, pose);
        // Put there, not moved there: no velocity to push with.
        if (teleported) bullet.setInterpolationWorldTransform(pose);
        return;
    }
    if (teleported) {
        bullet_.Wake(bullet);
        bullet.setCenterOfMassTransform(PoseOf(entry.owner->transform()));
    }
    // Noted before the step because the solver changes both. The flag makes WriteBack store the
    // last bit of motion of a body that falls asleep during the step, and EnterEvent needs the
    // velocities from before the impact.
    entry.movedThisStep = bullet.isActive();
    entry.linearBefore = ToGlm(bullet.getLinearVelocity());
    entry.angularBefore = ToGlm(bullet.getAngularVelocity());
}

void PhysicsWorld::SyncCollider(PhysicsEntry& entry, unsigned version) {
    // Stored at once, unlike a body's, because WriteBack passes over entries that are not bodies.
    entry.version = version;
    const Collider& collider = *entry.colliders.front();
    entry.object->setWorldTransform(PoseOf(collider.transform()));
    bullet_.world().updateSingleAabb(entry.object.get());
    // Awake for the one step after the move, so that its contacts are found anew.
    entry.object->setActivationState(ACTIVE_TAG);
    movedColliders_.push_back(entry.object.get());
}

void PhysicsWorld::WriteBack() {
    // Bodies inside other bodies go last: a parent written after its child would carry the
    // child off its simulated pose.
    for (bool nested : {false, true}) {
        for (auto& owned : entries_) {
            PhysicsEntry& entry = *owned;
            if (entry.kind != PhysicsEntry::Kind::Body || entry.nested != nested) continue;
            const btRigidBody& bullet = *entry.body->body_;
            entry.written = entry.movedThisStep || bullet.isActive();
            entry.movedThisStep = false;
            if (entry.written) SetPose(entry.owner->transform(), bullet.getWorldTransform());
        }
    }
    // A second pass, after all poses are written, because writing a parent body also moves the
    // child bodies below it. A version read too early would look like a teleport in the next step.
    for (auto& owned : entries_) {
        if (owned->written) owned->version = owned->owner->transform().Version();
    }
}

// ---- contacts and callbacks --------------------------------------------------------------

Collider* PhysicsWorld::ColliderAt(const PhysicsEntry& entry, int index) {
    // A lone collider may have no compound around it and so no usable child index; it answers for
    // any index. The result can be null when the slot was emptied by RemoveCollider.
    if (entry.colliders.size() == 1) return entry.colliders.front();
    if (index < 0 || static_cast<std::size_t>(index) >= entry.colliders.size()) return nullptr;
    return entry.colliders[static_cast<std::size_t>(index)];
}

bool PhysicsWorld::IsDynamic(const PhysicsEntry& entry) {
    return entry.kind == PhysicsEntry::Kind::Body && !entry.body->isKinematic();
}

// Makes the sorted list of pairs in touch after the step, at most one for each two colliders. A
// manifold gives one pair, named by the colliders at its deepest point.
void PhysicsWorld::CollectPairs() {
    pairs_.clear();
    btDispatcher& dispatcher = *bullet_.world().getDispatcher();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold.getNumContacts();
        // Bullet keeps a manifold while the bounding boxes overlap, so one without points is
        // common and means no contact.
        if (points == 0) continue;
        const auto* entry0 = static_cast<const PhysicsEntry*>(manifold.getBody0()->getUserPointer());
        const auto* entry1 = static_cast<const PhysicsEntry*>(manifold.getBody1()->getUserPointer());
        if (!entry0 || !entry1) continue;
        const bool trigger = entry0->kind == PhysicsEntry::Kind::Trigger || entry1->kind == PhysicsEntry::Kind::Trigger;
        // Two bodies that are both kinematic, or a kinematic one on a static, report no collision;
        // a trigger reports whatever kind of body enters it.
        const bool collisions = !trigger && (IsDynamic(*entry0) || IsDynamic(*entry1));
        if (!trigger && !collisions) continue;
        int deepest = 0;
        for (int p = 1; p < points; ++p) {
            if (manifold.getContactPoint(p).getDistance() < manifold.getContactPoint(deepest).getDistance()) deepest = p;
        }
        const btManifoldPoint& point = manifold.getContactPoint(deepest);
        // A trigger needs real overlap, while solid colliders may be a little apart. A gap of
        // 0.003 is a touch for two solids, being within kTouching, but does not set off a trigger.
        if (!(trigger ? point.getDistance() <= 0 : Touches(manifold))) continue;
        Collider* collider0 = ColliderAt(*entry0, point.m_index0);
        Collider* collider1 = ColliderAt(*entry1, point.m_index1);
        if (!collider0 || !collider1) continue;
        // Bullet may hand over the two bodies in either order, so the pair is ordered by instance
        // id to give the same key in every step. firstIsBody0 keeps the way back for the normal
        // and the velocities.
        const bool firstIsBody0 = collider0->InstanceId() < collider1->InstanceId();
        Collider* first = firstIsBody0 ? collider0 : collider1;
        Collider* second = firstIsBody0 ? collider1 : collider0;
        pairs_.push_back({first->InstanceId(), second->InstanceId(), first, second, trigger, collisions, &manifold,
                          firstIsBody0});
    }
    // Sorts by first id, then by second: (3, 9) comes before (4, 5). Removing duplicates needs
    // equal pairs side by side, and the callbacks are made in this order.
    const auto before = [](const Pair& a, const Pair& b) {
        return a.firstId != b.firstId ? a.firstId < b.firstId : a.secondId < b.secondId;
    };
    const auto same = [](const Pair& a, const Pair& b) { return a.firstId == b.firstId && a.secondId == b.secondId; };
    std::sort(pairs_.begin(), pairs_.end(), before);
    pairs_.erase(std::unique(pairs_.begin(), pairs_.end(), same), pairs_.end());
}

void PhysicsWorld::MakeEvents() {
    events_.clear();
    const auto emit = [this](const Pair& pair, Event::Kind kind) {
        Event event;
        // Contact details are copied out now, while the manifold is alive: a callback may remove a
        // body, and its manifolds go with it. An exit must not read pair.manifold, since its pair
        // is from the step before.
        if (kind == Event::Kind::CollisionEnter) event = EnterEvent(pair);
        event.kind = kind;
        event.first = pair.first;
        event.second = pair.second;
        events_.push_back(std::move(event));
    };
    // Pairs that are new since the last step give enter events, and trigger pairs that are gone
    // give exit events. A solid contact that ends is not reported.
    ContactEvents::Compare(
        pairs_, previousPairs_,
        [&emit](const Pair& pair) {
            if (pair.trigger) emit(pair, Event::Kind::TriggerEnter);
            if (pair.collisions) emit(pair, Event::Kind::CollisionEnter);
        },
        [&emit](const Pair& pair) {
            if (pair.trigger) emit(pair, Event::Kind::TriggerExit);
        });
    // The current pairs become the ones to compare with next time; the old list is cleared by the
    // next CollectPairs.
    previousPairs_.swap(pairs_);
}

// Describes the impact as seen from the first collider. If the floor is first and a ball falls on
// it at 5 units per second, the normal toward the floor is (0, -1, 0) and the ball's velocity
// relative to it is (0, -5, 0), whichever of them Bullet calls body 0.
PhysicsWorld::Event PhysicsWorld::EnterEvent(const Pair& pair) const {
    const btPersistentManifold& manifold = *pair.manifold;
    int deepest = 0;
    for (int p = 1; p < manifold.getNumContacts(); ++p) {
        if (manifold.getContactPoint(p).getDistance() < manifold.getContactPoint(deepest).getDistance()) deepest = p;
    }
    const btManifoldPoint& point = manifold.getContactPoint(deepest);
    const glm::vec3 at = 0.5f * (ToGlm(point.getPositionWorldOnA()) + ToGlm(point.getPositionWorldOnB()));
    // Bullet's normal points from body 1 to body 0.
    const glm::vec3 towardBody0 = ToGlm(point.m_normalWorldOnB);
    // Velocity of the body's material at the contact point, spin included, from the values noted
    // before the step; the velocities Bullet holds by now already include the bounce or the stop.
    // Statics count as still.
    const auto velocityAt = [&at](const btCollisionObject& object) {
        const auto& entry = *static_cast<const PhysicsEntry*>(object.getUserPointer());
        if (entry.kind != PhysicsEntry::Kind::Body) return glm::vec3(0.0f);
        const glm::vec3 arm = at - ToGlm(object.getWorldTransform().getOrigin());
        return entry.linearBefore + glm::cross(entry.angularBefore, arm);
    };
    const glm::vec3 v0 = velocityAt(*manifold.getBody0());
    const glm::vec3 v1 = velocityAt(*manifold.getBody1());
    Event event;
    event.point = at;
    event.normalToFirst = pair.firstIsBody0 ? towardBody0 : -towardBody0;
    event.secondRelativeToFirst = pair.firstIsBody0 ? v1 - v0 : v0 - v1;
    return event;
}

void PhysicsWorld::Dispatch() {
    const auto deliver = [](const Event& event, const Ref<Collider>& self, const Ref<Collider>& other,
                            const glm::vec3& normal, const glm::vec3& relative) {
        Collision collision;
        if (event.kind == Event::Kind::CollisionEnter) {
            collision = {relative, other.Get(), &other->gameObject(), other->attachedRigidbody(), event.point, normal};
        }
        for (const Ref<Component>& handle : ReceiversOf(*self)) {
            Component* receiver = handle.Get();
            // Checked again before each call, because the receiver before this one may have
            // disabled or destroyed either collider or this component.
            if (!receiver || !receiver->IsActiveAndEnabled() || !ContactEvents::Live(self) || !ContactEvents::Live(other)) {
                continue;
            }
            switch (event.kind) {
                case Event::Kind::TriggerEnter:
                    receiver->OnTriggerEnter(*other);
                    break;
                case Event::Kind::TriggerExit:
                    receiver->OnTriggerExit(*other);
                    break;
                case Event::Kind::CollisionEnter:
                    receiver->OnCollisionEnter(collision);
                    break;
            }
        }
    };
    // Callbacks may add or remove bodies and colliders, which leaves this list alone.
    ContactEvents::Deliver(events_, deliver);
    events_.clear();
}

// ---- queries and settings ----------------------------------------------------------------

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit, float maxDistance,
                           std::uint32_t layerMask, bool hitTriggers) {
    const float length = glm::length(direction);
    // Written as a negated comparison so that NaN is turned away as well as zero; the same goes
    // for maxDistance below.
    if (!(length > 0.0f)) {
        Log::Error("Physics: a ray needs a direction, got ({}, {}, {})", direction.x, direction.y, direction.z);
        return false;
    }
    if (!(maxDistance > 0.0f)) return false;
    // A removed collider may still be part of its body's shape; rebuilding first takes it out and
    // makes child indices match the colliders again. Transforms moved since the last step are not
    // taken up here.
    RebuildDirty();
    // Bullet needs a finite end point, so an endless ray is cut at the configured length.
    const float reach = std::isinf(maxDistance) ? bullet_.settings().maxRayDistance : maxDistance;
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + direction / length * reach);
    LayerRayCallback callback(from, to, layerMask, hitTriggers);
    bullet_.world().rayTest(from, to, callback);
    if (!callback.hasHit()) return false;
    if (!hit) return true;
    const auto& entry = *static_cast<const PhysicsEntry*>(callback.m_collisionObject->getUserPointer());
    hit->point = ToGlm(callback.m_hitPointWorld);
    hit->normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
    // The hit fraction runs from 0 to 1 along the ray, and the direction was normalised, so this
    // is in world units: direction (0, 0, 2), reach 100 and fraction 0.25 give 25.
    hit->distance = callback.m_closestHitFraction * reach;
    hit->collider = ColliderAt(entry, callback.child());
    // Set only on entries made by AddBody, so a hit on a static or a trigger gives no rigidbody,
    // even for a trigger on a child of a body.
    hit->rigidbody = entry.body;
    return true;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= BulletWorld::kLayerCount || b < 0 || b >= BulletWorld::kLayerCount) {
        Log::Error("Physics: layers {} and {} must be within 0..31", a, b);
        return;
    }
    bullet_.SetLayersCollide(a, b, !ignore);
}

// The table below stores which layers collide, so the answer is turned round. A layer out of range
// gives false without the error that IgnoreLayerCollision logs.
bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= BulletWorld::kLayerCount || b < 0 || b >= BulletWorld::kLayerCount) return false;
    return !bullet_.LayersCollide(a, b);
}

}  // namespace engine
