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

SurfaceSlide::SurfaceSlide(const dtNavMesh& mesh, const dtNavMeshQuery& query, const dtQueryFilter& filter)
    : _mesh(mesh), _query(query), _filter(filter), _flatHeight(FlatHeight(mesh)) {}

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
// test is this one, on the start polygon's vertices; when it holds, the
// search ends at `to` with the start polygon alone visited.
bool SurfaceSlide::EndsOnStartPolygon(std::uint32_t ref, const Vector3& from, const Vector3& to) const {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(_mesh.getTileAndPolyByRef(ref, &tile, &poly)) || !Finite(from) || !Finite(to)) return false;
    float verts[DT_VERTS_PER_POLYGON * 3];
    for (int i = 0; i < poly->vertCount; ++i) dtVcopy(&verts[i * 3], &tile->verts[poly->verts[i] * 3]);
    return dtPointInPolygon(Raw(to), verts, poly->vertCount);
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
