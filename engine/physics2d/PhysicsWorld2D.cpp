/*
 * Runs a Box2D world in step with the engine's Transforms and turns its contacts into callbacks.
 * An entry ties each Box2D body to a Rigidbody2D or a lone static collider, and user data leads
 * back from Box2D to entries and colliders. A step takes in what the game changed, simulates,
 * writes poses back, then compares the touching pairs with those of the step before to make
 * events. Callbacks run last, when the lists they may change are no longer being walked. Joining,
 * leaving and rebuilding must happen between steps, while Box2D is unlocked.
 */
#include "engine/physics2d/PhysicsWorld2D.h"

#include "engine/core/ContactEvents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {
namespace {

// Box2D's usual iteration counts: enough for a ball among pegs, which never stacks.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Steps a body's pairs carry over after its type changed (see PhysicsEntry2D::holdPairs).
constexpr int kHoldSteps = 2;

b2Vec2 ToBox2d(glm::vec2 v) { return {v.x, v.y}; }
glm::vec2 ToGlm(const b2Vec2& v) { return {v.x, v.y}; }

// Counter-clockwise, in radians.
glm::vec2 Rotate(glm::vec2 v, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Being frozen comes before the body's own type: a frozen dynamic body is static to Box2D until it
// is released.
b2BodyType TypeOf(const Rigidbody2D& body) {
    if (body.isFrozen()) return b2_staticBody;
    switch (body.bodyType()) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// Callbacks go to every enabled component of the collider's object and, when the collider
// sits on a child of its body, of the body's object too.
std::vector<Ref<Component>> ReceiversOf(Collider2D& collider) {
    // Handles in a list of their own: a callback may destroy components or add new ones to the
    // object while the list is being walked.
    std::vector<Ref<Component>> receivers;
    for (const auto& component : collider.gameObject().components()) receivers.emplace_back(component.get());
    Rigidbody2D* body = collider.attachedRigidbody();
    if (body && &body->gameObject() != &collider.gameObject()) {
        for (const auto& component : body->gameObject().components()) receivers.emplace_back(component.get());
    }
    return receivers;
}

}  // namespace

// Box2D asks it whenever two fixtures' bounds begin to overlap (and after a Refilter).
class PhysicsWorld2D::LayerFilter final : public b2ContactFilter {
public:
    explicit LayerFilter(const PhysicsWorld2D& world) : world_(world) {}

    // Reads the layer stored in the collider, not the object's present one. SyncEntry brings the
    // stored one up to date and asks for a Refilter before the step.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return world_.LayersCollide(ColliderOf(*a).layer_, ColliderOf(*b).layer_);
    }

private:
    const PhysicsWorld2D& world_;
};

PhysicsWorld2D::PhysicsWorld2D(glm::vec2 gravity)
    : filter_(std::make_unique<LayerFilter>(*this)), world_(std::make_unique<b2World>(ToBox2d(gravity))) {
    // Every bit set: at the start each layer collides with each.
    collides_.fill(~0u);
    // Box2D keeps only the raw pointer, so the filter has to live as long as the world steps.
    world_->SetContactFilter(filter_.get());
}

PhysicsWorld2D::~PhysicsWorld2D() {
    while (!entries_.empty()) DeleteEntry(*entries_.back());
}

glm::vec2 PhysicsWorld2D::gravity() const { return ToGlm(world_->GetGravity()); }

void PhysicsWorld2D::SetGravity(glm::vec2 gravity) {
    world_->SetGravity(ToBox2d(gravity));
    // The step passes over sleeping bodies, so without this they would hang where they are under
    // the new gravity.
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) body->SetAwake(true);
}

PhysicsWorld2D* PhysicsWorld2D::For(const char* what, const GameObject& object) {
    auto* world = Runtime::Current().FindModule<PhysicsWorld2D>();
    if (!world) Log::Error("{} on '{}': the runtime has no 2D physics world", what, object.name());
    return world;
}

