#pragma once

#include "engine/render/MeshData.h"

namespace engine {

// The shapes a MeshRenderer names, built at unit size around the origin so one buffer of
// each serves every object: the renderer scales them to the renderer's size, radius and
// height. Round shapes stand on the y axis, as the physics colliders do.
class PrimitiveMeshes {
public:
    static constexpr int kRoundSegments = 32;
    static constexpr int kSphereRings = 16;

    // A cube of side 1.
    static MeshData Box();
    // Radius 0.5, height 1; see MeshVertex::rim for the caps and the side.
    static MeshData Cylinder(int segments = kRoundSegments);
    // Radius 0.5.
    static MeshData Sphere(int rings = kSphereRings, int segments = kRoundSegments);
    // Radius 0.5 and `height` from end to end (at least the diameter, 1).
    static MeshData Capsule(float height, int rings = kSphereRings, int segments = kRoundSegments);
    // A square of side 1 in the xz plane, facing up.
    static MeshData Plane();
};

}  // namespace engine
