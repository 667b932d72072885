/*
 * Checks SurfaceSlide, which moves a point over a Detour mesh and stops it at walls, against
 * Detour's own full search. SlideCity builds a real mesh and query, finds the starting polygon and
 * supplies awkward end points. Each slide is then made twice from the same start, by Move and by
 * MoveThroughDetour, and must give the same position and polygon. The polygon reference goes in
 * and comes out through the same argument, so each call needs its own copy. A second test covers
 * slides that are refused.
 */
#include "platform/navigation/SurfaceSlide.h"

#include <gtest/gtest.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/navigation/NavMeshBuilder.h"

namespace brigade::test {
namespace {

std::string Text(const Vector3& v) {
    return std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z);
}

// Comparing floats by value would let 0 equal -0 and NaN differ from itself; bit patterns show
// every difference.
std::array<std::uint32_t, 3> Bits(const Vector3& v) {
    return {std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y), std::bit_cast<std::uint32_t>(v.z)};
}

// A Detour mesh of a 60 x 40 ground with three buildings, one of them turned.
struct SlideCity {
    // Detour allocates these objects through its own allocator, so they must go back through its
    // free functions, not `delete`.
    struct FreeMesh {
        void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
    };
    struct FreeQuery {
        void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
    };
    std::unique_ptr<dtNavMesh, FreeMesh> mesh{dtAllocNavMesh()};
    // Declared after the mesh and so destroyed before it, because the query keeps a pointer to the
    // mesh.
    std::unique_ptr<dtNavMeshQuery, FreeQuery> query{dtAllocNavMeshQuery()};
    dtQueryFilter filter;

    explicit SlideCity(float groundHeight) {
        NavMeshInput input;
        input.groundCenter = {0, groundHeight, 0};
        input.groundSize = {60, 40};
        input.footprints = {{{-15, 0, 0}, {8, 12}, 0}, {{5, 0, 8}, {10, 6}, 35}, {{18, 0, -9}, {5, 5}, -20}};
        NavMeshBuilder::TileData tile;
        std::string error;
        EXPECT_TRUE(NavMeshBuilder::Build(input, tile, error)) << error;
        EXPECT_TRUE(dtStatusSucceed(mesh->init(tile.bytes.get(), tile.size, DT_TILE_FREE_DATA)));
        // DT_TILE_FREE_DATA makes the mesh free the bytes itself. The tile has to let go of them,
        // or they would be freed twice.
        tile.bytes.release();
        EXPECT_TRUE(dtStatusSucceed(query->init(mesh.get(), 256)));
    }

    // The polygon under a ground point and the point on it.
    std::uint32_t Locate(const Vector3& point, Vector3& onMesh) const {
        // Half sizes: the search box reaches 2 units to each side and 4 up and down. A point
        // deeper inside a building finds no polygon and gets reference 0.
        const float extents[3] = {2, 4, 2};
        dtPolyRef ref = 0;
        // Detour takes points as three floats in a row, so the address of x stands for the whole
        // vector, both for reading and for writing.
        query->findNearestPoly(&point.x, extents, &filter, &ref, &onMesh.x);
        return ref;
    }

    // Ends that lie on the polygon's outline: its corners and the middles of its sides.
    std::vector<Vector3> Outline(std::uint32_t ref) const {
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        mesh->getTileAndPolyByRef(ref, &tile, &poly);
        std::vector<Vector3> points;
        for (int i = 0; i < poly->vertCount; ++i) {
            // A polygon stores vertex indices, and the tile stores three floats for each vertex,
            // hence the factor 3.
            const float* a = &tile->verts[poly->verts[i] * 3];
            // The remainder leads the last side back to the first corner.
            const float* b = &tile->verts[poly->verts[(i + 1) % poly->vertCount] * 3];
            points.push_back({a[0], a[1], a[2]});
            // The height of one end will do, since the mesh is flat.
            points.push_back({(a[0] + b[0]) * 0.5f, a[1], (a[2] + b[2]) * 0.5f});
        }
        return points;
    }
};

