#include "teams/MobMove.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "teams/MobController.h"
#include "world/SceneResources.h"

namespace brigade {

namespace {
// Bit for bit what SetAngularVelocity(zero) writes, so leaving the write out
// changes nothing (not even a negative zero).
bool IsPlusZero(const Vector3& v) {
    return std::bit_cast<std::uint32_t>(v.x) == 0 && std::bit_cast<std::uint32_t>(v.y) == 0 &&
           std::bit_cast<std::uint32_t>(v.z) == 0;
}
}  // namespace

void MobMove::OnStart() {
    // A new pedestrian picks its first destination once timeForNewTarget
    // seconds of the level have passed.
    _lastTime = 0;
}

void MobMove::SetMoveEnabled(bool value) {
    if (value && !_moveEnabled) {
        _lastTime = Time::time();
        _hasTarget = false;
    }
    _moveEnabled = value;
    if (navMeshAgent) navMeshAgent->SetEnabled(value);
    // The agent drives the transform while it walks; the body must not
    // fight it. In every other role the body moves by itself.
    if (rigid) rigid->SetIsKinematic(value);
}

void MobMove::MoveWithNavMesh() {
    if (!navMeshAgent) return;
    if (!navMeshAgent->enabled()) navMeshAgent->SetEnabled(true);
    const float now = Time::time();
    if (!_hasTarget) {
        if (now - _lastTime < timeForNewTarget) return;
        if (!SceneResources::instance) return;
        const auto& targets = SceneResources::instance->WalkTargets();
        if (targets.empty()) return;
        Transform* target = targets[static_cast<std::size_t>(Random::Range(0, static_cast<int>(targets.size())))].get();
        if (!target) return;
        _targetPosition = target->position();
        navMeshAgent->SetDestination(_targetPosition);
        navMeshAgent->SetSpeed(speed);
        if (mobController)
            mobController->SetMobState(mobController->MobType() == MobTypes::Pedepedestrian ? MobStatesType::Walk
                                                                                            : MobStatesType::Run);
        _hasTarget = true;
        return;
    }
    if (CheckTargetIsReach()) {
        if (mobController) mobController->SetMobState(MobStatesType::Idle);
        _hasTarget = false;
    }
    _lastTime = now;
}

void MobMove::MoveWithoutNavMesh() {
    _lastTime = Time::time();
    Rigidbody* leader = _leaderRigidbody.get();
    if (!rigid || !leader) return;
    const Vector3 position = transform().position();
    const Vector3 ahead = leader->position();
    if (Vector3::Distance(ahead, position) <= STOP_DISTANCE) {
        rigid->SetVelocity(Vector3::Lerp(rigid->velocity(), Vector3::zero(), Time::fixedDeltaTime() * BRAKE_FACTOR));
        // SetVelocity has just woken the body; a follower that is not turning
        // (most of them, every step they wait) needs no second write.
        if (!IsPlusZero(rigid->angularVelocity())) rigid->SetAngularVelocity(Vector3::zero());
        if (mobController) mobController->SetMobState(MobStatesType::Idle);
        return;
    }
    if (mobController) mobController->SetMobState(MobStatesType::Run);
    const Vector3 heading = leader->velocity().normalized();
    // Up to one unit behind the one ahead along its way: the follower chases
    // its track and never overtakes it.
    const Vector3 aim = ahead - Vector3{heading.x, 0, heading.z};
    Vector3 dir = aim - position;
    // Characters stand on the ground; a difference in height between
    // pivots must not tilt the follower or slow it.
    dir.y = 0;
    if (dir.magnitude() < 1e-5f) return;
    rigid->SetVelocity(dir.normalized() * _leaderSpeed);
    rigid->MoveRotation(Quaternion::LookRotation(dir, Vector3::up()));
}

void MobMove::MoveOnRescue() {
    const float now = Time::time();
    if (_resqueRunCurTIme == 0) _resqueRunCurTIme = now;
    if (mobController) mobController->SetMobState(MobStatesType::Run);
    if (rigid) rigid->SetVelocity(transform().forward() * (Time::fixedDeltaTime() * RESCUE_RUN_FACTOR));
    if (now - _resqueRunCurTIme >= resqueRunTime) {
        _resqueRunCurTIme = 0;
        if (mobController) mobController->SetMobType(MobTypes::Pedepedestrian);
    }
}

bool MobMove::CheckTargetIsReach() const {
    return navMeshAgent &&
           Vector3::Distance(transform().position(), _targetPosition) < navMeshAgent->stoppingDistance();
}

Vector3 MobMove::GetRandomPoint() const {
    const Vector3 origin = transform().position();
    for (int attempt = 0; attempt < RANDOM_POINT_ATTEMPTS; ++attempt) {
        NavMeshHit hit;
        NavMesh::SamplePosition(origin + Random::insideUnitSphere() * RANDOM_POINT_RADIUS, hit, RANDOM_POINT_RADIUS, 1);
        if (std::isfinite(hit.position.x) && std::isfinite(hit.position.y) && std::isfinite(hit.position.z))
            return hit.position;
    }
    return origin;
}

}  // namespace brigade