float PhysicsWorld2D::AngleOf(const Transform& transform) {
    // Follows where the local x axis ends up in the xy plane. A quarter turn about z takes it to
    // (0, 1, 0), which gives pi / 2; a tilt out of the plane only shortens it.
    const glm::vec3 right = transform.rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    return std::atan2(right.y, right.x);
}

Collider2D& PhysicsWorld2D::ColliderOf(b2Fixture& fixture) {
    // Holds for fixtures made by BuildFixture, which stores the collider's address there.
    return *reinterpret_cast<Collider2D*>(fixture.GetUserData().pointer);
}

// The order matters. AfterStep puts back the velocities of driven bodies before WriteBack looks at
// them, pairs are read from the contacts the step left, and Dispatch comes last because game code
// may then add or remove bodies.
void PhysicsWorld2D::FixedStep(float step) {
    SyncBeforeStep(step);
    world_->Step(step, kVelocityIterations, kPositionIterations);
    AfterStep();
    WriteBack();
    CollectPairs();
    MakeEvents();
    Dispatch();
}

// ---- joining and leaving ----------------------------------------------------------------

void PhysicsWorld2D::AddBody(Rigidbody2D& body) {
    // Joining twice does nothing.
    if (body.entry_) return;
    assert(!world_->IsLocked() && "bodies join between steps");
    PhysicsEntry2D& entry = NewEntry(PhysicsEntry2D::Kind::Body, body.gameObject());
    entry.body = &body;
    const Transform& transform = entry.owner->transform();
    b2BodyDef def;
    def.type = TypeOf(body);
    def.position = ToBox2d(glm::vec2(transform.position()));
    def.angle = AngleOf(transform);
    // The pending velocities were set before there was a Box2D body to take them; the angular one
    // is in degrees, Box2D's in radians.
    if (def.type != b2_staticBody) {
        def.linearVelocity = ToBox2d(body.pendingVelocity_);
        def.angularVelocity = glm::radians(body.pendingAngularVelocity_);
    }
    def.linearDamping = body.linearDamping();
    def.angularDamping = body.angularDamping();
    def.gravityScale = body.gravityScale();
    def.fixedRotation = body.constraints() == RigidbodyConstraints2D::FreezeRotation;
    def.bullet = body.collisionDetectionMode() == CollisionDetectionMode2D::Continuous;
    // Entries are allocated one by one, so this address holds while the list grows or is
    // reordered. EnterEvent reads it back.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&entry);
    entry.box2d = world_->CreateBody(&def);
    entry.version = transform.Version();
    // Used up, so that a later join does not start with an old velocity.
    body.pendingVelocity_ = glm::vec2(0.0f);
    body.pendingAngularVelocity_ = 0.0f;
    body.world_ = this;
    body.entry_ = &entry;
    body.body_ = entry.box2d;
    // Any Rigidbody2D further up counts, enabled or not. WriteBack uses the result to write outer
    // bodies first.
    for (const GameObject* node = entry.owner->parent(); node && !entry.nested; node = node->parent()) {
        entry.nested = node->GetComponent<Rigidbody2D>() != nullptr;
    }
    for (Collider2D* collider : entry.owner->GetComponentsInChildren<Collider2D>()) {
        // Colliders under a nearer body belong to that one, and disabled ones join through their
        // own OnEnable.
        if (!collider->IsActiveAndEnabled() || collider->gameObject().GetComponentInParent<Rigidbody2D>() != &body) {
            continue;
        }
        // A collider that was static until its body came keeps no body of its own.
        if (collider->entry_) {
            // The touches it had as a static collider are forgotten, so those that go on are
            // reported as new ones of this body.
            DropPairsOf(*collider);
            DeleteEntry(*collider->entry_);
        }
        Attach(entry, *collider);
    }
    ApplyMass(entry);
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D& body) {
    PhysicsEntry2D* entry = body.entry_;
    if (!entry) return;
    // A copy, because DeleteEntry destroys the entry and its list, and the colliders are needed
    // after it.
    const std::vector<Collider2D*> colliders = entry->colliders;
    for (Collider2D* collider : colliders) DropPairsOf(*collider);
    DeleteEntry(*entry);
    // Colliders that stay enabled without their body are static from now on.
    for (Collider2D* collider : colliders) {
        // DeleteEntry cleared their links, so AddCollider takes them. Should the body still count
        // as enabled, it leaves them for the next AddBody to gather.
        if (collider->IsActiveAndEnabled()) AddCollider(*collider);
    }
}

