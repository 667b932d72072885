#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "platform/navigation/NavMeshPathStatus.h"

namespace brigade {

class NavMesh;

// Walks its object over the navigation mesh. A destination is planned once,
// at the next physics step, into a straight path of corners; the agent then
// follows the corners, speeding up and braking at `acceleration`, and
// writes its transform every physics step (the agent drives the transform;
// a body on the same object should be kinematic while the agent is on).
// Every move slides along the mesh, so an agent never enters a building
// even when something pushes it off its path; a blocked agent plans again
// from where it stands. Disabling the agent forgets its path.
class NavMeshAgent : public Component {
public:
    NavMeshAgent();

    // Asks for a path to `target` (or the mesh point nearest to it). False,
    // and nothing changes, when the agent is disabled or there is no mesh.
    bool SetDestination(const Vector3& target);
    Vector3 destination() const { return _destination; }
    // Forgets the path; the agent brakes to rest where it is.
    void ResetPath();

    float speed() const { return _speed; }
    void SetSpeed(float value) { _speed = value; }
    float acceleration() const { return _acceleration; }
    void SetAcceleration(float value) { _acceleration = value; }
    // Degrees per second the agent turns to face the way it moves.
    float angularSpeed() const { return _angularSpeed; }
    void SetAngularSpeed(float value) { _angularSpeed = value; }
    float stoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float value) { _stoppingDistance = value; }
    bool updateRotation() const { return _updateRotation; }
    void SetUpdateRotation(bool value) { _updateRotation = value; }

    // World units per second. Set, it replaces the current speed; the agent
    // keeps to its path, or without one coasts and brakes to rest.
    Vector3 velocity() const { return _velocity; }
    void SetVelocity(const Vector3& value) { _velocity = value; }

    bool pathPending() const { return _pathPending; }
    // An agent without a path reports a complete one with no corners.
    NavMeshPathStatus pathStatus() const { return _pathStatus; }
    bool hasPath() const { return !_corners.empty(); }
    // The agent's position followed by the corners still ahead of it; empty
    // without a path.
    std::span<const Vector3> pathCorners() const;
    // Along the path corners; infinite while the path is pending.
    float remainingDistance() const;
    bool isOnNavMesh() const { return _polyRef != 0; }

    void OnEnabled() override;
    void OnDisabled() override;

    // How far an agent or a destination may lie off the mesh and still be
    // placed on it (half the sides of the search box).
    static constexpr Vector3 kPlacementExtents{2, 4, 2};
    static constexpr Vector3 kDestinationSearchExtents{10, 5, 10};

private:
    friend class NavMesh;
    // Called by the mesh each physics step while the agent is enabled.
    void Step(NavMesh& navMesh, float dt);
    // The mesh went away: forget the polygon and the path.
    void Unplace();
    void Plan(NavMesh& navMesh, const Vector3& position);
    // The speed the agent makes for: its own, none inside the stopping
    // distance, and less where it must brake to stop on the last corner.
    float TargetSpeed(const Vector3& position) const;
    Vector3 Follow(NavMesh& navMesh, Vector3 position, float dt);
    Vector3 Coast(NavMesh& navMesh, const Vector3& position, float dt);
    void Turn(float dt);

    float _speed = 3.5f;
    float _acceleration = 8;
    float _angularSpeed = 120;
    float _stoppingDistance = 0;
    bool _updateRotation = true;

    Vector3 _velocity;
    Vector3 _destination;
    bool _pathPending = false;
    NavMeshPathStatus _pathStatus = NavMeshPathStatus::PathComplete;
    // The straight path; _corners[_next - 1] is kept at the agent's position.
    std::vector<Vector3> _corners;
    std::size_t _next = 0;
    // _ahead[i]: the path's length from corner i to its end.
    std::vector<float> _ahead;
    std::uint32_t _polyRef = 0;
    // Where the agent last put its object; anything else moved it since.
    Vector3 _placed;
    NavMesh* _navMesh = nullptr;
};

}  // namespace brigade
