/*
 * Owns the Detour mesh and query that agents walk on, and swaps them whenever a level is built or
 * unloaded. The static calls find the engine's current instance and forward to it, failing quietly
 * when there is none. A build clears the old mesh, gets tile data from the kept copy, a baked file
 * or a fresh build, and installs it. Each physics step then moves the registered agents, which
 * come back here to be placed, to plan paths and to slide along the surface.
 */
#include "platform/navigation/NavMesh.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshBake.h"
#include "platform/navigation/SurfaceSlide.h"

namespace brigade {

static_assert(sizeof(dtPolyRef) == sizeof(std::uint32_t), "agents keep 32-bit polygon references");

namespace {
// Nodes of Detour's path search; enough for any path across a city.
constexpr int kSearchNodes = 4096;
// A query box wider than this adds nothing but cost.
constexpr float kMaxQueryExtent = 10000;

// Detour takes a point as three floats in a row, so this relies on x, y and z lying next to each
// other in Vector3.
const float* Raw(const Vector3& v) { return &v.x; }
}  // namespace

// Members are destroyed in reverse order, so the slide and the query go before the mesh they work
// on. Keep the mesh declared first.
struct NavMesh::Detour {
    struct FreeMesh {
        void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
    };
    struct FreeQuery {
        void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
    };
    std::unique_ptr<dtNavMesh, FreeMesh> mesh;
    std::unique_ptr<dtNavMeshQuery, FreeQuery> query;
    dtQueryFilter walkFilter;  // agents walk on every area
    // Optional because it is constructed from the mesh and the query, which exist only once
    // Install has set them up.
    std::optional<SurfaceSlide> slide;
    // Scratch for planning, reused by every agent.
    std::array<dtPolyRef, kMaxPathPolys> pathPolys{};
    std::array<float, kMaxCorners * 3> corners{};
};

NavMesh::NavMesh() { _agents.reserve(512); }

// The engine destroys its scene before its systems, so every agent has
// unregistered by now.
NavMesh::~NavMesh() = default;

NavMesh* NavMesh::Current() { return Engine::HasCurrent() ? Engine::Current().GetSystem<NavMesh>() : nullptr; }

bool NavMesh::Build(const NavMeshInput& input, std::string* error, const std::filesystem::path& baked) {
    // Holds when there is no system: the && below then stops before BuildMesh could write another
    // reason.
    std::string reason = "the engine has no NavMesh system";
    NavMesh* navMesh = Current();
    const bool ok = navMesh && navMesh->BuildMesh(input, baked, reason);
    if (!ok) {
        if (error)
            *error = reason;
        else
            Log::Error("navigation mesh not built: {}", reason);
    }
    return ok;
}

void NavMesh::Clear() {
    if (NavMesh* navMesh = Current()) navMesh->ClearMesh();
}

bool NavMesh::IsBuilt() {
    NavMesh* navMesh = Current();
    return navMesh && navMesh->built();
}

bool NavMesh::SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = NavMeshHit{};
    NavMesh* navMesh = Current();
    return navMesh && navMesh->Sample(sourcePosition, hit, maxDistance, areaMask);
}

bool NavMesh::built() const { return _detour != nullptr; }

NavMesh::Built NavMesh::BuildTile(const NavMeshInput& input) {
    Built built{input, {}, {}};
    NavMeshBuilder::Build(built.input, built.tile, built.error);
    return built;
}

// A baked file that cannot be used costs only time: the tile is built afresh into a new Built, so
// nothing of the failed read remains in it.
NavMesh::Built NavMesh::BakedOrBuilt(const NavMeshInput& input, const std::filesystem::path& baked) {
    if (baked.empty()) return BuildTile(input);
    Built built{input, {}, {}};
    std::string fault;
    if (NavMeshBake::Read(baked, input, built.tile, fault)) return built;
    Log::Warning("{}: baked navigation mesh not used, building it instead: {}", baked.string(), fault);
    return BuildTile(input);
}