// A collider ends up in one of two ways: as a fixture of the enabled body above it, or on a static
// Box2D body of its own.
void PhysicsWorld2D::AddCollider(Collider2D& collider) {
    if (collider.entry_) return;
    assert(!world_->IsLocked() && "colliders join between steps");
    Rigidbody2D* body = collider.gameObject().GetComponentInParent<Rigidbody2D>();
    // A disabled body is no body here: the collider becomes static.
    if (body && body->IsActiveAndEnabled()) {
        // A body that has not joined yet gathers its colliders when it does.
        if (!body->entry_) return;
        Attach(*body->entry_, collider);
        ApplyMass(*body->entry_);
        return;
    }
    PhysicsEntry2D& entry = NewEntry(PhysicsEntry2D::Kind::Static, collider.gameObject());
    const Transform& transform = entry.owner->transform();
    // A b2BodyDef is static unless told otherwise, so only the pose has to be set.
    b2BodyDef def;
    def.position = ToBox2d(glm::vec2(transform.position()));
    def.angle = AngleOf(transform);
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&entry);
    entry.box2d = world_->CreateBody(&def);
    entry.version = transform.Version();
    Attach(entry, collider);
}

void PhysicsWorld2D::RemoveCollider(Collider2D& collider) {
    PhysicsEntry2D* entry = collider.entry_;
    if (!entry) return;
    // Forgotten before the next comparison, so leaving the world sends no trigger exit.
    DropPairsOf(collider);
    // A static entry has just this one collider and goes with it.
    if (entry->kind == PhysicsEntry2D::Kind::Static) {
        DeleteEntry(*entry);
        return;
    }
    DestroyFixture(collider);
    std::erase(entry->colliders, &collider);
    // Cleared only now: DestroyFixture reaches the Box2D body through `entry_`.
    collider.entry_ = nullptr;
    collider.world_ = nullptr;
    ApplyMass(*entry);
}

// The pairs are kept, unlike in RemoveCollider. They are matched by instance id and not by
// fixture, so a touch that the new fixture takes up again is neither an exit nor an enter.
void PhysicsWorld2D::RebuildFixture(Collider2D& collider) {
    PhysicsEntry2D* entry = collider.entry_;
    if (!entry) return;
    DestroyFixture(collider);
    BuildFixture(collider);
    ApplyMass(*entry);
}

PhysicsEntry2D& PhysicsWorld2D::NewEntry(PhysicsEntry2D::Kind kind, GameObject& owner) {
    auto entry = std::make_unique<PhysicsEntry2D>();
    entry->kind = kind;
    entry->owner = &owner;
    // An entry knows its place in the list, which lets DeleteEntry take it out without a search.
    entry->index = entries_.size();
    entries_.push_back(std::move(entry));
    return *entries_.back();
}

