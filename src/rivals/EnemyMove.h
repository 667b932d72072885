#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace brigade {

class EnemyController;
class NavMeshAgent;

// Walks a rival captain on the navigation mesh: strolls between the city's
// walk destinations with pauses when it has no fire, or heads for the spot
// beside its chosen fire and turns the way the spot faces. The captain calls
// exactly one of the two steps per physics step while the player is near.
class EnemyMove : public Component {
public:
    // Velocities shorter than this count as standing still.
    static constexpr float STALL_SPEED = 0.00001f;

    // Authored.
    EnemyController* enemyController = nullptr;
    float timeForNewTarget = 0;
    NavMeshAgent* navMeshAgent = nullptr;
    float speed = 0;

    float Speed() const { return speed; }
    // Switching movement on restarts the pause before the next walk destination.
    bool MoveEnabled() const { return _moveEnabled; }
    void SetMoveEnabled(bool value);

    void FreeWalk();
    void ToTarhetWalk(Transform& target);
    bool CheckTargetIsReach() const;
    Vector3 GetRandomPoint() const;

    bool HasTarget() const { return _hasTarget; }
    Transform* Target() const { return _target.get(); }

    void OnStart() override;

private:
    void SendTo(Transform& target);
    // Idle where it stands: the agent's own braking would carry it on for
    // most of a unit in the idle pose.
    void Arrive();

    float _lastTime = 0;
    bool _hasTarget = false;
    Ref<Transform> _target;
    bool _moveEnabled = false;
};

}  // namespace brigade