// Clearing first means that a failed build leaves no mesh rather than the previous level's. The
// kept tile survives the clearing, so the same input again needs neither the file nor a build,
// whatever baked path is given.
bool NavMesh::BuildMesh(const NavMeshInput& input, const std::filesystem::path& baked, std::string& error) {
    ClearMesh();
    return Install(Kept(input) ? CopyKept() : BakedOrBuilt(input, baked), error);
}

bool NavMesh::Kept(const NavMeshInput& input) const { return !_keptTile.empty() && input == _keptInput; }

NavMesh::Built NavMesh::CopyKept() const {
    Built built{_keptInput, {}, {}};
    // Allocated with dtAlloc because the mesh will later free this block itself with Detour's own
    // allocator.
    built.tile.bytes.reset(static_cast<unsigned char*>(dtAlloc(static_cast<int>(_keptTile.size()), DT_ALLOC_PERM)));
    if (!built.tile.bytes) {
        built.error = "out of memory for the navigation mesh";
        return built;
    }
    std::memcpy(built.tile.bytes.get(), _keptTile.data(), _keptTile.size());
    built.tile.size = static_cast<int>(_keptTile.size());
    return built;
}

bool NavMesh::Install(Built built, std::string& error) {
    if (!built.error.empty()) {
        error = std::move(built.error);
        return false;
    }
    // Detour writes its links into the tile data, so the copy kept for the
    // next level is taken before the mesh takes the data over.
    if (!Kept(built.input)) {
        _keptTile.assign(built.tile.bytes.get(), built.tile.bytes.get() + built.tile.size);
        _keptInput = std::move(built.input);
    }
    // Everything is set up in a local object and moved into _detour at the end, so an early return
    // frees the parts and built() stays false.
    auto detour = std::make_unique<Detour>();
    detour->mesh.reset(dtAllocNavMesh());
    detour->query.reset(dtAllocNavMeshQuery());
    if (!detour->mesh || !detour->query) {
        error = "out of memory for the navigation mesh";
        return false;
    }
    // The mesh takes the tile data over and frees it with itself.
    if (dtStatusFailed(detour->mesh->init(built.tile.bytes.get(), built.tile.size, DT_TILE_FREE_DATA))) {
        error = "Detour refused the tile data";
        return false;
    }
    // Released only after init has succeeded: before that the bytes are still ours to free, and
    // after it both owners would free them.
    built.tile.bytes.release();
    if (dtStatusFailed(detour->query->init(detour->mesh.get(), kSearchNodes))) {
        error = "out of memory for the path search";
        return false;
    }
    detour->slide.emplace(*detour->mesh, *detour->query, detour->walkFilter);
    _detour = std::move(detour);
    return true;
}

// Agents are unplaced before the mesh goes, so that none keeps a reference into it. Without a mesh
// this still resets the agents.
void NavMesh::ClearMesh() {
    // Polygon references die with the mesh: agents find their place again
    // on the next mesh and forget paths planned on this one.
    for (NavMeshAgent* agent : _agents) agent->Unplace();
    _detour.reset();
}

void NavMesh::SceneUnloaded() { ClearMesh(); }

void NavMesh::PhysicsStep(float fixedDeltaTime) {
    if (!_detour) return;
    for (NavMeshAgent* agent : _agents) agent->Step(*this, fixedDeltaTime);
}

void NavMesh::Register(NavMeshAgent& agent) { _agents.push_back(&agent); }

void NavMesh::Unregister(NavMeshAgent& agent) { std::erase(_agents, &agent); }