void PhysicsWorld2D::DeleteEntry(PhysicsEntry2D& entry) {
    assert(!world_->IsLocked() && "bodies leave between steps");
    // Its fixtures and contacts go with it.
    world_->DestroyBody(entry.box2d);
    // The fixtures died with the body, so the pointers are only cleared; destroying them again
    // would touch freed memory.
    for (Collider2D* collider : entry.colliders) {
        collider->fixture_ = nullptr;
        collider->entry_ = nullptr;
        collider->world_ = nullptr;
    }
    if (entry.body) {
        entry.body->entry_ = nullptr;
        entry.body->world_ = nullptr;
        entry.body->body_ = nullptr;
    }
    // The last entry fills the gap. Of five entries, deleting number 1 moves number 4 into its
    // place and sets its index to 1. The move destroys `entry`, hence the copy of the index, and
    // nothing may read `entry` afterwards.
    const std::size_t index = entry.index;
    if (index + 1 != entries_.size()) {
        entries_[index] = std::move(entries_.back());
        entries_[index]->index = index;
    }
    entries_.pop_back();
}

// ---- fixtures and mass --------------------------------------------------------------------

void PhysicsWorld2D::Attach(PhysicsEntry2D& entry, Collider2D& collider) {
    // The links come first, since BuildFixture finds the Box2D body through `entry_`. For a
    // dynamic body the caller has to follow with ApplyMass.
    collider.world_ = this;
    collider.entry_ = &entry;
    entry.colliders.push_back(&collider);
    BuildFixture(collider);
}

void PhysicsWorld2D::BuildFixture(Collider2D& collider) {
    const PhysicsEntry2D& entry = *collider.entry_;
    // Noted even when no shape comes of it, so SyncEntry does not try again, and log again, until
    // the collider's placement changes.
    collider.placement_ = PlacementOf(collider, entry);
    collider.version_ = collider.transform().Version();
    collider.layer_ = collider.gameObject().layer();
    const std::unique_ptr<b2Shape> shape = collider.MakeShape(collider.placement_);
    if (!shape) return;
    b2FixtureDef def;
    // CreateFixture makes its own copy of the shape, so ours may go at the end of this method.
    def.shape = shape.get();
    def.friction = collider.sharedMaterial().friction;
    def.restitution = collider.sharedMaterial().bounciness;
    // Mass is spread by area, then scaled to the body's mass.
    def.density = 1.0f;
    def.isSensor = collider.isTrigger();
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);
    collider.fixture_ = entry.box2d->CreateFixture(&def);
}

void PhysicsWorld2D::DestroyFixture(Collider2D& collider) {
    // A collider whose settings gave no shape has nothing to destroy.
    if (!collider.fixture_) return;
    assert(!world_->IsLocked() && "fixtures change between steps");
    collider.entry_->box2d->DestroyFixture(collider.fixture_);
    collider.fixture_ = nullptr;
}

// Box2D works out mass from area again whenever a fixture with density comes or goes or the type
// changes, so this has to run after such changes. It keeps the centre of mass that the shapes give
// and sets the total to the body's own mass.
void PhysicsWorld2D::ApplyMass(PhysicsEntry2D& entry) {
    b2Body& box2d = *entry.box2d;
    if (!entry.body || box2d.GetType() != b2_dynamicBody) return;
    box2d.ResetMassData();
    b2MassData data;
    box2d.GetMassData(&data);
    const float mass = entry.body->mass();
    const float offCenter = b2Dot(data.center, data.center);
    // Box2D's inertia is about the body's origin: scale the part about the centre of mass.
    const float scale = data.mass > 0.0f ? mass / data.mass : 0.0f;
    // Say the shapes give mass 2, centre (1, 0) and inertia 3 about the origin: 1 of it is about
    // the centre. For a body of mass 6 the scale is 3, and the result is 1 * 3 + 6 * 1 = 9.
    data.I = (data.I - data.mass * offCenter) * scale + mass * offCenter;
    data.mass = mass;
    box2d.SetMassData(&data);
}

