#include "engine/physics/DiscCollisionAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/CollisionShapes/btStaticPlaneShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cassert>
#include <new>

namespace engine {
namespace {

DiscContacts::Cylinder CylinderOf(const btCollisionObjectWrapper& wrapper) {
    return DiscContacts::Cylinder::From(wrapper.getWorldTransform(),
                                        static_cast<const btCylinderShape&>(*wrapper.getCollisionShape()));
}

DiscContacts::Box BoxOf(const btCollisionObjectWrapper& wrapper) {
    const auto& shape = static_cast<const btBoxShape&>(*wrapper.getCollisionShape());
    return {wrapper.getWorldTransform(), shape.getHalfExtentsWithMargin()};
}

DiscContacts::Plane PlaneOf(const btCollisionObjectWrapper& wrapper) {
    const auto& shape = static_cast<const btStaticPlaneShape&>(*wrapper.getCollisionShape());
    const btTransform& pose = wrapper.getWorldTransform();
    const btVector3 normal = pose.getBasis() * shape.getPlaneNormal();
    return {normal, shape.getPlaneConstant() + normal.dot(pose.getOrigin())};
}

// How a shape's surface moves: its body's velocity, and how fast its farthest point turns
// about the body's origin (units per second). `reach` is how far the shape reaches from its
// own origin.
struct SurfaceMotion {
    btVector3 linear{0, 0, 0};
    btScalar turning = 0;
};

SurfaceMotion MotionOf(const btCollisionObjectWrapper& wrapper, btScalar reach) {
    const btRigidBody* body = btRigidBody::upcast(wrapper.getCollisionObject());
    if (!body) return {};
    // A part of a compound turns about the body's origin, not its own.
    const btScalar arm =
        (wrapper.getWorldTransform().getOrigin() - body->getWorldTransform().getOrigin()).length() + reach;
    return {body->getLinearVelocity(), body->getAngularVelocity().length() * arm};
}

// How far the two surfaces can close in one step of `seconds`. From their relative velocity,
// so that coins carried along together (on the plate, or a pile shoved as one) close by
// their turning alone; or, more loosely, from how far each can travel.
btScalar ClosingBound(const SurfaceMotion& a, const SurfaceMotion& b, bool relative, btScalar seconds) {
    const btScalar linear = relative ? (a.linear - b.linear).length() : a.linear.length() + b.linear.length();
    return (linear + a.turning + b.turning) * seconds;
}

btScalar ReachOf(const DiscContacts::Cylinder& cylinder) {
    return btSqrt(cylinder.radius * cylinder.radius + cylinder.halfHeight * cylinder.halfHeight);
}

bool IsCylinder(const btCollisionObjectWrapper& wrapper) {
    return wrapper.getCollisionShape()->getShapeType() == CYLINDER_SHAPE_PROXYTYPE;
}

}  // namespace

btCollisionAlgorithm* DiscCollisionAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(DiscCollisionAlgorithm));
    return new (memory) DiscCollisionAlgorithm(info, body0, body1, reachBeyondMargin);
}

DiscCollisionAlgorithm::DiscCollisionAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                               const btCollisionObjectWrapper* body0,
                                               const btCollisionObjectWrapper* body1, bool reachBeyondMargin)
    : btActivatingCollisionAlgorithm(info, body0, body1),
      manifold_(info.m_manifold),
      reachBeyondMargin_(reachBeyondMargin) {
    if (!manifold_) {
        manifold_ = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
        ownManifold_ = true;
    }
    margin_ = manifold_->getContactBreakingThreshold();
}

