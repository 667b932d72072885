/*
 * Checks what NavMesh builds and what it answers, through its static functions. Build either
 * replaces the mesh or refuses the input with a reason and leaves none, and SamplePosition answers
 * from the mesh that stands at that moment. Unloading the scene removes it as well. Building the
 * same input again may reuse a kept mesh, so one test compares such meshes point by point. The
 * last test uses a bare engine, because the fixture would add the NavMesh system it wants absent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "NavTestCity.h"

namespace brigade::test {
namespace {

using NavMeshTest = NavTestCity;

TEST_F(NavMeshTest, SamplePositionFindsTheNearestPointOnlyWithinReach) {
    // Its walls stand at 5 and -5 on both axes; the cases below count their distances from there.
    input.footprints.push_back({{0, 0, 0}, {10, 10}, 0});
    BuildOrFail();
    struct Case {
        const char* what;
        Vector3 point;
        float maxDistance;
        int areaMask;
        bool found;
    };
    // Height counts towards the reach: 1.5 above the ground is found within 2 but not within 1.
    // From x 4 the wall is 1 away and within 3, from the centre it is 5 away and not. The ground
    // ends at x 30, so x 200 is 170 off. The mesh answers to mask 1, and mask 2 leaves nothing to
    // find.
    const Case cases[] = {
        {"on open ground", {15, 0, 5}, 0.5f, NavMesh::AllAreas, true},
        {"above open ground", {15, 1.5f, 5}, 2, 1, true},
        {"above open ground, out of reach", {15, 1.5f, 5}, 1, 1, false},
        {"inside the building, near its wall", {4, 0, 0}, 3, 1, true},
        {"inside the building, walls out of reach", {0, 0, 0}, 3, 1, false},
        {"far off the ground", {200, 0, 0}, 30, 1, false},
        {"only in an area the mesh does not have", {15, 0, 5}, 0.5f, 2, false},
    };
    for (const Case& c : cases) {
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.point, hit, c.maxDistance, c.areaMask), c.found) << c.what;
        EXPECT_EQ(hit.hit, c.found) << c.what;
        if (c.found) {
            EXPECT_LE(hit.distance, c.maxDistance) << c.what;
            EXPECT_NEAR(hit.position.y, 0, 1e-3f) << c.what;
            EXPECT_FALSE(InsideFootprint(input.footprints[0], hit.position)) << c.what;
        } else {
            // A miss fills the position with infinity, so it cannot be taken for a point on the
            // ground.
            EXPECT_TRUE(std::isinf(hit.position.x)) << c.what;
        }
    }
    // A point already on open ground must come back as itself, not just as something within reach.
    NavMeshHit open;
    ASSERT_TRUE(NavMesh::SamplePosition({15, 0, 5}, open, 0.5f, 1));
    EXPECT_NEAR(Vector3::Distance(open.position, {15, 0, 5}), 0, 1e-3f);
}

TEST_F(NavMeshTest, TurnedBuildingsLeaveNoWalkableGroundInsideThem) {
    for (float yaw : {0.0f, 30.0f, 45.0f, 71.0f}) {
        // The second building turns the other way, so each round covers both directions of yaw.
        input.footprints = {{{-12, 0, 3}, {9, 5}, yaw}, {{14, 0, -6}, {4.3f, 11.7f}, -yaw}};
        BuildOrFail();
        // The grid reaches 8 units from each centre. The longer building's corners are about 6.2
        // from its centre, so at every yaw it is covered whole, with some ground around it.
        for (const NavMeshInput::Footprint& f : input.footprints)
            for (float x = f.center.x - 8; x <= f.center.x + 8; x += 0.25f)
                for (float z = f.center.z - 8; z <= f.center.z + 8; z += 0.25f) {
                    NavMeshHit hit;
                    const Vector3 p{x, 0, z};
                    if (NavMesh::SamplePosition(p, hit, 0.05f, NavMesh::AllAreas)) {
                        // Tests the point found, not the one asked for: a point just inside a wall
                        // may rightly find ground up to 0.05 away.
                        ASSERT_FALSE(InsideFootprint(f, hit.position)) << "yaw " << yaw << " at " << x << ", " << z;
                    }
                }
    }
}

TEST_F(NavMeshTest, BadInputIsRefusedWithTheReasonAndLeavesNoMesh) {
    // A good mesh first, so that a refused build has something to take away.
    BuildOrFail();
    struct Case {
        const char* what;
        void (*spoil)(NavMeshInput&);
        const char* reason;
    };
    const Case cases[] = {
        {"negative ground",
         [](NavMeshInput& in) {
             in.groundSize = {-5, 10};
         },
         "ground size"},
        {"NaN ground centre", [](NavMeshInput& in) { in.groundCenter.x = std::nanf(""); }, "ground centre"},
        {"huge ground",
         [](NavMeshInput& in) {
             in.groundSize = {1e7f, 10};
         },
         "cells a side"},
        {"zero cell size", [](NavMeshInput& in) { in.cellSize = 0; }, "cell size"},
        {"NaN footprint",
         [](NavMeshInput& in) {
             // The fixture starts without footprints, so the one added here has index 0, which the
             // reason must name.
             in.footprints.push_back({{std::nanf(""), 0, 0}, {2, 2}, 0});
         },
         "footprint 0"},
        {"ground all built over",
         [](NavMeshInput& in) {
             // 70 x 50 covers the whole 60 x 40 ground. Every number in it is valid, so the
             // refusal can only come from the result.
             in.footprints.push_back({{0, 0, 0}, {70, 50}, 0});
         },
         "no walkable ground"},
    };
    for (const Case& c : cases) {
        // Each case spoils a fresh copy, so faults do not add up.
        NavMeshInput bad = input;
        c.spoil(bad);
        std::string error;
        EXPECT_FALSE(NavMesh::Build(bad, &error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        EXPECT_FALSE(NavMesh::IsBuilt()) << c.what;
    }
}

TEST_F(NavMeshTest, SceneUnloadClearsTheMesh) {
    BuildOrFail();
    // An empty scene is enough: loading it unloads the current one, and nothing in it builds a new
    // mesh.
    engine.SetSceneRecipe(0, [] {});
    engine.LoadSceneNow(0);
    EXPECT_FALSE(NavMesh::IsBuilt());
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 5, NavMesh::AllAreas));
}

// Where the mesh puts each point of a grid over the ground, to compare meshes.
std::vector<Vector3> SampleGrid() {
    std::vector<Vector3> found;
    // Starts one unit outside the ground, whose edges are at 30 and 20, so a shifted border shows
    // up as well.
    for (float x = -31; x <= 31; x += 1.5f)
        for (float z = -21; z <= 21; z += 1.5f) {
            NavMeshHit hit;
            // The ground lies at y 0, so y -1 marks a miss that no hit can equal. Recording misses
            // keeps the lists the same length and in step.
            found.push_back(NavMesh::SamplePosition({x, 0, z}, hit, 2, NavMesh::AllAreas) ? hit.position
                                                                                          : Vector3{x, -1, z});
        }
    return found;
}

// A restart of the same level copies the kept mesh: it must be the mesh a
// fresh build makes, also after another level came in between.
TEST_F(NavMeshTest, AKeptMeshIsTheMeshAFreshBuildMakes) {
    input.footprints = {{{-12, 0, 3}, {9, 5}, 30}, {{14, 0, -6}, {4.3f, 11.7f}, -71}};
    NavMeshInput other = input;
    // Without the second building, so it is a different level on the same ground.
    other.footprints.pop_back();

    BuildOrFail();
    const std::vector<Vector3> built = SampleGrid();
    BuildOrFail();
    const std::vector<Vector3> kept = SampleGrid();
    std::string error;
    ASSERT_TRUE(NavMesh::Build(other, &error)) << error;
    const std::vector<Vector3> otherMesh = SampleGrid();
    BuildOrFail();
    const std::vector<Vector3> builtAgain = SampleGrid();

    EXPECT_EQ(kept, built);
    // Shows that the grid can tell two meshes apart; without it the exact equalities around it
    // would prove little.
    EXPECT_NE(otherMesh, built);
    EXPECT_EQ(builtAgain, built);
}

TEST(NavMeshWithoutSystemTest, BuildSaysWhyAndQueriesFindNothing) {
    // No AddSystem call here. The ground size below is a valid one, so the missing system is the
    // only reason to refuse.
    Engine engine;
    std::string error;
    NavMeshInput input;
    input.groundSize = {10, 10};
    EXPECT_FALSE(NavMesh::Build(input, &error));
    EXPECT_NE(error.find("no NavMesh system"), std::string::npos) << error;
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 5, NavMesh::AllAreas));
}

}  // namespace
}  // namespace brigade::test