void PhysicsWorld2D::ApplySettings(Rigidbody2D& body) {
    // The body must have joined: `entry_` is not checked.
    PhysicsEntry2D& entry = *body.entry_;
    b2Body& box2d = *entry.box2d;
    const b2BodyType type = TypeOf(body);
    if (box2d.GetType() != type) {
        assert(!world_->IsLocked() && "bodies change type between steps");
        box2d.SetType(type);
        // Set only on a real change of type, as that is when Box2D drops the contacts.
        entry.holdPairs = kHoldSteps;
        // Made kinematic, it stops where it is; made static, Box2D stopped it.
        if (type == b2_kinematicBody) {
            box2d.SetLinearVelocity({0.0f, 0.0f});
            box2d.SetAngularVelocity(0.0f);
        }
    }
    box2d.SetFixedRotation(body.constraints() == RigidbodyConstraints2D::FreezeRotation);
    // Last, because SetType and SetFixedRotation can both make Box2D compute the mass from area
    // again.
    ApplyMass(entry);
}

ShapePlacement2D PhysicsWorld2D::PlacementOf(const Collider2D& collider, const PhysicsEntry2D& entry) const {
    const Transform& frame = entry.owner->transform();
    const Transform& own = collider.transform();
    ShapePlacement2D placement;
    placement.scale = glm::vec2(own.lossyScale());
    // On the body's own object the shape sits at the origin, unturned; only the scale counts.
    if (&frame == &own) return placement;
    const float frameAngle = AngleOf(frame);
    // With the body at (2, 0) turned by 90 degrees and the collider at (2, 3), the difference (0,
    // 3) turns back to (3, 0). Both positions are in world units, so the parents' scales are
    // already in it.
    placement.position = Rotate(glm::vec2(own.position() - frame.position()), -frameAngle);
    placement.angle = AngleOf(own) - frameAngle;
    return placement;
}

// To be called when a collider leaves its entry. Besides forgetting its touches, it keeps
// CollectPairs from following pointers to a collider that is gone or has no entry.
void PhysicsWorld2D::DropPairsOf(const Collider2D& collider) {
    const auto involves = [&collider](const Pair& pair) { return pair.first == &collider || pair.second == &collider; };
    std::erase_if(previousPairs_, involves);
}

// ---- the step ----------------------------------------------------------------------------

void PhysicsWorld2D::SyncBeforeStep(float step) {
    for (std::size_t k = 0; k < entries_.size(); ++k) SyncEntry(*entries_[k], step);
}

// Brings one Box2D body up to date with its Transform, layers and placements, then sets up a
// kinematic move if one was asked for.
void PhysicsWorld2D::SyncEntry(PhysicsEntry2D& entry, float step) {
    b2Body& box2d = *entry.box2d;
    const Transform& transform = entry.owner->transform();
    const unsigned version = transform.Version();
    if (version != entry.version) {
        // Put there, not moved there: a Transform written by the game teleports.
        entry.version = version;
        box2d.SetTransform(ToBox2d(glm::vec2(transform.position())), AngleOf(transform));
        box2d.SetAwake(true);
    }
    for (Collider2D* collider : entry.colliders) {
        if (collider->layer_ != collider->gameObject().layer()) {
            // Stored before the contacts are filtered again, because the filter reads this value.
            collider->layer_ = collider->gameObject().layer();
            if (collider->fixture_) collider->fixture_->Refilter();
        }
        const unsigned colliderVersion = collider->transform().Version();
        if (colliderVersion == collider->version_) continue;
        collider->version_ = colliderVersion;
        // A new version alone is no reason to rebuild: a child carried along by its body has moved
        // in the world but not in the body. The fixture is rebuilt only when its scale or its pose
        // in the body differs.
        if (!PlacementOf(*collider, entry).Near(collider->placement_)) RebuildFixture(*collider);
    }
    Rigidbody2D* body = entry.body;
    if (!body) return;
    // Driven by a velocity instead of being put there, so that it pushes what is in its way.
    entry.driven = box2d.GetType() == b2_kinematicBody && (body->targetPosition_ || body->targetRotation_);
    if (entry.driven) {
        entry.restoreLinear = ToGlm(box2d.GetLinearVelocity());
        entry.restoreAngular = box2d.GetAngularVelocity();
        // From (1, 0) to (1.5, 0) in a step of 0.02 takes 25 units per second. With only a
        // rotation asked for, the linear velocity stays as it was.
        if (body->targetPosition_) {
            box2d.SetLinearVelocity(ToBox2d((*body->targetPosition_ - ToGlm(box2d.GetPosition())) / step));
        }
        // From 350 to 10 degrees the difference is -340; the remainder makes it +20.
        if (body->targetRotation_) {
            // The short way round.
            const float turn = std::remainder(glm::radians(*body->targetRotation_) - box2d.GetAngle(), 2.0f * b2_pi);
            box2d.SetAngularVelocity(turn / step);
        }
        // A target lasts for one step.
        body->targetPosition_.reset();
        body->targetRotation_.reset();
        box2d.SetAwake(true);
    }
    // Taken after the driving velocities are set, so a contact made by a driven body is reported
    // with the speed it really moved at.
    entry.linearBefore = ToGlm(box2d.GetLinearVelocity());
    entry.angularBefore = box2d.GetAngularVelocity();
}

