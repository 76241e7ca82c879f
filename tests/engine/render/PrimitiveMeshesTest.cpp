/*
 * Checks the generated box, cylinder, sphere, capsule and plane as plain vertex and index data,
 * without a graphics context. Each shape runs through the same two tests: one for valid indices,
 * unit normals and outward winding, one for volume, size and centring. SignedVolume supports the
 * second test and the capsule check. The remaining tests fix details of single shapes: the
 * cylinder's counts, the rim values and the shortest capsule.
 */
#include "engine/render/PrimitiveMeshes.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace engine {
namespace {

struct MeshCase {
    std::string name;
    std::function<MeshData()> build;
    // The enclosed volume, for closed shapes; 0 for the plane.
    double volume;
    glm::vec3 extent;
};

// gtest finds this overload by argument lookup and prints the shape's name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const MeshCase& shape, std::ostream* out) { *out << shape.name; }

// Adds up the tetrahedra between the origin and each triangle. Those facing away from the origin
// count positive and those facing it negative, so for a closed mesh the sum is the enclosed
// volume, and a mesh wound inside out gives a negative one. The triangle (1,0,0), (0,1,0), (0,0,1)
// adds 1/6.
double SignedVolume(const MeshData& mesh) {
    double volume = 0.0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::dvec3 a = mesh.vertices[mesh.indices[i]].position;
        const glm::dvec3 b = mesh.vertices[mesh.indices[i + 1]].position;
        const glm::dvec3 c = mesh.vertices[mesh.indices[i + 2]].position;
        volume += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return volume;
}

// The area of a regular polygon of n sides inscribed in radius 0.5, for the round shapes.
double Polygon(int sides) { return 0.5 * sides * 0.25 * std::sin(glm::two_pi<double>() / sides); }

class PrimitiveMeshesTest : public testing::TestWithParam<MeshCase> {};

TEST_P(PrimitiveMeshesTest, TrianglesFaceOutwardWithUnitNormals) {
    const MeshData mesh = GetParam().build();
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    // Asserted, not expected: the loops below use these indices to reach into the vertices, so a
    // bad one has to end the test here.
    for (std::uint32_t index : mesh.indices) ASSERT_LT(index, mesh.vertices.size());
    for (const MeshVertex& vertex : mesh.vertices) EXPECT_NEAR(glm::length(vertex.normal), 1.0f, 1e-4f);
    int inward = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::length(face) < 1e-6f) continue;  // a sliver at a pole
        // The sum of the three corner normals stands for the surface's direction, since on round
        // shapes the corners differ. A face at a right angle to it counts as inward too.
        if (glm::dot(face, a.normal + b.normal + c.normal) <= 0.0f) ++inward;
    }
    EXPECT_EQ(inward, 0) << "triangles wound against their normals are culled away";
}

TEST_P(PrimitiveMeshesTest, EnclosesItsVolumeAtUnitSize) {
    const MeshCase& c = GetParam();
    const MeshData mesh = c.build();
    if (c.volume > 0.0) {
        // Two per cent leaves room for the flat facets of the round shapes, which enclose a little
        // less than the ideal sphere or capsule.
        EXPECT_NEAR(SignedVolume(mesh), c.volume, 0.02 * c.volume);
    }
    glm::vec3 low(1e9f);
    glm::vec3 high(-1e9f);
    for (const MeshVertex& vertex : mesh.vertices) {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(high[axis] - low[axis], c.extent[axis], 1e-4f) << "axis " << axis;
        // The two ends cancel when the shape is centred: the capsule of length 3 runs from -1.5 to
        // 1.5 in y, so the difference is 3 and the sum 0.
        EXPECT_NEAR(high[axis] + low[axis], 0.0f, 1e-4f) << "centred on axis " << axis;
    }
}

constexpr int kSegments = PrimitiveMeshes::kRoundSegments;
constexpr double kPi = glm::pi<double>();

// The round shapes have radius 0.5, so the sphere's volume is 4/3 * pi * 0.125, about 0.524. The
// capsule of length 3 adds a cylinder of height 3 - 1 = 2, about 1.571. The cylinder has height 1,
// so its volume equals the area of its polygon. The last argument names each test after its shape.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveMeshesTest,
    testing::Values(MeshCase{"Box", [] { return PrimitiveMeshes::Box(); }, 1.0, {1, 1, 1}},
                    MeshCase{"Cylinder", [] { return PrimitiveMeshes::Cylinder(); }, Polygon(kSegments), {1, 1, 1}},
                    MeshCase{"Sphere", [] { return PrimitiveMeshes::Sphere(); }, 4.0 / 3.0 * kPi * 0.125, {1, 1, 1}},
                    MeshCase{"Capsule", [] { return PrimitiveMeshes::Capsule(3.0f); },
                             4.0 / 3.0 * kPi * 0.125 + kPi * 0.25 * 2.0, {1, 3, 1}},
                    MeshCase{"Plane", [] { return PrimitiveMeshes::Plane(); }, 0.0, {1, 0, 1}}),
    [](const testing::TestParamInfo<MeshCase>& shape) { return shape.param.name; });

TEST(PrimitiveMeshesCountTest, ACylinderIsTwoCapsAndASide) {
    const MeshData mesh = PrimitiveMeshes::Cylinder(kSegments);
    // Each cap has a centre and a ring; each of the side's two rings repeats its first vertex to
    // close the seam. With 8 segments that is 2 * 9 + 2 * 9 = 36 vertices, and 16 cap and 16 side
    // triangles make 96 indices.
    EXPECT_EQ(mesh.vertices.size(), static_cast<std::size_t>(2 * (1 + kSegments) + 2 * (kSegments + 1)));
    EXPECT_EQ(mesh.indices.size(), static_cast<std::size_t>(12 * kSegments));
}

TEST(PrimitiveMeshesCountTest, ACoinsRimIsItsSideAndTheEdgeOfItsFaces) {
    for (const MeshVertex& vertex : PrimitiveMeshes::Cylinder().vertices) {
        // Doubled because the radius is 0.5: the value runs from 0 at the centre to 1 at the edge.
        const float fromAxis = 2.0f * std::hypot(vertex.position.x, vertex.position.z);
        if (vertex.normal.y == 0.0f) {
            EXPECT_EQ(vertex.rim, MeshVertex::kSide);
        } else {
            EXPECT_NEAR(vertex.rim, fromAxis, 1e-5f) << "a face's rim value is its distance from the axis";
        }
    }
    for (const MeshVertex& vertex : PrimitiveMeshes::Box().vertices) EXPECT_EQ(vertex.rim, 0.0f);
}

TEST(PrimitiveMeshesCountTest, ACapsuleNoLongerThanItsDiameterIsASphere) {
    const double sphere = SignedVolume(PrimitiveMeshes::Sphere());
    // Both lengths are within the diameter of 1, so no straight part is left. The tolerance is far
    // below the facet error, so the result has to match the sphere mesh, not just the ideal
    // sphere.
    EXPECT_NEAR(SignedVolume(PrimitiveMeshes::Capsule(0.2f)), sphere, 1e-6);
    EXPECT_NEAR(SignedVolume(PrimitiveMeshes::Capsule(1.0f)), sphere, 1e-6);
}

}  // namespace
}  // namespace engine
