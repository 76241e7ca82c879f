#pragma once

#include <LinearMath/btTransform.h>

#include <array>

class btCylinderShape;

namespace engine {

// Analytic contacts of a cylinder (a coin is a flat one) against a box, a plane or another
// cylinder. A separating-axis test over the directions along which these shapes can touch
// finds the contact normal and depth; the touching features (a face, the curved side, a rim
// point; a box face, edge or corner) are then clipped against each other into a manifold of
// up to four points. No iteration over support maps and no perturbation, so a resting coin
// costs a handful of dot products.
//
// Everything is in world space. A point lies on shape B, its normal points from B towards A
// and a negative distance is a penetration: the form Bullet's manifold results take.
class DiscContacts {
public:
    struct Cylinder {
        btVector3 center;
        btVector3 axis;  // unit
        // Unit directions across the axis, fixed in the body, so that the points sampled on
        // a face stay the same material points from step to step (warm starting needs that).
        btVector3 radialU;
        btVector3 radialV;
        btScalar radius;
        btScalar halfHeight;

        // `upAxis` is the body-frame axis of the cylinder (0, 1 or 2).
        static Cylinder From(const btTransform& pose, int upAxis, btScalar radius, btScalar halfHeight);
        static Cylinder From(const btTransform& pose, const btCylinderShape& shape);

        // The point of the cylinder farthest along `direction` (unit): on a rim, or the
        // middle of a face when the face is square to it.
        btVector3 Support(const btVector3& direction) const;
    };

    struct Box {
        btTransform pose;
        btVector3 halfExtents;
    };

    // The solid half-space below normal · x = constant.
    struct Plane {
        btVector3 normal;  // unit, pointing out of the solid
        btScalar constant;
    };

    struct Point {
        btVector3 pointOnB;
        btVector3 normalOnB;
        btScalar distance;
    };

    struct Manifold {
        static constexpr int kCapacity = 4;
        std::array<Point, kCapacity> points;
        int count = 0;
    };

    // What a pair keeps from one step to the next: the axis its test settled on, in the
    // cylinder's frame. Tried first, it proves most separated pairs apart at once and spares
    // touching ones the search through rims and edges.
    struct Hint {
        btVector3 localAxis{0, 0, 0};
        btScalar separation = 0;
        bool valid = false;
        // Last step's points on A, in A's frame: of near-equal candidates these are kept, so
        // that the solver's warm-started impulses stay with them.
        std::array<btVector3, 4> kept;
        int keptCount = 0;
    };

    // Gaps up to `maxDistance` still give (speculative) points; farther shapes give none.
    static void CylinderBox(const Cylinder& a, const Box& b, btScalar maxDistance, Hint& hint, Manifold& out);
    static void CylinderCylinder(const Cylinder& a, const Cylinder& b, btScalar maxDistance, Hint& hint,
                                 Manifold& out);
    static void CylinderPlane(const Cylinder& a, const Plane& b, btScalar maxDistance, Manifold& out);
};

}  // namespace engine