void PhysicsWorld2D::AfterStep() {
    for (auto& owned : entries_) {
        PhysicsEntry2D& entry = *owned;
        if (!entry.driven) continue;
        entry.driven = false;
        // Noted here because the velocity put back may be zero, and WriteBack would then take the
        // body for one at rest.
        entry.movedThisStep = true;
        entry.box2d->SetLinearVelocity(ToBox2d(entry.restoreLinear));
        entry.box2d->SetAngularVelocity(entry.restoreAngular);
    }
}

// Carries the simulated poses to the Transforms. Bodies asleep or at rest are passed over unless
// they were driven, and static entries never write.
void PhysicsWorld2D::WriteBack() {
    // Bodies inside other bodies go last: a parent written after its child would carry the
    // child off its simulated pose.
    for (bool nested : {false, true}) {
        for (auto& owned : entries_) {
            PhysicsEntry2D& entry = *owned;
            if (entry.kind != PhysicsEntry2D::Kind::Body || entry.nested != nested) continue;
            const b2Body& box2d = *entry.box2d;
            // A kinematic body at rest (a ball held by a moving launcher) is where its
            // Transform put it: writing it back would only round its local pose.
            const bool moving = box2d.GetType() == b2_dynamicBody
                                    ? box2d.IsAwake()
                                    : box2d.GetType() == b2_kinematicBody &&
                                          (box2d.GetLinearVelocity().LengthSquared() > 0.0f ||
                                           box2d.GetAngularVelocity() != 0.0f);
            entry.movedThisStep = entry.movedThisStep || moving;
            if (!entry.movedThisStep) continue;
            Transform& transform = entry.owner->transform();
            const glm::vec2 position = ToGlm(box2d.GetPosition());
            // Depth is kept from the Transform, while the rotation becomes a pure turn about z.
            transform.SetPositionAndRotation({position, transform.position().z},
                                             glm::angleAxis(box2d.GetAngle(), glm::vec3(0.0f, 0.0f, 1.0f)));
        }
    }
    // The colliders moved with their bodies: their place in them is as it was.
    for (auto& owned : entries_) {
        PhysicsEntry2D& entry = *owned;
        if (!entry.movedThisStep) continue;
        entry.movedThisStep = false;
        // Otherwise the next SyncEntry would take our own write for a teleport by the game. Read
        // only after both passes, since writing one body can move the objects below it.
        entry.version = entry.owner->transform().Version();
        for (Collider2D* collider : entry.colliders) collider->version_ = collider->transform().Version();
    }
}

// ---- contacts and callbacks --------------------------------------------------------------

