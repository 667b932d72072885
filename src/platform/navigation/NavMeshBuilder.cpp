/*
 * Builds a single Detour tile from a flat rectangle of ground with turned rectangles, the
 * footprints, cut out of it. The input is checked first; then the ground is laid into a voxel
 * field, the footprints are marked unwalkable, the rest is eroded by the agent's radius and split
 * into regions, and these are traced into polygons and packed. Each stage works on what the one
 * before left, so their order is fixed. Smart pointers release the Recast objects on every return,
 * and only the packed bytes outlive the build, owned by the caller's TileData.
 */
#include "platform/navigation/NavMeshBuilder.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <fmt/format.h>
#include <cmath>
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/navigation/GroundFieldSteps.h"

namespace brigade {

// The bytes come from Detour's allocator, so they must go back through dtFree and not through
// delete.
void NavMeshBuilder::TileData::Free::operator()(unsigned char* bytes) const { dtFree(bytes); }

namespace {

// Walkable polygons carry area 0; a polygon's flags hold the bit of its
// area, which is what area masks are tested against.
constexpr unsigned char kGroundArea = 0;
// Also Detour's own limit: dtCreateNavMeshData refuses polygons with more corners.
constexpr int kMaxVertsPerPoly = 6;

// The release function is part of the type, so the smart pointers below need no deleter passed in
// when they are made.
template <class T, void (*Release)(T*)>
struct RecastDeleter {
    void operator()(T* p) const { Release(p); }
};
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, RecastDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RecastDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastDeleter<rcPolyMesh, rcFreePolyMesh>>;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Positive(float v) { return std::isfinite(v) && v > 0; }

// Why the input cannot be built, or empty.
std::string CheckInput(const NavMeshInput& in) {
    if (!Finite(in.groundCenter)) return "the ground centre is not a finite point";
    if (!Positive(in.groundSize.x) || !Positive(in.groundSize.y))
        return fmt::format("the ground size {} x {} is not positive", in.groundSize.x, in.groundSize.y);
    if (!Positive(in.cellSize) || !Positive(in.cellHeight))
        return fmt::format("the cell size {} x {} is not positive", in.cellSize, in.cellHeight);
    // Radius and climb may be zero, for an agent that is a point or cannot step up. Height may
    // not, so it always rounds up to at least one voxel in Build.
    if (!Positive(in.agentHeight) || !std::isfinite(in.agentRadius) || in.agentRadius < 0 ||
        !std::isfinite(in.agentMaxClimb) || in.agentMaxClimb < 0)
        return "the agent's radius, height or climb is negative or not finite";
    // The counts stay floating point, so a huge quotient is compared with the limit instead of
    // overflowing an int. A ground 100 wide at cell size 0.3 needs 334 cells. The cell size was
    // found positive above, so the division is sound.
    const double cellsX = std::ceil(in.groundSize.x / in.cellSize), cellsZ = std::ceil(in.groundSize.y / in.cellSize);
    if (cellsX > NavMeshBuilder::kMaxCellsPerSide || cellsZ > NavMeshBuilder::kMaxCellsPerSide)
        return fmt::format("a ground of {} x {} at cell size {} needs more than {} cells a side", in.groundSize.x,
                           in.groundSize.y, in.cellSize, NavMeshBuilder::kMaxCellsPerSide);
    for (std::size_t i = 0; i < in.footprints.size(); ++i) {
        const NavMeshInput::Footprint& f = in.footprints[i];
        if (!Finite(f.center) || !Positive(f.size.x) || !Positive(f.size.y) || !std::isfinite(f.yaw))
            return fmt::format("footprint {} has a position, size or angle that is not finite and positive", i);
    }
    return {};
}

// Turns the four corners of the grown rectangle about the footprint's centre and makes the field's
// cells inside that outline unwalkable. A footprint of 4 by 2 at cell size 0.5 gets half sides of
// 2.5 and 1.5.
void MarkFootprint(rcContext& ctx, const NavMeshInput& in, const NavMeshInput::Footprint& f,
                   rcCompactHeightfield& chf) {
    // Grown by a cell so that cells the outline only clips are cut out too:
    // the walkable edge then never lies inside the building, whatever its
    // angle to the grid.
    const float halfX = f.size.x * 0.5f + in.cellSize, halfZ = f.size.y * 0.5f + in.cellSize;
    const Quaternion turn = Quaternion::Euler(0, f.yaw, 0);
    float verts[4 * 3];
    // The signs go round the outline corner by corner. In a crossed order the shape would be a bow
    // tie, and parts of the building would stay walkable.
    const float signs[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (int i = 0; i < 4; ++i) {
        const Vector3 c =
            Vector3{f.center.x, 0, f.center.z} + turn * Vector3{signs[i][0] * halfX, 0, signs[i][1] * halfZ};
        verts[i * 3 + 0] = c.x;
        verts[i * 3 + 1] = in.groundCenter.y;
        verts[i * 3 + 2] = c.z;
    }
    // The height band is taken from the ground, so the height of the footprint's centre has no
    // effect.
    rcMarkConvexPolyArea(&ctx, verts, 4, in.groundCenter.y - 1, in.groundCenter.y + 1, RC_NULL_AREA, chf);
}

}  // namespace

bool NavMeshBuilder::Build(const NavMeshInput& in, TileData& out, std::string& error) {
    // Emptied before the checks, so each failure below returns no tile. On success `error` is left
    // empty by CheckInput.
    out = {};
    error = CheckInput(in);
    if (!error.empty()) return false;

    // False turns off Recast's own logging and timers; failures are reported through `error`
    // instead.
    rcContext ctx(false);
    rcConfig cfg{};
    cfg.cs = in.cellSize;
    cfg.ch = in.cellHeight;
    cfg.walkableSlopeAngle = 45;
    // Height and radius round up and climb rounds down, so the grid never grants the agent more
    // than its real size allows. With cells of 0.3 both ways, a height of 2 becomes 7, a climb of
    // 0.4 becomes 1 and a radius of 0.5 becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(in.agentHeight / in.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(in.agentMaxClimb / in.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(in.agentRadius / in.cellSize));
    // Twelve world units, given in cells: 24 at a cell size of 0.5.
    cfg.maxEdgeLen = static_cast<int>(12 / in.cellSize);
    cfg.maxSimplificationError = 1.0f;
    // Both areas count cells, so their size on the ground follows cellSize. At 0.5, an isolated
    // region under 64 cells, or 16 square units, is dropped; one under 400 cells is merged into a
    // neighbour where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = kMaxVertsPerPoly;

    const float y = in.groundCenter.y;
    const float minX = in.groundCenter.x - in.groundSize.x * 0.5f, maxX = in.groundCenter.x + in.groundSize.x * 0.5f;
    const float minZ = in.groundCenter.z - in.groundSize.y * 0.5f, maxZ = in.groundCenter.z + in.groundSize.y * 0.5f;
    // The box reaches a unit below the ground and a unit more than the agent's height above it, so
    // the flat ground lies inside the field with headroom.
    const float bmin[3] = {minX, y - 1, minZ}, bmax[3] = {maxX, y + in.agentHeight + 1, maxZ};
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    // The ground is the field's whole floor.
    CompactHeightfield chf(rcAllocCompactHeightfield());
    if (!chf || !GroundFieldSteps::LayGround(cfg, y, *chf)) {
        error = "out of memory while laying the ground into the voxel field";
        return false;
    }
    // Cut the buildings out before eroding, so the walkable area keeps the
    // agent radius away from them as well as from the ground's edge.
    for (const NavMeshInput::Footprint& f : in.footprints) MarkFootprint(ctx, in, f, *chf);
    // A radius of exactly one cell takes the dedicated step; any other, zero included, goes to
    // Recast.
    const bool eroded = cfg.walkableRadius == 1 ? GroundFieldSteps::ErodeOneCell(*chf)
                                                : rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf);
    // The regions grow from the distance field, so it must be filled first. Recast's version runs
    // only when GroundFieldSteps::DistanceField returns false. The border of 0 suits a lone tile,
    // which has no neighbours to join.
    if (!eroded || !(GroundFieldSteps::DistanceField(*chf) || rcBuildDistanceField(&ctx, *chf)) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "out of memory while partitioning the walkable area";
        return false;
    }
    ContourSet contours(rcAllocContourSet());
    PolyMesh mesh(rcAllocPolyMesh());
    if (!contours || !mesh || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) ||
        !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh)) {
        error = "the walkable area could not be traced into polygons";
        return false;
    }
    // Tested here to give the real reason; Detour would also refuse an empty mesh, but without
    // saying why.
    if (mesh->npolys == 0) {
        error = "no walkable ground is left once the buildings are cut out";
        return false;
    }
    // Polygons hold 16-bit vertex indices, and 0xffff marks an unused corner, so it cannot number
    // a vertex.
    if (mesh->nverts >= 0xffff) {
        error = fmt::format("the mesh has {} vertices, more than one tile holds", mesh->nverts);
        return false;
    }
    for (int i = 0; i < mesh->npolys; ++i) {
        mesh->areas[i] = kGroundArea;
        // Gives the flag 1, which mask 1 and AllAreas both match. With flags of 0, Detour's
        // standard filter would pass no polygon.
        mesh->flags[i] = 1 << kGroundArea;
    }

    dtNavMeshCreateParams params{};
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyAreas = mesh->areas;
    params.polyFlags = mesh->flags;
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    // No height detail: the ground is flat, so Detour's own triangulation of
    // the polygons is exact.
    params.walkableHeight = in.agentHeight;
    // These are in world units, where `cfg` holds the same limits in cells.
    params.walkableRadius = in.agentRadius;
    params.walkableClimb = in.agentMaxClimb;
    // Voxels stand on the ground, so the traced polygons lie one voxel
    // step above it; lower the tile to put them back on the ground.
    const float lift = mesh->bmin[1] + mesh->verts[1] * cfg.ch - y;
    rcVcopy(params.bmin, mesh->bmin);
    rcVcopy(params.bmax, mesh->bmax);
    // The mesh is flat, so the first vertex's height serves for all. With the ground at 0, bmin at
    // -1, a vertex height of 6 and voxels of 0.2, the lift is 0.2; bmin drops to -1.2 and the
    // vertex lands on 0.
    params.bmin[1] -= lift;
    params.bmax[1] -= lift;
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The bounding volume tree lets queries for polygons in a box skip most of the tile.
    params.buildBvTree = true;

    unsigned char* bytes = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &bytes, &size)) {
        error = "Detour could not pack the polygons into a tile";
        return false;
    }
    // Detour allocated these bytes and leaves them to the caller; from here TileData frees them.
    out.bytes.reset(bytes);
    out.size = size;
    return true;
}

}  // namespace brigade
