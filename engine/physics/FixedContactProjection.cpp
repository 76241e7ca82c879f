#include "engine/physics/FixedContactProjection.h"

#include "engine/physics/DiscContacts.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace engine {
namespace {

// A point whose two sides have slid apart across the normal by more than this (units) is
// stale: the features that made it no longer meet, and its normal may lead anywhere.
constexpr btScalar kStaleDrift = btScalar(0.01);
// A contact normal within about 25° of a box face's is taken as that face's.
constexpr btScalar kFaceAlignment = btScalar(0.9);

// A body that moves by the solver: dynamic, awake and with mass.
btRigidBody* Moving(const btCollisionObject& object) {
    // Manifolds name their bodies const; the pass moves the body.
    btRigidBody* body = btRigidBody::upcast(const_cast<btCollisionObject*>(&object));
    if (!body || body->isStaticOrKinematicObject() || !body->isActive() || body->getInvMass() == 0) return nullptr;
    return body;
}

struct Deepest {
    btScalar depth = 0;
    btVector3 normal{0, 0, 0};  // from the fixed object towards the body
    btVector3 point{0, 0, 0};   // on the body
};

// The deepest point of the manifold at the poses just integrated: each point is carried
// with its two bodies, as Bullet refreshes a manifold.
Deepest DeepestOf(const btPersistentManifold& manifold, bool bodyIsFirst) {
    const btTransform& pose0 = manifold.getBody0()->getWorldTransform();
    const btTransform& pose1 = manifold.getBody1()->getWorldTransform();
    Deepest deepest;
    for (int k = 0; k < manifold.getNumContacts(); ++k) {
        const btManifoldPoint& contact = manifold.getContactPoint(k);
        const btVector3 onA = pose0 * contact.m_localPointA;
        const btVector3 onB = pose1 * contact.m_localPointB;
        const btScalar depth = -(onA - onB).dot(contact.m_normalWorldOnB);
        if (depth <= deepest.depth) continue;
        const btVector3 drift = onA + contact.m_normalWorldOnB * depth - onB;
        if (drift.length2() > kStaleDrift * kStaleDrift) continue;
        deepest = {depth, bodyIsFirst ? contact.m_normalWorldOnB : -contact.m_normalWorldOnB, bodyIsFirst ? onA : onB};
    }
    return deepest;
}

// The box that `part` of `fixed` names (its child in a compound), with its pose; null for any
// other shape.
const btBoxShape* BoxOf(const btCollisionObject& fixed, int part, btTransform& pose) {
    const btCollisionShape* shape = fixed.getCollisionShape();
    pose = fixed.getWorldTransform();
    if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
        const auto& compound = static_cast<const btCompoundShape&>(*shape);
        if (part < 0 || part >= compound.getNumChildShapes()) return nullptr;
        pose = pose * compound.getChildTransform(part);
        shape = compound.getChildShape(part);
    }
    return shape->getShapeType() == BOX_SHAPE_PROXYTYPE ? static_cast<const btBoxShape*>(shape) : nullptr;
}

// How deep a coin lies below the face of a box its contact leans on: the lowest point of its
// rim, wherever that has turned to. False when the normal is no face's or the lowest point
// not over the face.
bool FaceDepth(const DiscContacts::Cylinder& cylinder, const btTransform& pose, const btVector3& half,
               const btVector3& normal, Deepest& out) {
    const btMatrix3x3& basis = pose.getBasis();
    int face = 0;
    btScalar alignment = 0;
    for (int k = 0; k < 3; ++k) {
        const btScalar along = basis.getColumn(k).dot(normal);
        if (btFabs(along) > btFabs(alignment)) {
            alignment = along;
            face = k;
        }
    }
    if (btFabs(alignment) < kFaceAlignment) return false;
    const btScalar side = alignment > 0 ? btScalar(1) : btScalar(-1);
    const btVector3 faceNormal = basis.getColumn(face) * side;
    const btVector3 lowest = cylinder.Support(-faceNormal);
    const btVector3 local = pose.invXform(lowest);
    for (int k = 0; k < 3; ++k) {
        if (k != face && btFabs(local[k]) > half[k]) return false;
    }
    out = {half[face] - local[face] * side, faceNormal, lowest};
    return true;
}

