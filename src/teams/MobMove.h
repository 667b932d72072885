#pragma once
#include "flow/Constants.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace brigade {

class MobController;
class NavMeshAgent;
class Rigidbody;

// Moves a character that is not a captain, the way its role asks: a
// pedestrian wanders between the city's walk targets on the navigation
// mesh, a follower chases a point just behind the character ahead of it,
// and a rescued person runs straight ahead before becoming a pedestrian.
// The mob calls exactly one of the three steps per physics step.
class MobMove : public Component {
public:
    // How many places GetRandomPoint tries before it gives up and answers
    // the character's own position: far from any mesh it would draw forever.
    static constexpr int RANDOM_POINT_ATTEMPTS = 30;
    static constexpr float RANDOM_POINT_RADIUS = 30;
    // The rescue run's speed per second of physics step (2.7 units/s at 0.02 s).
    static constexpr float RESCUE_RUN_FACTOR = 135;
    // Fraction of the velocity a follower sheds per second of physics step
    // when it has closed in on the one ahead.
    static constexpr float BRAKE_FACTOR = 7;
    // A follower stops closing in on the one ahead at this distance.
    static constexpr float STOP_DISTANCE = 1.2f * Constants::SHIFT_IN_LINE;

    // Authored.
    MobController* mobController = nullptr;
    float timeForNewTarget = 0;
    NavMeshAgent* navMeshAgent = nullptr;
    float speed = 0;
    Rigidbody* rigid = nullptr;
    float resqueRunTime = 0;

    // Switching navigation on starts a new wait before the next destination.
    bool MoveEnabled() const { return _moveEnabled; }
    void SetMoveEnabled(bool value);

    // The body of the character ahead in the chain, and the speed to chase it at.
    Rigidbody* LeaderRigidbody() const { return _leaderRigidbody.get(); }
    void SetLeaderRigidbody(Rigidbody* body) { _leaderRigidbody = body; }
    float LeaderSpeed() const { return _leaderSpeed; }
    void SetLeaderSpeed(float value) { _leaderSpeed = value; }

    void MoveWithNavMesh();
    void MoveWithoutNavMesh();
    void MoveOnRescue();
    bool CheckTargetIsReach() const;
    Vector3 GetRandomPoint() const;

    bool HasTarget() const { return _hasTarget; }
    Vector3 TargetPosition() const { return _targetPosition; }

    void OnStart() override;

private:
    float _resqueRunCurTIme = 0;
    float _lastTime = 0;
    bool _hasTarget = false;
    Vector3 _targetPosition;
    Ref<Rigidbody> _leaderRigidbody;
    float _leaderSpeed = 0;
    bool _moveEnabled = false;
};

}  // namespace brigade
