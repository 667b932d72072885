/*
 * Drives the captain's navigation agent step by step and switches its state between Run and Idle.
 * The stroll and the walk to a given spot share _target: each sends the agent out through SendTo,
 * tests arrival on later steps and stops through Arrive. The stroll also keeps _hasTarget and
 * _lastTime, which together tell walking from pausing. With movement off, neither walk does
 * anything.
 */
#include "rivals/EnemyMove.h"

#include <cmath>

#include "flow/MobStatesType.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "rivals/EnemyController.h"
#include "teams/MobMove.h"
#include "world/SceneResources.h"

namespace brigade {

void EnemyMove::OnStart() {
    _lastTime = 0;
    SetMoveEnabled(true);
}

// Only a change from off to on restarts the pause; enabling again while already on leaves a stroll
// under way undisturbed. The agent may be missing here, but the walking steps need it.
void EnemyMove::SetMoveEnabled(bool value) {
    if (value && !_moveEnabled) {
        _lastTime = Time::time();
        _hasTarget = false;
    }
    _moveEnabled = value;
    if (navMeshAgent) navMeshAgent->SetEnabled(value);
}

void EnemyMove::SendTo(Transform& target) {
    navMeshAgent->SetDestination(target.position());
    navMeshAgent->SetSpeed(speed);
}

void EnemyMove::FreeWalk() {
    if (!_moveEnabled) return;
    if (!navMeshAgent->enabled()) navMeshAgent->SetEnabled(true);
    if (!_hasTarget) {
        if (Time::time() - _lastTime < timeForNewTarget) return;
        SceneResources* resources = SceneResources::instance.get();
        if (!resources || resources->WalkTargets().empty()) return;
        const auto& targets = resources->WalkTargets();
        Transform* target = targets[static_cast<std::size_t>(Random::Range(0, static_cast<int>(targets.size())))].get();
        // A destination removed with its level leaves nothing to walk to this step.
        if (!target) return;
        _target = target;
        SendTo(*target);
        enemyController->SetMobState(MobStatesType::Run);
        _hasTarget = true;
        return;
    }
    if (CheckTargetIsReach()) {
        Arrive();
        _hasTarget = false;
    }
    // Runs on every step of a stroll, so the pause is measured from arrival, not departure. With
    // timeForNewTarget at 3 and arrival at second 20, the next destination is drawn from second
    // 23.
    _lastTime = Time::time();
}

void EnemyMove::ToTarhetWalk(Transform& target) {
    if (!_moveEnabled) return;
    if (_target.get() != &target) {
        _target = &target;
        SendTo(target);
        enemyController->SetMobState(MobStatesType::Run);
        return;
    }
    if (CheckTargetIsReach()) {
        Arrive();
        // The authored spot decides which way the captain sprays.
        transform().SetRotation(target.rotation());
    } else if (navMeshAgent->velocity().magnitude() < STALL_SPEED) {
        // Pushed off its way and come to rest: send it on again.
        SendTo(target);
    }
}

void EnemyMove::Arrive() {
    enemyController->SetMobState(MobStatesType::Idle);
    navMeshAgent->ResetPath();
    navMeshAgent->SetVelocity(Vector3::zero());
}

bool EnemyMove::CheckTargetIsReach() const {
    const Transform* target = _target.get();
    // A destination that no longer exists counts as reached, so the walk moves on.
    if (!target) return true;
    return Vector3::Distance(transform().position(), target->position()) < navMeshAgent->stoppingDistance();
}

// Takes the first sample whose three coordinates are all finite, so an infinite or undefined hit
// never becomes a position. When every attempt fails, the captain's own position is returned.
Vector3 EnemyMove::GetRandomPoint() const {
    const Vector3 origin = transform().position();
    for (int attempt = 0; attempt < MobMove::RANDOM_POINT_ATTEMPTS; ++attempt) {
        NavMeshHit hit;
        NavMesh::SamplePosition(origin + Random::insideUnitSphere() * MobMove::RANDOM_POINT_RADIUS, hit,
                                MobMove::RANDOM_POINT_RADIUS, 1);
        if (std::isfinite(hit.position.x) && std::isfinite(hit.position.y) && std::isfinite(hit.position.z))
            return hit.position;
    }
    return origin;
}

}  // namespace brigade
