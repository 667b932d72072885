/*
 * Checks the geometry that the renderer's built-in meshes must have: size, normals, winding and
 * shared vertices. The parameterised test runs once for each listed mesh kind, and the plain tests
 * add what holds for the sphere and the dome alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Vector3.h"
#include "render/PrimitiveMesh.h"

namespace brigade::test {
namespace {

Vector3 Position(const MeshVertex& v) { return {v.px, v.py, v.pz}; }
Vector3 Normal(const MeshVertex& v) { return {v.nx, v.ny, v.nz}; }

class PrimitiveMeshTest : public ::testing::TestWithParam<MeshKind> {};

// Culling relies on every face winding the same way, and lighting on normals
// of unit length pointing out of the shape.
TEST_P(PrimitiveMeshTest, FillsTheUnitBoxWithOutwardFaces) {
    const PrimitiveMesh mesh = PrimitiveMesh::Build(GetParam());
    ASSERT_FALSE(mesh.indices.empty());
    // Fatal, because the triangle loop reads indices in threes.
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (const MeshVertex& v : mesh.vertices) {
        const Vector3 p = Position(v);
        EXPECT_LE(std::fabs(p.x), 0.5f + 1e-5f);
        EXPECT_LE(std::fabs(p.y), 0.5f + 1e-5f);
        EXPECT_LE(std::fabs(p.z), 0.5f + 1e-5f);
        EXPECT_NEAR(Normal(v).magnitude(), 1.0f, 1e-4f);
    }
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
        const MeshVertex &va = mesh.vertices[mesh.indices[i]], &vb = mesh.vertices[mesh.indices[i + 1]],
                         &vc = mesh.vertices[mesh.indices[i + 2]];
        const Vector3 a = Position(va), b = Position(vb), c = Position(vc);
        // The cross product stands at right angles to the face, and its direction depends on the
        // order of the corners: swapping two of them flips it.
        const Vector3 face = Vector3::Cross(b - a, c - a);
        // With no area the cross product has no usable direction, so the winding check below would
        // mean nothing.
        ASSERT_GT(face.magnitude(), 1e-7f) << "degenerate triangle " << i / 3;
        const Vector3 normals = Normal(va) + Normal(vb) + Normal(vc);
        EXPECT_GT(Vector3::Dot(face, normals), 0) << "triangle " << i / 3 << " winds inwards";
    }
}

// Smooth shapes share their vertices between neighbouring faces.
TEST(PrimitiveMeshTest, RoundShapesShareVertices) {
    const PrimitiveMesh sphere = PrimitiveMesh::Build(MeshKind::Sphere);
    // Without sharing there would be one vertex per index; here 600 indices must come with fewer
    // than 150 vertices.
    EXPECT_LT(sphere.vertices.size() * 4, sphere.indices.size());
}

// A mesh kind missing from this list gets none of the geometry checks above.
INSTANTIATE_TEST_SUITE_P(AllShapes, PrimitiveMeshTest,
                         ::testing::Values(MeshKind::Box, MeshKind::Plane, MeshKind::Sphere, MeshKind::Cylinder,
                                           MeshKind::Cone, MeshKind::SmallSphere, MeshKind::Dome,
                                           MeshKind::SmallCylinder));

TEST(PrimitiveMeshTest, DomeIsTheUpperHalfOnly) {
    // The loop binds to a data member, which keeps the temporary mesh alive until the loop ends.
    for (const MeshVertex& v : PrimitiveMesh::Build(MeshKind::Dome).vertices) EXPECT_GE(v.py, -1e-5f);
}

}  // namespace
}  // namespace brigade::test
