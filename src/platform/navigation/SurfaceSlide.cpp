#include "platform/navigation/SurfaceSlide.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <bit>
#include <cmath>

namespace brigade {

namespace {

static_assert(sizeof(dtPolyRef) == sizeof(std::uint32_t), "slides keep 32-bit polygon references");

const float* Raw(const Vector3& v) { return &v.x; }

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The one height of every vertex of the mesh, if it has one. Zero must be
// +0: a height taken from a triangle adds +0 to a vertex's height, which
// turns -0 into +0.
std::optional<float> FlatHeight(const dtNavMesh& mesh) {
    std::optional<float> height;
    const auto same = [&height](const float* verts, int count) {
        for (int i = 0; i < count; ++i) {
            const float y = verts[i * 3 + 1];
            if (!height) height = y;
            if (std::bit_cast<std::uint32_t>(y) != std::bit_cast<std::uint32_t>(*height)) return false;
        }
        return true;
    };
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (!tile || !tile->header) continue;
        // An off-mesh link's "polygon" is a segment with no triangles.
        if (tile->header->offMeshConCount != 0) return std::nullopt;
        if (!same(tile->verts, tile->header->vertCount) || !same(tile->detailVerts, tile->header->detailVertCount))
            return std::nullopt;
    }
    if (!height || !std::isfinite(*height) || (*height == 0 && std::signbit(*height))) return std::nullopt;
    return height;
}

}  // namespace

static_assert(SurfaceSlide::kMaxOutlineVerts == DT_VERTS_PER_POLYGON, "an outline holds any polygon's corners");

SurfaceSlide::SurfaceSlide(const dtNavMesh& mesh, const dtNavMeshQuery& query, const dtQueryFilter& filter)
    : _mesh(mesh), _query(query), _filter(filter), _flatHeight(FlatHeight(mesh)) {
    const dtMeshTile* only = nullptr;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (!tile || !tile->header) continue;
        if (only) return;  // more than one tile: every slide searches
        only = tile;
    }
    if (!only) return;
    _firstRef = mesh.getPolyRefBase(only);
    _outlines.resize(static_cast<std::size_t>(only->header->polyCount));
    for (std::size_t p = 0; p < _outlines.size(); ++p) {
        const dtPoly& poly = only->polys[p];
        Outline& outline = _outlines[p];
        outline.count = poly.vertCount;
        for (int i = 0, j = outline.count - 1; i < outline.count; j = i++) {
            const float* vi = &only->verts[poly.verts[i] * 3];
            const float* vj = &only->verts[poly.verts[j] * 3];
            outline.sides[static_cast<std::size_t>(i)] = {vi[0], vi[2], vj[2], vj[0] - vi[0], vj[2] - vi[2]};
        }
    }
}

Vector3 SurfaceSlide::Move(std::uint32_t& ref, const Vector3& from, const Vector3& to) {
    Vector3 reached = to;
    if (!EndsOnStartPolygon(ref, from, to) && !Search(ref, from, to, reached)) return from;
    reached.y = _flatHeight ? *_flatHeight : PolygonHeight(ref, reached);
    return reached;
}

Vector3 SurfaceSlide::MoveThroughDetour(std::uint32_t& ref, const Vector3& from, const Vector3& to) {
    Vector3 reached;
    if (!Search(ref, from, to, reached)) return from;
    reached.y = PolygonHeight(ref, reached);
    return reached;
}

// Detour's search would accept these points and this polygon, and its first
// test is this one, on the start polygon's corners; when it holds, the
// search ends at `to` with the start polygon alone visited.
bool SurfaceSlide::EndsOnStartPolygon(std::uint32_t ref, const Vector3& from, const Vector3& to) const {
    const std::uint32_t index = ref - _firstRef;
    if (index >= _outlines.size() || !Finite(from) || !Finite(to)) return false;
    return _outlines[index].Contains(to);
}

bool SurfaceSlide::Outline::Contains(const Vector3& p) const {
    bool inside = false;
    for (int i = 0; i < count; ++i) {
        const Side& s = sides[static_cast<std::size_t>(i)];
        if ((s.z > p.z) != (s.zj > p.z) && p.x < s.dx * (p.z - s.z) / s.dz + s.x) inside = !inside;
    }
    return inside;
}

bool SurfaceSlide::Search(std::uint32_t& ref, const Vector3& from, const Vector3& to, Vector3& reached) {
    int visitedCount = 0;
    reached = from;
    if (dtStatusFailed(_query.moveAlongSurface(ref, Raw(from), Raw(to), &_filter, &reached.x, _visited.data(),
                                               &visitedCount, kMaxVisited)) ||
        visitedCount == 0)
        return false;
    ref = _visited[static_cast<std::size_t>(visitedCount - 1)];
    return true;
}

// The slide keeps the height it was given; this puts the point on the polygon.
float SurfaceSlide::PolygonHeight(std::uint32_t ref, const Vector3& point) const {
    float height = point.y;
    return dtStatusSucceed(_query.getPolyHeight(ref, Raw(point), &height)) ? height : point.y;
}

}  // namespace brigade