bool NavMesh::Sample(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) const {
    // Written as !(maxDistance >= 0) so that NaN is refused along with negative distances.
    if (!_detour || !(maxDistance >= 0) || !std::isfinite(sourcePosition.x) || !std::isfinite(sourcePosition.y) ||
        !std::isfinite(sourcePosition.z))
        return false;
    dtQueryFilter filter;
    // Only the low 16 bits of the mask count, as Detour's flags are 16 bits wide: a mask of -1
    // becomes 0xffff and matches every flag.
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    const float e = std::min(maxDistance, kMaxQueryExtent);
    const Vector3 extents{e, e, e};
    dtPolyRef ref = 0;
    Vector3 nearest;
    // A search can succeed without finding anything: only a polygon counts.
    if (dtStatusFailed(_detour->query->findNearestPoly(Raw(sourcePosition), Raw(extents), &filter, &ref, &nearest.x)) ||
        ref == 0)
        return false;
    const float distance = Vector3::Distance(sourcePosition, nearest);
    // The search box reaches e along each axis, so its corners lie beyond the radius. With
    // maxDistance 2, a point off by (2, 0, 2) is about 2.83 away and is refused.
    if (distance > maxDistance) return false;
    hit.position = nearest;
    hit.distance = distance;
    hit.hit = true;
    return true;
}

// Returns 0, Detour's null reference, when there is no mesh, the search fails or no polygon is in
// the box; callers must test for it before using nearest.
std::uint32_t NavMesh::Locate(const Vector3& point, const Vector3& halfExtents, Vector3& nearest) const {
    dtPolyRef ref = 0;
    if (!_detour || dtStatusFailed(_detour->query->findNearestPoly(Raw(point), Raw(halfExtents), &_detour->walkFilter,
                                                                   &ref, &nearest.x)))
        return 0;
    return ref;
}

NavMeshPathStatus NavMesh::PlanPath(std::uint32_t startRef, const Vector3& start, const Vector3& destination,
                                    std::vector<Vector3>& corners) {
    corners.clear();
    Vector3 end;
    // Without a mesh Locate gives 0, so the test below covers that case before _detour is
    // dereferenced. On success, end is the destination moved onto the mesh, and the path leads
    // there.
    const dtPolyRef endRef = Locate(destination, NavMeshAgent::kDestinationSearchExtents, end);
    if (!_detour || startRef == 0 || endRef == 0) return NavMeshPathStatus::PathInvalid;
    Detour& d = *_detour;
    int polyCount = 0;
    const dtStatus found = d.query->findPath(startRef, endRef, Raw(start), Raw(end), &d.walkFilter, d.pathPolys.data(),
                                             &polyCount, kMaxPathPolys);
    if (dtStatusFailed(found) || polyCount == 0) return NavMeshPathStatus::PathInvalid;
    int cornerCount = 0;
    // When the end polygon was not reached, the straight path stops at the
    // point of the last polygon nearest to the destination.
    const dtStatus straight = d.query->findStraightPath(Raw(start), Raw(end), d.pathPolys.data(), polyCount,
                                                        d.corners.data(), nullptr, nullptr, &cornerCount, kMaxCorners);
    if (dtStatusFailed(straight) || cornerCount == 0) return NavMeshPathStatus::PathInvalid;
    for (int i = 0; i < cornerCount; ++i)
        corners.push_back({d.corners[i * 3], d.corners[i * 3 + 1], d.corners[i * 3 + 2]});
    // A path counts as partial when the search stopped short, when either buffer filled up, or
    // when its last polygon is not the destination's. The corners are still filled in, so an agent
    // can walk as far as they go.
    const bool partial = dtStatusDetail(found, DT_PARTIAL_RESULT) || dtStatusDetail(found, DT_BUFFER_TOO_SMALL) ||
                         dtStatusDetail(straight, DT_BUFFER_TOO_SMALL) || d.pathPolys[polyCount - 1] != endRef;
    return partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

// Needs a built mesh, as _detour is not tested here; PhysicsStep steps agents only while there is
// one. ref goes on by reference, so it must be a polygon of the current mesh.
Vector3 NavMesh::MoveAlongSurface(std::uint32_t& ref, const Vector3& from, const Vector3& to) {
    return _detour->slide->Move(ref, from, to);
}

}  // namespace brigade
