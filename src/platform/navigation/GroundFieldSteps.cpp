#include "platform/navigation/GroundFieldSteps.h"

#include <recastnavigation/Recast.h>
#include <recastnavigation/RecastAlloc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace brigade {

bool GroundFieldSteps::LayGround(const rcConfig& cfg, float groundY, rcCompactHeightfield& chf) {
    // The rasteriser's clipping keeps the vertices' height, so every piece
    // of the ground lies at groundY; this is its snapping of a piece's
    // height range to the field's voxels.
    const float ich = 1.0f / cfg.ch;
    const float by = cfg.bmax[1] - cfg.bmin[1];
    float bottom = groundY - cfg.bmin[1], top = groundY - cfg.bmin[1];
    if (top < 0.0f || bottom > by) return false;  // outside the field: nothing to lay
    bottom = std::max(bottom, 0.0f);
    top = std::min(top, by);
    const int low = rcClamp(static_cast<int>(std::floor(bottom * ich)), 0, RC_SPAN_MAX_HEIGHT);
    const int high = rcClamp(static_cast<int>(std::ceil(top * ich)), low + 1, RC_SPAN_MAX_HEIGHT);

    const int w = cfg.width, h = cfg.height, spanCount = w * h;
    auto* cells = static_cast<rcCompactCell*>(rcAlloc(sizeof(rcCompactCell) * spanCount, RC_ALLOC_PERM));
    auto* spans = static_cast<rcCompactSpan*>(rcAlloc(sizeof(rcCompactSpan) * spanCount, RC_ALLOC_PERM));
    auto* areas = static_cast<unsigned char*>(rcAlloc(sizeof(unsigned char) * spanCount, RC_ALLOC_PERM));
    if (!cells || !spans || !areas) {
        rcFree(cells);
        rcFree(spans);
        rcFree(areas);
        return false;
    }
    // Each column's one span stands on the ground's top voxel and is open
    // to the top of the field (0xffff, more than the 0xff a span can hold).
    // Every side has the same span beside it, so it connects wherever an
    // agent fits in the 0xff above the ground, which a climb of 0 allows.
    static_assert(RC_SPAN_MAX_HEIGHT <= 0xffff - 0xff, "a span open to the top is 0xff high");
    const bool fits = 0xff >= cfg.walkableHeight && cfg.walkableClimb >= 0;
    for (int z = 0; z < h; ++z)
        for (int x = 0; x < w; ++x) {
            const int i = x + z * w;
            cells[i].index = static_cast<unsigned int>(i);
            cells[i].count = 1;
            rcCompactSpan& s = spans[i];
            s.y = static_cast<unsigned short>(high);
            s.reg = 0;
            s.h = 0xff;
            // Connected sides hold layer 0 of their neighbour, the rest RC_NOT_CONNECTED.
            unsigned int con = 0;
            for (int dir = 0; dir < 4; ++dir) {
                const int nx = x + rcGetDirOffsetX(dir), nz = z + rcGetDirOffsetY(dir);
                if (!fits || nx < 0 || nz < 0 || nx >= w || nz >= h)
                    con |= static_cast<unsigned int>(RC_NOT_CONNECTED) << (dir * 6);
            }
            s.con = con;
            areas[i] = RC_WALKABLE_AREA;
        }

    chf.width = w;
    chf.height = h;
    chf.spanCount = spanCount;
    chf.walkableHeight = cfg.walkableHeight;
    chf.walkableClimb = cfg.walkableClimb;
    chf.maxRegions = 0;
    rcVcopy(chf.bmin, cfg.bmin);
    rcVcopy(chf.bmax, cfg.bmax);
    chf.bmax[1] += static_cast<float>(cfg.walkableHeight) * cfg.ch;
    chf.cs = cfg.cs;
    chf.ch = cfg.ch;
    chf.cells = cells;
    chf.spans = spans;
    chf.areas = areas;
    return true;
}

bool GroundFieldSteps::ErodeOneCell(rcCompactHeightfield& chf) {
    const int w = chf.width, h = chf.height;
    // Found first and cut after, so that a span cut does not put its
    // neighbours on the edge.
    std::vector<int> edge;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const rcCompactCell& c = chf.cells[x + y * w];
            for (int i = static_cast<int>(c.index), end = static_cast<int>(c.index + c.count); i < end; ++i) {
                if (chf.areas[i] == RC_NULL_AREA) continue;
                const rcCompactSpan& s = chf.spans[i];
                int walkableSides = 0;
                for (int dir = 0; dir < 4; ++dir) {
                    if (rcGetCon(s, dir) == RC_NOT_CONNECTED) continue;
                    const int nx = x + rcGetDirOffsetX(dir), ny = y + rcGetDirOffsetY(dir);
                    const int neighbour = static_cast<int>(chf.cells[nx + ny * w].index) + rcGetCon(s, dir);
                    if (chf.areas[neighbour] != RC_NULL_AREA) ++walkableSides;
                }
                if (walkableSides != 4) edge.push_back(i);
            }
        }
    for (int i : edge) chf.areas[i] = RC_NULL_AREA;
    return true;
}

