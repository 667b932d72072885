#pragma once
#include "flow/MobStatesType.h"
#include "flow/MobTypes.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"
#include "platform/graphics/Material.h"
#include "platform/physics/Collider.h"
#include "teams/IFollower.h"

namespace brigade {

class ActorDataForChainConnect;
class Camera;
class CharacterFigure;
class Collider;
class CollisionController;
class CommandLeader;
class FirehoseController;
class MobAnimations;
class MobMove;
class Rigidbody;

// Every character that is not a captain: a pedestrian, a follower of the
// player's or a rival's team, a person just rescued, a knocked-out body.
// The role decides how it moves and which of its two detectors listen.
// A pedestrian recruits itself when a leader's body touches it, once in its
// life; in a chain it passes the team's speed on to the one behind it and
// reports hits by a stronger team's water to its team.
//
// Of the authored links only actorDataForChainConnect is required (asserted in
// OnCreated). The others may be empty: a stand-in mob built with only its
// chain data, as a spawner's test gives one, does without the missing parts,
// and every use checks its link.
class MobController : public IFollower {
public:
    // Physics layers of recruits, by team.
    static constexpr int PLAYER_TEAM_LAYER = 12;
    static constexpr int ENEMY_TEAM_LAYER = 14;
    // A hose is laid at this many units per second of distance to the one ahead.
    static constexpr float HOSE_CONNECT_SPEED = 10;
    static constexpr float CUT_OFF_FIREHOSE_DELAY = 0.7f;
    static constexpr float DESTROY_MOB_DELAY = 1.2f;
    static constexpr float PUSH_IMPULSE = 1.1f;
    static constexpr float PUSH_UP_IMPULSE = 1.5f;
    static constexpr float PUSH_UP_SPREAD = 0.2f;
    static constexpr Vector3 PUSH_TORQUE{1.2f, 0.2f, 0.1f};

    // Authored; all but actorDataForChainConnect may be empty.
    MobAnimations* mobAnimations = nullptr;
    MobMove* mobMove = nullptr;
    FirehoseController* firehose = nullptr;
    ActorDataForChainConnect* actorDataForChainConnect = nullptr;
    CollisionController* leaderDetector = nullptr;
    CollisionController* waterpressureDetector = nullptr;
    Rigidbody* mainRigidbody = nullptr;
    CharacterFigure* colorRender = nullptr;

    // Raised every time the mob is given a leader.
    Event<MobController&> newMobSpawnEvent;

    MobStatesType MobState() const { return _mobState; }
    void SetMobState(MobStatesType value);
    MobTypes MobType() const { return _mobType; }
    // Stores the role and switches navigation and both detectors for it.
    void SetMobType(MobTypes value);
    ActorDataForChainConnect& ActorDataForChain() override { return *actorDataForChainConnect; }
    int InstanceID() const { return _instanceId; }
    void SetInstanceID(int value) { _instanceId = value; }
    Rigidbody* MainRigidbody() const { return mainRigidbody; }
    // The team joined; null until recruited.
    CommandLeader* CurrentLeader() const { return _currentLeader.get(); }

    // Makes a fresh copy of the template live in the given role.
    void Init(MobTypes mobType);
    void SetLeader(ActorDataForChainConnect& leaderData) override;
    void PushInDirection(Vector3 waterPressurePosition) override;
    void PushUp() override;
    void PreparePush();
    void CutOffFirehose();
    void DestroyMob();
    void OnLeaderTriggerEnter(Collider& other);
    void OnWaterPressureTriggerEnter(Collider& other);
    // Whether the water jet with this collider belongs to a bigger foreign team.
    bool CheckEnemyDangerous(ColliderId colliderId) const;
    void SetColor(const Material& color);
    void LeaderSpeedChangeHandler(float value);
    Routine ConnectFireHose(float time, Ref<Transform> firehoseConnect);
    void ActivateFirehose(bool value);
    // Out of the player's range the pedestrian only stores the inactive role:
    // its agent and leader detector stay as they are.
    void MobInRadius(bool value);

    void OnCreated() override;
    void OnPhysicsStep() override;
    void OnDestroyed() override;

private:
    void RadiusTest();
    bool OnScreen() const;
    void ReleaseSubscriptions();

    MobTypes _mobType = MobTypes::None;
    MobStatesType _mobState = MobStatesType::Idle;
    Ref<CommandLeader> _currentLeader;
    Ref<ActorDataForChainConnect> _currentLeaderData;
    bool _leaderIsTriggered = false;
    bool _waterIsTriggered = false;
    Material _mainColor;
    int _instanceId = 0;
    Ref<Camera> _mainCamera;
    RoutineHandle _hoseRoutine;
};

}  // namespace brigade
