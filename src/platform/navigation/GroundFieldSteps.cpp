#include "platform/navigation/GroundFieldSteps.h"

#include <recastnavigation/Recast.h>
#include <recastnavigation/RecastAlloc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace brigade {

bool GroundFieldSteps::CoverGround(rcContext& ctx, rcHeightfield& hf, float groundY, int flagMergeThr) {
    // The rasteriser's clipping keeps the vertices' height, so every piece
    // of the ground lies at groundY; this is its snapping of a piece's
    // height range to the field's voxels.
    const float ich = 1.0f / hf.ch;
    const float by = hf.bmax[1] - hf.bmin[1];
    float bottom = groundY - hf.bmin[1], top = groundY - hf.bmin[1];
    if (top < 0.0f || bottom > by) return true;  // outside the field: nothing to lay
    bottom = std::max(bottom, 0.0f);
    top = std::min(top, by);
    const auto low =
        static_cast<unsigned short>(rcClamp(static_cast<int>(std::floor(bottom * ich)), 0, RC_SPAN_MAX_HEIGHT));
    const auto high = static_cast<unsigned short>(
        rcClamp(static_cast<int>(std::ceil(top * ich)), static_cast<int>(low) + 1, RC_SPAN_MAX_HEIGHT));
    for (int z = 0; z < hf.height; ++z)
        for (int x = 0; x < hf.width; ++x)
            if (!rcAddSpan(&ctx, hf, x, z, low, high, RC_WALKABLE_AREA, flagMergeThr)) return false;
    return true;
}

bool GroundFieldSteps::Compact(const rcHeightfield& hf, int walkableHeight, int walkableClimb,
                               rcCompactHeightfield& chf) {
    const int w = hf.width, h = hf.height;
    int spanCount = 0;
    for (int i = 0; i < w * h; ++i) {
        const rcSpan* s = hf.spans[i];
        if (!s) continue;
        if (s->next) return false;  // more than one layer
        if (s->area != RC_NULL_AREA) ++spanCount;
    }
    if (spanCount == 0) return false;
    const std::size_t cellCount = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    auto* cells = static_cast<rcCompactCell*>(rcAlloc(sizeof(rcCompactCell) * cellCount, RC_ALLOC_PERM));
    auto* spans = static_cast<rcCompactSpan*>(rcAlloc(sizeof(rcCompactSpan) * spanCount, RC_ALLOC_PERM));
    auto* areas = static_cast<unsigned char*>(rcAlloc(sizeof(unsigned char) * spanCount, RC_ALLOC_PERM));
    if (!cells || !spans || !areas) {
        rcFree(cells);
        rcFree(spans);
        rcFree(areas);
        return false;
    }
    std::memset(cells, 0, sizeof(rcCompactCell) * cellCount);
    std::memset(spans, 0, sizeof(rcCompactSpan) * spanCount);
    std::memset(areas, RC_NULL_AREA, sizeof(unsigned char) * spanCount);

    // A column's one span is open to the top of the field.
    constexpr int kOpenTop = 0xffff;
    // Each column's span height, or -1 where it has no walkable span.
    std::vector<int> heights(cellCount, -1);
    int next = 0;
    for (std::size_t i = 0; i < cellCount; ++i) {
        const rcSpan* s = hf.spans[i];
        if (!s) continue;
        cells[i].index = static_cast<unsigned int>(next);
        if (s->area == RC_NULL_AREA) continue;
        const int bottom = static_cast<int>(s->smax);
        spans[next].y = static_cast<unsigned short>(rcClamp(bottom, 0, 0xffff));
        spans[next].h = static_cast<unsigned char>(rcClamp(kOpenTop - bottom, 0, 0xff));
        areas[next] = static_cast<unsigned char>(s->area);
        cells[i].count = 1;
        heights[i] = spans[next].y;
        ++next;
    }

    // A side connects to the neighbour column's span when an agent fits
    // between the two and can climb from one to the other. Every span
    // reaches 0xff above its height, so the room between two is 0xff less
    // the climb.
    static_assert(RC_SPAN_MAX_HEIGHT <= kOpenTop - 0xff, "a span open to the top is 0xff high");
    const auto connects = [&](int height, int nx, int ny) {
        if (nx < 0 || ny < 0 || nx >= w || ny >= h) return false;
        const int other = heights[static_cast<std::size_t>(nx + ny * w)];
        if (other < 0) return false;
        const int climb = rcAbs(other - height);
        return 0xff - climb >= walkableHeight && climb <= walkableClimb;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int height = heights[static_cast<std::size_t>(x + y * w)];
            if (height < 0) continue;
            // Connected sides hold layer 0 of their neighbour, the rest RC_NOT_CONNECTED.
            unsigned int con = 0;
            for (int dir = 0; dir < 4; ++dir)
                if (!connects(height, x + rcGetDirOffsetX(dir), y + rcGetDirOffsetY(dir)))
                    con |= static_cast<unsigned int>(RC_NOT_CONNECTED) << (dir * 6);
            spans[cells[x + y * w].index].con = con;
        }

    chf.width = w;
    chf.height = h;
    chf.spanCount = spanCount;
    chf.walkableHeight = walkableHeight;
    chf.walkableClimb = walkableClimb;
    chf.maxRegions = 0;
    rcVcopy(chf.bmin, hf.bmin);
    rcVcopy(chf.bmax, hf.bmax);
    chf.bmax[1] += static_cast<float>(walkableHeight) * hf.ch;
    chf.cs = hf.cs;
    chf.ch = hf.ch;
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

}  // namespace brigade