namespace {

// Recast's sides in its order: -x, +z, +x, -z.
int SideStep(int dir, int width) {
    constexpr int kStepX[4] = {-1, 0, 1, 0}, kStepZ[4] = {0, 1, 0, -1};
    return kStepX[dir] + kStepZ[dir] * width;
}

// Lowers `d` to `from` plus `cost` when that is shorter.
void Relax(unsigned short& d, unsigned short from, int cost) {
    if (from + cost < d) d = static_cast<unsigned short>(from + cost);
}

}  // namespace

bool GroundFieldSteps::DistanceField(rcCompactHeightfield& chf) {
    const int cellCount = chf.width * chf.height;
    for (int c = 0; c < cellCount; ++c)
        if (chf.cells[c].count > 1) return false;
    auto* dist = static_cast<unsigned short*>(rcAlloc(sizeof(unsigned short) * chf.spanCount, RC_ALLOC_PERM));
    if (!dist) return false;
    int step[4];
    for (int dir = 0; dir < 4; ++dir) step[dir] = SideStep(dir, chf.width);

    // Per cell, laid out as the grid: the distance from the area's edge in
    // Recast's units (2 a side step, 3 a diagonal one), and a bit for each
    // side that connects. A connected side always leads to a cell with a
    // span, so cells without one are never read.
    std::vector<unsigned short> d(static_cast<std::size_t>(cellCount), 0);
    std::vector<unsigned char> sides(static_cast<std::size_t>(cellCount), 0);
    const auto has = [&](int c, int dir) { return (sides[c] >> dir & 1) != 0; };
    for (int c = 0; c < cellCount; ++c) {
        if (chf.cells[c].count == 0) continue;
        const unsigned int i = chf.cells[c].index;
        int same = 0;
        for (int dir = 0; dir < 4; ++dir) {
            if (rcGetCon(chf.spans[i], dir) == RC_NOT_CONNECTED) continue;
            sides[c] |= static_cast<unsigned char>(1 << dir);
            if (chf.areas[chf.cells[c + step[dir]].index] == chf.areas[i]) ++same;
        }
        // A span with a side off its area lies on the edge.
        d[c] = same == 4 ? 0xffff : 0;
    }
    // From the side `dir` and the corner beyond it, a quarter turn on.
    const auto relax = [&](int c, int dir, int turn) {
        if (!has(c, dir)) return;
        const int a = c + step[dir];
        Relax(d[c], d[a], 2);
        if (has(a, turn)) Relax(d[c], d[a + step[turn]], 3);
    };
    // Forward from the -x and -z sides, then back from the +x and +z sides.
    for (int c = 0; c < cellCount; ++c)
        if (chf.cells[c].count != 0) {
            relax(c, 0, 3);
            relax(c, 3, 2);
        }
    for (int c = cellCount - 1; c >= 0; --c)
        if (chf.cells[c].count != 0) {
            relax(c, 2, 1);
            relax(c, 1, 0);
        }
    unsigned short maxDistance = 0;
    for (int c = 0; c < cellCount; ++c)
        if (chf.cells[c].count != 0) maxDistance = std::max(maxDistance, d[c]);

    // The blur: a span more than a cell from the edge takes the mean of the
    // nine around it, a missing side or corner counting as the span itself.
    for (int c = 0; c < cellCount; ++c) {
        if (chf.cells[c].count == 0) continue;
        const int cd = d[c];
        int sum = cd;
        if (cd > 2)
            for (int dir = 0; dir < 4; ++dir) {
                if (!has(c, dir)) {
                    sum += cd * 2;
                    continue;
                }
                const int a = c + step[dir], turn = (dir + 1) & 3;
                sum += d[a] + (has(a, turn) ? d[a + step[turn]] : cd);
            }
        dist[chf.cells[c].index] = static_cast<unsigned short>(cd > 2 ? (sum + 5) / 9 : cd);
    }
    rcFree(chf.dist);
    chf.dist = dist;
    chf.maxDistance = maxDistance;
    return true;
}

}  // namespace brigade
