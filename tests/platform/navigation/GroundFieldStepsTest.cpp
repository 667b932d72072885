#include "platform/navigation/GroundFieldSteps.h"

#include <gtest/gtest.h>
#include <recastnavigation/Recast.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace brigade::test {
namespace {

struct FreeHeightfield {
    void operator()(rcHeightfield* hf) const { rcFreeHeightField(hf); }
};
struct FreeCompact {
    void operator()(rcCompactHeightfield* chf) const { rcFreeCompactHeightfield(chf); }
};
using Heightfield = std::unique_ptr<rcHeightfield, FreeHeightfield>;
using Compact = std::unique_ptr<rcCompactHeightfield, FreeCompact>;

constexpr int kWalkableHeight = 10, kWalkableClimb = 2;

// A ground rectangle at `y` in three strips: the middle one a climbable
// step up, the last one too high to climb (still one layer); and, when
// asked, a deck above part of it (a second layer).
struct Ground {
    float width, depth, y, cellSize;
    bool steps = true, deck = false;
};

Heightfield Rasterise(const Ground& g) {
    Heightfield hf(rcAllocHeightfield());
    rcContext ctx(false);
    const float bmin[3] = {-g.width / 2, g.y - 1, -g.depth / 2}, bmax[3] = {g.width / 2, g.y + 5, g.depth / 2};
    int w = 0, h = 0;
    rcCalcGridSize(bmin, bmax, g.cellSize, &w, &h);
    EXPECT_TRUE(rcCreateHeightfield(&ctx, *hf, w, h, bmin, bmax, g.cellSize, 0.2f));
    std::vector<float> verts;
    std::vector<int> tris;
    const auto quad = [&](float x0, float z0, float x1, float z1, float y) {
        const int base = static_cast<int>(verts.size() / 3);
        verts.insert(verts.end(), {x0, y, z0, x0, y, z1, x1, y, z1, x1, y, z0});
        tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    // On cell edges (sizes and cells are exact in binary here), so that no
    // column holds two strips' heights.
    const float third = std::floor(g.width / 3 / g.cellSize) * g.cellSize;
    quad(bmin[0], bmin[2], bmin[0] + third, bmax[2], g.y);
    quad(bmin[0] + third, bmin[2], bmin[0] + 2 * third, bmax[2], g.y + (g.steps ? 0.3f : 0));
    quad(bmin[0] + 2 * third, bmin[2], bmax[0], bmax[2], g.y + (g.steps ? 0.8f : 0));
    if (g.deck) quad(0, 0, g.width / 4, g.depth / 4, g.y + 3);
    const std::vector<unsigned char> areas(tris.size() / 3, RC_WALKABLE_AREA);
    EXPECT_TRUE(rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(), areas.data(),
                                     static_cast<int>(areas.size()), *hf, kWalkableClimb));
    return hf;
}

void ExpectSameField(const rcCompactHeightfield& a, const rcCompactHeightfield& b) {
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    ASSERT_EQ(a.spanCount, b.spanCount);
    EXPECT_EQ(a.walkableHeight, b.walkableHeight);
    EXPECT_EQ(a.walkableClimb, b.walkableClimb);
    EXPECT_EQ(a.borderSize, b.borderSize);
    EXPECT_EQ(a.maxDistance, b.maxDistance);
    EXPECT_EQ(a.maxRegions, b.maxRegions);
    EXPECT_EQ(0, std::memcmp(a.bmin, b.bmin, sizeof a.bmin));
    EXPECT_EQ(0, std::memcmp(a.bmax, b.bmax, sizeof a.bmax));
    EXPECT_EQ(0, std::memcmp(&a.cs, &b.cs, sizeof a.cs));
    EXPECT_EQ(0, std::memcmp(&a.ch, &b.ch, sizeof a.ch));
    EXPECT_EQ(0, std::memcmp(a.cells, b.cells, sizeof(rcCompactCell) * a.width * a.height));
    EXPECT_EQ(0, std::memcmp(a.spans, b.spans, sizeof(rcCompactSpan) * a.spanCount));
    EXPECT_EQ(0, std::memcmp(a.areas, b.areas, a.spanCount));
    EXPECT_EQ(a.dist == nullptr, b.dist == nullptr);
}

// Cuts a few cells out, the way buildings are, so erosion has inner edges.
void CutHoles(rcCompactHeightfield& chf) {
    for (int y = chf.height / 3; y < chf.height / 3 + 4; ++y)
        for (int x = 2; x < chf.width; x += 9) {
            const rcCompactCell& c = chf.cells[x + y * chf.width];
            for (unsigned int i = c.index, end = c.index + c.count; i < end; ++i) chf.areas[i] = RC_NULL_AREA;
        }
}

// Eroding by one cell must leave the field exactly as Recast's erosion does,
// on level ground and beside steps too high to climb.
TEST(GroundFieldStepsTest, ErodeOneCellLikeRecast) {
    const Ground grounds[] = {
        {60, 40, 0, 0.5f}, {33.25f, 21.7f, 1.37f, 0.5f}, {20, 31, -2.5f, 0.25f}, {7, 5, 0, 0.5f, false}};
    rcContext ctx(false);
    for (const Ground& g : grounds) {
        SCOPED_TRACE(g.width);
        Heightfield hf = Rasterise(g);
        Compact ours(rcAllocCompactHeightfield()), recast(rcAllocCompactHeightfield());
        ASSERT_TRUE(rcBuildCompactHeightfield(&ctx, kWalkableHeight, kWalkableClimb, *hf, *ours));
        ASSERT_TRUE(rcBuildCompactHeightfield(&ctx, kWalkableHeight, kWalkableClimb, *hf, *recast));
        CutHoles(*ours);
        CutHoles(*recast);
        ASSERT_TRUE(GroundFieldSteps::ErodeOneCell(*ours));
        ASSERT_TRUE(rcErodeWalkableArea(&ctx, 1, *recast));
        ExpectSameField(*ours, *recast);
    }
}

// The distance field must match Recast's span for span, on level ground and
// on steps too high to climb (sides that do not connect), with holes cut and
// eroded, and on fields too small to have an inside.
TEST(GroundFieldStepsTest, DistanceFieldLikeRecast) {
    const Ground grounds[] = {{60, 40, 0, 0.5f},
                              {33.25f, 21.7f, 1.37f, 0.5f},
                              {20, 31, -2.5f, 0.25f},
                              {7, 5, 0, 0.5f, false},
                              {1, 1, 0, 0.5f, false}};
    rcContext ctx(false);
    for (const Ground& g : grounds)
        for (int climb : {0, kWalkableClimb, 4})
            for (bool holes : {false, true}) {
                SCOPED_TRACE(testing::Message() << g.width << " climb " << climb << " holes " << holes);
                Heightfield hf = Rasterise(g);
                Compact ours(rcAllocCompactHeightfield()), recast(rcAllocCompactHeightfield());
                ASSERT_TRUE(rcBuildCompactHeightfield(&ctx, kWalkableHeight, climb, *hf, *ours));
                ASSERT_TRUE(rcBuildCompactHeightfield(&ctx, kWalkableHeight, climb, *hf, *recast));
                if (holes) {
                    CutHoles(*ours);
                    CutHoles(*recast);
                    ASSERT_TRUE(rcErodeWalkableArea(&ctx, 1, *ours));
                    ASSERT_TRUE(rcErodeWalkableArea(&ctx, 1, *recast));
                }
                ASSERT_TRUE(GroundFieldSteps::DistanceField(*ours));
                ASSERT_TRUE(rcBuildDistanceField(&ctx, *recast));
                ExpectSameField(*ours, *recast);
                ASSERT_NE(ours->dist, nullptr);
                EXPECT_EQ(0, std::memcmp(ours->dist, recast->dist, sizeof(unsigned short) * ours->spanCount));
            }
}

// A ground laid on every column must give the compact field that
// rasterising the ground's two triangles and compacting gives, whether the
// field's size is a whole number of cells or not, wherever it lies and at
// whatever height, for agents that fit under the field's open top (255
// voxels) and those that do not, and for any climb.
TEST(GroundFieldStepsTest, LayGroundGivesTheFieldRasterisingAndCompactingGive) {
    struct Case {
        float minX, minZ, width, depth, y, cellSize, cellHeight;
    };
    const Case cases[] = {{-100, -100, 200, 200, 0, 0.5f, 0.2f},
                          {-115, -115, 230, 230, 0, 0.5f, 0.2f},
                          {3.3f, -7.1f, 61.7f, 40.2f, 1.37f, 0.5f, 0.2f},
                          {-20, 5, 33.26f, 21.74f, -2.5f, 0.3f, 0.15f},
                          {0.1f, 0.2f, 7.9f, 3.1f, 100.25f, 0.7f, 0.3f}};
    rcContext ctx(false);
    for (const Case& c : cases)
        for (int agentHeight : {kWalkableHeight, 255, 256})
            for (int climb : {0, kWalkableClimb}) {
                SCOPED_TRACE(testing::Message() << c.width << " agent " << agentHeight << " climb " << climb);
                const float maxX = c.minX + c.width, maxZ = c.minZ + c.depth;
                rcConfig cfg{};
                cfg.cs = c.cellSize;
                cfg.ch = c.cellHeight;
                cfg.walkableHeight = agentHeight;
                cfg.walkableClimb = climb;
                const float bmin[3] = {c.minX, c.y - 1, c.minZ}, bmax[3] = {maxX, c.y + 3, maxZ};
                rcVcopy(cfg.bmin, bmin);
                rcVcopy(cfg.bmax, bmax);
                rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
                Compact laid(rcAllocCompactHeightfield()), recast(rcAllocCompactHeightfield());
                ASSERT_TRUE(GroundFieldSteps::LayGround(cfg, c.y, *laid));

                Heightfield hf(rcAllocHeightfield());
                ASSERT_TRUE(rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch));
                const float ground[4 * 3] = {c.minX, c.y, c.minZ, c.minX, c.y, maxZ,
                                             maxX,   c.y, maxZ,   maxX,   c.y, c.minZ};
                const int triangles[2 * 3] = {0, 1, 2, 0, 2, 3};
                const unsigned char areas[2] = {RC_WALKABLE_AREA, RC_WALKABLE_AREA};
                ASSERT_TRUE(rcRasterizeTriangles(&ctx, ground, 4, triangles, areas, 2, *hf, climb));
                ASSERT_TRUE(rcBuildCompactHeightfield(&ctx, agentHeight, climb, *hf, *recast));
                ExpectSameField(*laid, *recast);
            }
}

TEST(GroundFieldStepsTest, ASecondLayerIsLeftToRecast) {
    Heightfield hf = Rasterise({30, 30, 0, 0.5f, true, true});
    Compact chf(rcAllocCompactHeightfield());
    rcContext ctx(false);
    ASSERT_TRUE(rcBuildCompactHeightfield(&ctx, kWalkableHeight, kWalkableClimb, *hf, *chf));
    EXPECT_FALSE(GroundFieldSteps::DistanceField(*chf));
    EXPECT_EQ(chf->dist, nullptr) << "nothing is changed";
}

}  // namespace
}  // namespace brigade::test
