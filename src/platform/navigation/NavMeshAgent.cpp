#include "platform/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMesh.h"

namespace brigade {

namespace {
// Closer than this to a corner is at the corner.
constexpr float kAtCorner = 1e-4f;
// A slide that ends this far short of where the path leads has hit the
// mesh's edge: the agent is off its path.
constexpr float kBlocked = 0.01f;
// Anything that moves the object farther than this between steps has moved it.
constexpr float kMovedByOthers = 1e-3f;

float FlatSqrDistance(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}
}  // namespace

NavMeshAgent::NavMeshAgent() {
    // Room for the longest path, so planning never allocates during play.
    _corners.reserve(NavMesh::kMaxCorners);
    _ahead.reserve(NavMesh::kMaxCorners);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!isActiveAndEnabled() || !_navMesh || !_navMesh->built()) return false;
    _destination = target;
    _pathPending = true;
    return true;
}

void NavMeshAgent::ResetPath() {
    _corners.clear();
    _next = 0;
    _pathPending = false;
    _pathStatus = NavMeshPathStatus::PathComplete;
}

std::span<const Vector3> NavMeshAgent::pathCorners() const {
    if (_corners.empty()) return {};
    return std::span<const Vector3>(_corners).subspan(_next - 1);
}

float NavMeshAgent::remainingDistance() const {
    if (_pathPending) return std::numeric_limits<float>::infinity();
    const std::span<const Vector3> corners = pathCorners();
    float total = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) total += Vector3::Distance(corners[i - 1], corners[i]);
    return total;
}

void NavMeshAgent::OnEnabled() {
    _navMesh = NavMesh::Current();
    if (_navMesh)
        _navMesh->Register(*this);
    else
        Log::Warning("the agent on {} has no NavMesh system to walk on", gameObject().name());
}

void NavMeshAgent::OnDisabled() {
    if (_navMesh) _navMesh->Unregister(*this);
    _navMesh = nullptr;
    _velocity = Vector3::zero();
    Unplace();
}

void NavMeshAgent::Unplace() {
    _polyRef = 0;
    ResetPath();
}

void NavMeshAgent::Step(NavMesh& navMesh, float dt) {
    // Nothing below moves the object before it is put where the agent went.
    const Vector3 found = transform().position();
    Vector3 position = found;
    if (_polyRef == 0 || (position - _placed).sqrMagnitude() > kMovedByOthers * kMovedByOthers) {
        Vector3 onMesh;
        _polyRef = navMesh.Locate(position, kPlacementExtents, onMesh);
        if (_polyRef == 0) {
            // Off the mesh, or not yet on one: stand still until there is one.
            _velocity = Vector3::zero();
            return;
        }
        position = onMesh;
    }
    if (_pathPending) Plan(navMesh, position);
    position = _next < _corners.size() ? Follow(navMesh, position, dt) : Coast(navMesh, position, dt);
    Turn(dt);
    if (position != found) transform().SetPosition(position);
    _placed = position;
}

void NavMeshAgent::Plan(NavMesh& navMesh, const Vector3& position) {
    _pathPending = false;
    _pathStatus = navMesh.PlanPath(_polyRef, position, _destination, _corners);
    // The first corner is where the agent stands.
    _next = _corners.empty() ? 0 : 1;
    _ahead.resize(_corners.size());
    float ahead = 0;
    for (std::size_t i = _corners.size(); i-- > 0;) {
        _ahead[i] = ahead;
        if (i > 0) ahead += Vector3::Distance(_corners[i - 1], _corners[i]);
    }
}

float NavMeshAgent::TargetSpeed(const Vector3& position) const {
    // The path's length summed from its far end differs from the length
    // summed from the agent (the order the rules add it in) by far less than
    // this share. Beyond the stopping distance and the braking distance by
    // more than that, the agent keeps its speed whichever sum is taken.
    constexpr float kSumsAgree = 1e-3f;
    const float roughly = Vector3::Distance(position, _corners[_next]) + _ahead[_next];
    if ((_stoppingDistance <= 0 || roughly > _stoppingDistance * (1 + kSumsAgree)) &&
        (_acceleration <= 0 || 2 * _acceleration * roughly > _speed * _speed * (1 + kSumsAgree)))
        return _speed;
    const float remaining = remainingDistance();
    const float target = _stoppingDistance > 0 && remaining <= _stoppingDistance ? 0 : _speed;
    // Brake in time to come to rest on the last corner instead of past it.
    return _acceleration > 0 ? std::min(target, std::sqrt(2 * _acceleration * remaining)) : target;
}

Vector3 NavMeshAgent::Follow(NavMesh& navMesh, Vector3 position, float dt) {
    _corners[_next - 1] = position;
    const float speedNow = Mathf::MoveTowards(_velocity.magnitude(), TargetSpeed(position), _acceleration * dt);

    float budget = speedNow * dt;
    // The way to the next corner, once the agent has moved towards one.
    std::optional<Vector3> heading;
    while (budget > 0 && _next < _corners.size()) {
        const Vector3 corner = _corners[_next];
        const Vector3 toCorner = corner - position;
        const float distance = toCorner.magnitude();
        if (distance <= kAtCorner) {
            ++_next;
            continue;
        }
        heading = toCorner / distance;
        const float stride = std::min(budget, distance);
        const Vector3 wanted = stride == distance ? corner : position + *heading * stride;
        position = navMesh.MoveAlongSurface(_polyRef, position, wanted);
        budget -= stride;
        if (FlatSqrDistance(position, wanted) > kBlocked * kBlocked) {
            _pathPending = true;  // plan again from here at the next step
            break;
        }
        if (stride == distance) ++_next;
    }
    const bool arrived = _next >= _corners.size();
    _corners[_next - 1] = position;
    if (arrived)
        _velocity = Vector3::zero();
    else
        _velocity = (heading ? *heading : _velocity.normalized()) * speedNow;
    return position;
}

Vector3 NavMeshAgent::Coast(NavMesh& navMesh, const Vector3& position, float dt) {
    // Most agents without a path stand at rest; braking from rest gives rest.
    if (_velocity == Vector3::zero()) {
        _velocity = Vector3::zero();
        return position;
    }
    _velocity = Vector3::MoveTowards(_velocity, Vector3::zero(), _acceleration * dt);
    if (_velocity == Vector3::zero()) return position;
    return navMesh.MoveAlongSurface(_polyRef, position, position + _velocity * dt);
}

void NavMeshAgent::Turn(float dt) {
    const Vector3 flat{_velocity.x, 0, _velocity.z};
    if (!_updateRotation || flat.sqrMagnitude() < 1e-6f) return;
    Transform& t = transform();
    t.SetRotation(Quaternion::RotateTowards(t.rotation(), Quaternion::LookRotation(flat), _angularSpeed * dt));
}

}  // namespace brigade