// How deep a coin lies in a box, from the poses alone. A sliding or tilting coin's contact
// points are material points from the start of the step and drift off the rim's lowest point
// as it turns; they miss how deep it dips. On a face the lowest point tells; on an edge or a
// corner (a coin landing tilted on the plate's front top edge sank 0.044 past its points) the
// contact test itself, run at the poses now. What these find replaces the points even where
// a point reads deeper: each part of a compound has a manifold of its own, and the box lies
// wholly below the plane of its face, so lifting the lowest rim point onto it clears the
// coin of the box; off the faces the test now is exact. False when the body is no cylinder
// or the object no box: the points hold then.
bool DepthInBox(const btRigidBody& body, const btCollisionObject& fixed, int part, const btVector3& normal,
                Deepest& out) {
    const btCollisionShape& shape = *body.getCollisionShape();
    if (shape.getShapeType() != CYLINDER_SHAPE_PROXYTYPE) return false;
    btTransform pose;
    const btBoxShape* box = BoxOf(fixed, part, pose);
    if (!box) return false;
    const DiscContacts::Cylinder cylinder =
        DiscContacts::Cylinder::From(body.getWorldTransform(), static_cast<const btCylinderShape&>(shape));
    const btVector3 half = box->getHalfExtentsWithMargin();
    if (FaceDepth(cylinder, pose, half, normal, out)) return true;
    DiscContacts::Manifold contacts;
    DiscContacts::Hint fresh;
    DiscContacts::CylinderBox(cylinder, {pose, half}, 0, fresh, contacts);
    out = {};
    for (int k = 0; k < contacts.count; ++k) {
        const DiscContacts::Point& point = contacts.points[static_cast<std::size_t>(k)];
        if (-point.distance <= out.depth) continue;
        out = {-point.distance, point.normalOnB, point.pointOnB + point.normalOnB * point.distance};
    }
    return true;
}

btVector3 VelocityAt(const btCollisionObject& object, const btVector3& point) {
    const btRigidBody* body = btRigidBody::upcast(&object);
    if (!body) return btVector3(0, 0, 0);
    return body->getVelocityInLocalPoint(point - body->getCenterOfMassPosition());
}

// Takes the closing speed out at the contact point, through both the body's motion and its
// spin: removed from the motion alone, the rim speed of a tumbling coin would throw it up.
void StopClosing(btRigidBody& body, const Deepest& deepest, btScalar closing) {
    const btVector3 arm = deepest.point - body.getCenterOfMassPosition();
    const btVector3& normal = deepest.normal;
    const btScalar inverseMass =
        body.getInvMass() + normal.dot((body.getInvInertiaTensorWorld() * arm.cross(normal)).cross(arm));
    if (inverseMass <= 0) return;
    body.applyImpulse(-normal * (closing / inverseMass), arm);
}

}  // namespace

void FixedContactProjection::Apply(std::span<btPersistentManifold* const> manifolds, btScalar slop,
                                   const std::function<bool(const btCollisionObject&)>& isHeld) {
    const auto isFixed = [&isHeld](const btCollisionObject& object) {
        return object.hasContactResponse() && object.isStaticOrKinematicObject() && !isHeld(object);
    };
    for (const btPersistentManifold* each : manifolds) {
        const btPersistentManifold& manifold = *each;
        btRigidBody* body0 = Moving(*manifold.getBody0());
        btRigidBody* body1 = Moving(*manifold.getBody1());
        const bool bodyIsFirst = body0 && isFixed(*manifold.getBody1());
        if (!bodyIsFirst && !(body1 && isFixed(*manifold.getBody0()))) continue;
        btRigidBody& body = bodyIsFirst ? *body0 : *body1;
        const btCollisionObject& fixed = bodyIsFirst ? *manifold.getBody1() : *manifold.getBody0();
        Deepest deepest = DeepestOf(manifold, bodyIsFirst);
        const btManifoldPoint& first = manifold.getContactPoint(0);
        const btVector3 normal = bodyIsFirst ? first.m_normalWorldOnB : -first.m_normalWorldOnB;
        DepthInBox(body, fixed, bodyIsFirst ? first.m_index1 : first.m_index0, normal, deepest);
        if (deepest.depth <= slop) continue;
        btTransform pose = body.getWorldTransform();
        pose.getOrigin() += deepest.normal * (deepest.depth - slop);
        body.proceedToTransform(pose);
        const btScalar closing = (VelocityAt(body, deepest.point) - VelocityAt(fixed, deepest.point)).dot(deepest.normal);
        if (closing < 0) StopClosing(body, deepest, closing);
    }
}

}  // namespace engine