DiscCollisionAlgorithm::~DiscCollisionAlgorithm() {
    if (ownManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
}

void DiscCollisionAlgorithm::Register(btCollisionDispatcher& dispatcher, CreateFunc& createFunc) {
    dispatcher.registerCollisionCreateFunc(CYLINDER_SHAPE_PROXYTYPE, CYLINDER_SHAPE_PROXYTYPE, &createFunc);
    for (int other : {BOX_SHAPE_PROXYTYPE, STATIC_PLANE_PROXYTYPE}) {
        dispatcher.registerCollisionCreateFunc(CYLINDER_SHAPE_PROXYTYPE, other, &createFunc);
        dispatcher.registerCollisionCreateFunc(other, CYLINDER_SHAPE_PROXYTYPE, &createFunc);
    }
}

void DiscCollisionAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                              const btCollisionObjectWrapper* body1, const btDispatcherInfo& dispatchInfo,
                                              btManifoldResult* result) {
    if (!manifold_) return;
    result->setPersistentManifold(manifold_);
    // DiscContacts puts the cylinder first; when Bullet handed it second, the points come
    // back on the wrong body and are turned round below.
    const bool swapped = !IsCylinder(*body0);
    const btCollisionObjectWrapper& cylinder = swapped ? *body1 : *body0;
    const btCollisionObjectWrapper& other = swapped ? *body0 : *body1;
    const DiscContacts::Cylinder disc = CylinderOf(cylinder);
    const int otherType = other.getCollisionShape()->getShapeType();
    DiscContacts::Cylinder otherDisc{};
    DiscContacts::Box box{};
    btScalar otherReach = 0;
    if (otherType == CYLINDER_SHAPE_PROXYTYPE) {
        otherDisc = CylinderOf(other);
        otherReach = ReachOf(otherDisc);
    } else if (otherType == BOX_SHAPE_PROXYTYPE) {
        box = BoxOf(other);
        otherReach = box.halfExtents.length();
    }
    // Points ahead of touching are made, and given to the solver, as far ahead as the two
    // bodies can close in this step, and no farther: a resting pile hands the solver its real
    // contacts alone, while a coin landing at 7 units/s (0.14 a step) meets the table before
    // it reaches it, also when that is beyond the margin the manifold keeps points for.
    constexpr btScalar kRestingReach = btScalar(0.01);
    constexpr btScalar kSafety = btScalar(1.5);
    const btScalar closing =
        ClosingBound(MotionOf(cylinder, ReachOf(disc)), MotionOf(other, otherReach), reachBeyondMargin_,
                     dispatchInfo.m_timeStep);
    const btScalar reach = kRestingReach + kSafety * closing;
    const btScalar maxDistance = reachBeyondMargin_ ? reach : btMin(margin_, reach);
    manifold_->setContactBreakingThreshold(btMax(margin_, maxDistance));
    manifold_->setContactProcessingThreshold(maxDistance);
    DiscContacts::Manifold contacts;
    switch (otherType) {
        case CYLINDER_SHAPE_PROXYTYPE:
            DiscContacts::CylinderCylinder(disc, otherDisc, maxDistance, hint_, contacts);
            break;
        case BOX_SHAPE_PROXYTYPE:
            DiscContacts::CylinderBox(disc, box, maxDistance, hint_, contacts);
            break;
        case STATIC_PLANE_PROXYTYPE:
            DiscContacts::CylinderPlane(disc, PlaneOf(other), maxDistance, contacts);
            break;
        default:
            assert(false && "DiscCollisionAlgorithm registered for a shape it does not handle");
            return;
    }
    for (int k = 0; k < contacts.count; ++k) {
        const DiscContacts::Point& point = contacts.points[static_cast<std::size_t>(k)];
        if (swapped) {
            result->addContactPoint(-point.normalOnB, point.pointOnB + point.normalOnB * point.distance,
                                    point.distance);
        } else {
            result->addContactPoint(point.normalOnB, point.pointOnB, point.distance);
        }
    }
    if (ownManifold_) result->refreshContactPoints();
}

btScalar DiscCollisionAlgorithm::calculateTimeOfImpact(btCollisionObject*, btCollisionObject*,
                                                       const btDispatcherInfo&, btManifoldResult*) {
    // Fast bodies are handled by the world's swept-sphere motion clamping instead.
    return btScalar(1);
}

void DiscCollisionAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (manifold_ && ownManifold_) manifolds.push_back(manifold_);
}

}  // namespace engine