// Every slide that skips part of the work must end where Detour's whole
// search and height lookup end, to the bit, on the same polygon: short and
// long moves, ends on polygons' outlines, moves into walls and buildings,
// ends above or below the ground.
TEST(SurfaceSlideTest, EndsWhereDetoursWholeSearchEndsOnTheSamePolygon) {
    for (float groundHeight : {0.0f, 1.37f, -2.5f}) {
        SlideCity city(groundHeight);
        SurfaceSlide slide(*city.mesh, *city.query, city.filter);
        ASSERT_TRUE(slide.flat()) << "the builder's mesh is flat, so heights are not looked up";
        // A fixed seed, so a failing slide comes up again on the next run.
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> x(-30, 30), z(-20, 20), angle(0, 6.2831853f), lift(-1, 1);
        int crossed = 0, clamped = 0, cases = 0;
        for (int i = 0; i < 400; ++i) {
            Vector3 start;
            const std::uint32_t startRef = city.Locate({x(rng), groundHeight, z(rng)}, start);
            // Some random points fall inside buildings, too far from any ground to start from.
            if (startRef == 0) continue;
            std::vector<Vector3> ends = city.Outline(startRef);
            // From a thousandth of a unit, which mostly stays on its polygon, to 25, which crosses
            // much of the ground.
            for (float length : {0.001f, 0.05f, 0.3f, 1.5f, 6.0f, 25.0f}) {
                const float a = angle(rng);
                ends.push_back(start + Vector3{std::cos(a) * length, lift(rng), std::sin(a) * length});
            }
            for (const Vector3& end : ends) {
                std::uint32_t quickRef = startRef, wholeRef = startRef;
                const Vector3 quick = slide.Move(quickRef, start, end);
                const Vector3 whole = slide.MoveThroughDetour(wholeRef, start, end);
                ASSERT_EQ(Bits(quick), Bits(whole)) << "from " << Text(start) << " to " << Text(end);
                ASSERT_EQ(quickRef, wholeRef) << "from " << Text(start) << " to " << Text(end);
                crossed += quickRef != startRef;
                // Only x and z count as clamped: the ends are lifted by up to 1, so their height
                // differs from the ground anyway.
                clamped += quick.x != end.x || quick.z != end.z;
                ++cases;
            }
        }
        // Even a triangle gives 6 outline ends and 6 random ones, so 400 starts make at least 4800
        // cases. The floor leaves room for skipped starts, yet fails if hardly any slide was
        // compared.
        EXPECT_GT(cases, 3000);
        EXPECT_GT(crossed, 300) << "slides onto other polygons are among the cases";
        EXPECT_GT(clamped, 100) << "slides stopped by walls are among the cases";
    }
}

TEST(SurfaceSlideTest, ARefusedSlideLeavesThePointAndThePolygon) {
    SlideCity city(0);
    SurfaceSlide slide(*city.mesh, *city.query, city.filter);
    Vector3 start;
    const std::uint32_t startRef = city.Locate({25, 0, 15}, start);
    ASSERT_NE(startRef, 0u);
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        std::uint32_t ref;
        Vector3 end;
    };
    // No polygon, a reference with one bit changed, an infinite end and a NaN height. The first
    // two use the start as the end, so only the reference can be at fault.
    for (const Case& c : {Case{0, start}, Case{startRef ^ 0x1000u, start}, Case{startRef, {inf, 0, 0}},
                          Case{startRef, {0, std::nanf(""), 0}}}) {
        // Move may write to the reference, so it gets a copy that can be compared with the
        // original afterwards.
        std::uint32_t ref = c.ref;
        EXPECT_EQ(Bits(slide.Move(ref, start, c.end)), Bits(start));
        EXPECT_EQ(ref, c.ref);
    }
}

}  // namespace
}  // namespace brigade::test
