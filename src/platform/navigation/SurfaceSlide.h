#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Vector3.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace brigade {

// Slides a point over the navigation mesh without leaving it and puts it
// back on the ground: Detour's moveAlongSurface, then the height of the
// polygon reached (getPolyHeight). Move gives what that gives, bit for bit,
// for less:
// - Detour's search first tests whether the end lies on the start polygon
//   and, when it does, ends there on that polygon. Most slides of a walking
//   agent do, so Move makes that one test itself, on the polygon's corners
//   copied out once, and searches only when it fails.
// - On a flat mesh (every vertex at one height, as NavMeshBuilder makes it)
//   every point a slide reaches lies at that height: an end on a polygon
//   takes it from the polygon's triangles, a point clamped to an edge from
//   the edge's ends. Move then writes that height instead of asking for it.
class SurfaceSlide {
public:
    // Polygons a slide may cross in one move.
    static constexpr int kMaxVisited = 16;
    // Corners of a polygon, at most.
    static constexpr int kMaxOutlineVerts = 6;

    // The three must outlive the slide, and the mesh must not change under it.
    SurfaceSlide(const dtNavMesh& mesh, const dtNavMeshQuery& query, const dtQueryFilter& filter);

    // The point reached from `from` (on polygon `ref`) towards `to`, on the
    // ground; `ref` becomes its polygon. `from` itself when Detour refuses
    // the slide (a polygon or a point that is not valid).
    Vector3 Move(std::uint32_t& ref, const Vector3& from, const Vector3& to);
    // The same through Detour's whole search and height lookup every time.
    Vector3 MoveThroughDetour(std::uint32_t& ref, const Vector3& from, const Vector3& to);

    // Whether the mesh is flat, so heights are not looked up.
    bool flat() const { return _flatHeight.has_value(); }

private:
    // A polygon's sides, each from corner j to the next corner i, as Detour's
    // point-in-polygon test walks them, with the differences it takes of
    // their ends worked out once: the test then gives Detour's answer to
    // the bit for a fraction of its work.
    struct Side {
        float x, z;    // corner i
        float zj;      // corner j's z
        float dx, dz;  // corner j less corner i
    };
    struct Outline {
        int count = 0;
        std::array<Side, kMaxOutlineVerts> sides{};
        // Whether `p` lies inside, crossing sides along +x as dtPointInPolygon does.
        bool Contains(const Vector3& p) const;
    };
    bool EndsOnStartPolygon(std::uint32_t ref, const Vector3& from, const Vector3& to) const;
    bool Search(std::uint32_t& ref, const Vector3& from, const Vector3& to, Vector3& reached);
    float PolygonHeight(std::uint32_t ref, const Vector3& point) const;

    const dtNavMesh& _mesh;
    const dtNavMeshQuery& _query;
    const dtQueryFilter& _filter;
    std::optional<float> _flatHeight;
    // The outlines of a mesh of one tile, by polygon: a valid reference of
    // that tile is its first polygon's plus the polygon's index.
    std::uint32_t _firstRef = 0;
    std::vector<Outline> _outlines;
    std::array<std::uint32_t, kMaxVisited> _visited{};
};

}  // namespace brigade
