#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/FrameSystem.h"
#include "platform/core/Vector3.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshHit.h"
#include "platform/navigation/NavMeshInput.h"
#include "platform/navigation/NavMeshPathStatus.h"

namespace brigade {

class NavMeshAgent;

// The navigation mesh of the running scene, as an engine system: add one
// with engine.AddSystem(std::make_unique<NavMesh>()). The level loader
// builds the mesh when a level starts; unloading the scene clears it. The
// last mesh built is kept, so a restart of the same level copies it rather
// than building it again (building is most of a level's start). Each
// physics step, after every component's OnPhysicsStep, it plans the paths
// asked for since the last step and moves every enabled agent along its
// path, so a destination set in OnPhysicsStep is acted on in the same step.
class NavMesh : public FrameSystem {
public:
    // Every navigation area; the mesh itself has only area 0 (mask 1).
    static constexpr int AllAreas = -1;

    NavMesh();
    ~NavMesh() override;

    // The mesh system of the running engine, or null when none was added.
    static NavMesh* Current();

    // Replaces the current mesh. On failure the mesh is left empty and the
    // reason goes to `error`, or to the log when no `error` is given. A
    // `baked` file (NavMeshBake) made from exactly this input is installed
    // instead of building; one that is damaged or made from another input is
    // logged and the mesh built as without it.
    static bool Build(const NavMeshInput& input, std::string* error = nullptr, const std::filesystem::path& baked = {});
    static void Clear();
    static bool IsBuilt();
    // The nearest point of the mesh, restricted to the areas in `areaMask`,
    // within `maxDistance` of `sourcePosition`.
    static bool SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask);

    void PhysicsStep(float fixedDeltaTime) override;
    void SceneUnloaded() override;

private:
    friend class NavMeshAgent;
    struct Detour;
    // Longest paths planned, in polygons and in corners; a longer way ends
    // where the buffer does and counts as partial.
    static constexpr int kMaxPathPolys = 512;
    static constexpr int kMaxCorners = 128;

    // Tile data and the input it was built from, or why it could not be.
    struct Built {
        NavMeshInput input;
        NavMeshBuilder::TileData tile;
        std::string error;
    };
    static Built BuildTile(const NavMeshInput& input);
    // The tile of the baked file when it holds exactly `input`, else built.
    static Built BakedOrBuilt(const NavMeshInput& input, const std::filesystem::path& baked);

    bool BuildMesh(const NavMeshInput& input, const std::filesystem::path& baked, std::string& error);
    // Whether `input` is the one the kept tile data was built from.
    bool Kept(const NavMeshInput& input) const;
    // The kept tile data again, for the same input.
    Built CopyKept() const;
    bool Install(Built built, std::string& error);
    void ClearMesh();
    bool built() const;
    bool Sample(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) const;

    // Services for agents. A polygon reference of 0 means "not on the mesh".
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    // The polygon nearest to `point` within the box of `halfExtents`, and the
    // closest point on it.
    std::uint32_t Locate(const Vector3& point, const Vector3& halfExtents, Vector3& nearest) const;
    // The corners of the straight path from `start` (on polygon `startRef`)
    // to the mesh point nearest to `destination`, written into `corners`.
    NavMeshPathStatus PlanPath(std::uint32_t startRef, const Vector3& start, const Vector3& destination,
                               std::vector<Vector3>& corners);
    // Slides from `from` towards `to` without leaving the mesh; returns the
    // point reached, on the ground, and updates `ref` to its polygon.
    Vector3 MoveAlongSurface(std::uint32_t& ref, const Vector3& from, const Vector3& to);

    std::unique_ptr<Detour> _detour;
    // The input and tile data of the last mesh built, for the next level
    // with the same input.
    NavMeshInput _keptInput;
    std::vector<unsigned char> _keptTile;
    std::vector<NavMeshAgent*> _agents;  // enabled agents, in the order they were enabled
};

}  // namespace brigade