void PhysicsWorld2D::CollectPairs() {
    // Builds this step's list of touching pairs, sorted by id and with no pair twice.
    pairs_.clear();
    for (b2Contact* contact = world_->GetContactList(); contact; contact = contact->GetNext()) {
        // Box2D also lists contacts whose bounds overlap without the shapes touching.
        if (!contact->IsTouching()) continue;
        Collider2D& a = ColliderOf(*contact->GetFixtureA());
        Collider2D& b = ColliderOf(*contact->GetFixtureB());
        const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        // The lower id goes first, so a pair has the same key whichever fixture Box2D calls A.
        // `firstIsA` remembers the swap for EnterEvent.
        const bool firstIsA = a.InstanceId() < b.InstanceId();
        Collider2D* first = firstIsA ? &a : &b;
        Collider2D* second = firstIsA ? &b : &a;
        pairs_.push_back({first->InstanceId(), second->InstanceId(), first, second, trigger, contact, firstIsA});
    }
    // A frozen body is static to Box2D, which makes no contacts between static bodies. Its pairs
    // are therefore held as long as it is frozen, and the hold count covers the steps after its
    // release.
    const auto holding = [](const Collider2D* collider) {
        const PhysicsEntry2D* entry = collider->entry_;
        return entry->holdPairs > 0 || (entry->body && entry->body->isFrozen());
    };
    for (const Pair& pair : previousPairs_) {
        if (!holding(pair.first) && !holding(pair.second)) continue;
        Pair held = pair;
        // The contact belonged to an earlier step and may no longer exist.
        held.contact = nullptr;
        pairs_.push_back(held);
    }
    // Lowered after it was tested: a count of 2 holds the pairs in this step and the next, and is
    // 0 for the one after.
    for (auto& entry : entries_) entry->holdPairs = std::max(0, entry->holdPairs - 1);
    const auto before = [](const Pair& a, const Pair& b) {
        return a.firstId != b.firstId ? a.firstId < b.firstId : a.secondId < b.secondId;
    };
    const auto same = [](const Pair& a, const Pair& b) { return a.firstId == b.firstId && a.secondId == b.secondId; };
    // Stable: a pair Box2D reports keeps its contact over the held copy.
    std::stable_sort(pairs_.begin(), pairs_.end(), before);
    // Of equal neighbours the first stays; those from Box2D were added ahead of the held ones.
    pairs_.erase(std::unique(pairs_.begin(), pairs_.end(), same), pairs_.end());
}

// A pair only in the new list is an enter, one only in the old list an exit. Solid pairs end
// without an event.
void PhysicsWorld2D::MakeEvents() {
    events_.clear();
    const auto emit = [this](const Pair& pair, Event::Kind kind) {
        Event event;
        if (kind == Event::Kind::CollisionEnter) event = EnterEvent(pair);
        event.kind = kind;
        event.first = pair.first;
        event.second = pair.second;
        events_.push_back(std::move(event));
    };
    ContactEvents::Compare(
        pairs_, previousPairs_,
        [&emit](const Pair& pair) { emit(pair, pair.trigger ? Event::Kind::TriggerEnter : Event::Kind::CollisionEnter); },
        [&emit](const Pair& pair) {
            if (pair.trigger) emit(pair, Event::Kind::TriggerExit);
        });
    // Done before Dispatch, so that a collider removed in a callback is dropped from the very list
    // the next step compares with.
    previousPairs_.swap(pairs_);
}

PhysicsWorld2D::Event PhysicsWorld2D::EnterEvent(const Pair& pair) const {
    // A new pair always comes from a contact Box2D reports.
    assert(pair.contact);
    b2WorldManifold manifold;
    pair.contact->GetWorldManifold(&manifold);
    // At least 1, which keeps the division below off zero.
    const int points = std::max(1, pair.contact->GetManifold()->pointCount);
    glm::vec2 at{0.0f};
    for (int p = 0; p < points; ++p) at += ToGlm(manifold.points[p]);
    at /= static_cast<float>(points);
    // Speed of the body at the contact point: its linear velocity plus spin times the arm turned a
    // quarter. A spin of 2 with an arm of (0.5, 0) adds (0, 1). A collider without a body stands
    // still.
    const auto velocityAt = [&at](b2Fixture& fixture) {
        const auto& entry = *reinterpret_cast<const PhysicsEntry2D*>(fixture.GetBody()->GetUserData().pointer);
        if (!entry.body) return glm::vec2(0.0f);
        const glm::vec2 arm = at - ToGlm(fixture.GetBody()->GetWorldCenter());
        return entry.linearBefore + entry.angularBefore * glm::vec2(-arm.y, arm.x);
    };
    const glm::vec2 va = velocityAt(*pair.contact->GetFixtureA());
    const glm::vec2 vb = velocityAt(*pair.contact->GetFixtureB());
    // Box2D's normal points from A to B.
    const glm::vec2 towardB = ToGlm(manifold.normal);
    Event event;
    event.point = at;
    // If A is the first of the pair, the way to the first is against Box2D's normal. The velocity
    // is the second's minus the first's, whichever of them is A.
    event.normalToFirst = pair.firstIsA ? -towardB : towardB;
    event.secondRelativeToFirst = pair.firstIsA ? vb - va : va - vb;
    return event;
}

void PhysicsWorld2D::Dispatch() {
    const auto deliver = [](const Event& event, const Ref<Collider2D>& self, const Ref<Collider2D>& other,
                            glm::vec2 normal, glm::vec2 relative) {
        Collision2D collision;
        // For triggers the struct stays empty; their callbacks are given only the other collider.
        if (event.kind == Event::Kind::CollisionEnter) {
            collision = {relative,    other.Get(), self.Get(), &other->gameObject(), other->attachedRigidbody(),
                         event.point, normal};
        }
        for (const Ref<Component>& handle : ReceiversOf(*self)) {
            Component* receiver = handle.Get();
            // Asked again before each receiver: the callback just run may have disabled or
            // destroyed this component or either collider.
            if (!receiver || !receiver->IsActiveAndEnabled() || !ContactEvents::Live(self) || !ContactEvents::Live(other)) {
                continue;
            }
            switch (event.kind) {
                case Event::Kind::TriggerEnter:
                    receiver->OnTriggerEnter2D(*other);
                    break;
                case Event::Kind::TriggerExit:
                    receiver->OnTriggerExit2D(*other);
                    break;
                case Event::Kind::CollisionEnter:
                    receiver->OnCollisionEnter2D(collision);
                    break;
            }
        }
    };
    // Callbacks may add or remove bodies and colliders, which leaves this list alone.
    ContactEvents::Deliver(events_, deliver);
    events_.clear();
}

// ---- layers ------------------------------------------------------------------------------

void PhysicsWorld2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    // Checked first, since the layers are used as array index and shift count.
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        Log::Error("Physics2D: layers {} and {} must be within 0..31", a, b);
        return;
    }
    // Ignoring layer 3 clears bit 3 of the row: 0xFFFFFFFF becomes 0xFFFFFFF7. Both rows are
    // changed, so the answer does not depend on the order of the layers.
    const auto set = [ignore](std::uint32_t& row, int bit) {
        row = ignore ? row & ~(1u << bit) : row | (1u << bit);
    };
    set(collides_[static_cast<std::size_t>(a)], b);
    set(collides_[static_cast<std::size_t>(b)], a);
    for (auto& entry : entries_) {
        for (Collider2D* collider : entry->colliders) {
            // Fixtures that already overlap were judged by the old rule; this has Box2D ask the
            // filter again.
            if (collider->fixture_) collider->fixture_->Refilter();
        }
    }
}

bool PhysicsWorld2D::GetIgnoreLayerCollision(int a, int b) const {
    // A layer out of range counts as not ignored, without a log line.
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return !LayersCollide(a, b);
}

}  // namespace engine
