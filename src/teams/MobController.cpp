/*
 * Runs one character from lone pedestrian to team member to knocked-out body, its role deciding
 * what a physics step does and which detectors listen. Init subscribes it to its detectors;
 * touching a leader with room changes the role, and the leader then links it into the chain
 * through SetLeader. Water of a larger team raises onWaterPressureEvent, which the leader answers
 * with PushInDirection or PushUp, and both end in a delayed DestroyMob. Speed travels down the
 * chain because each member writes the speed it receives into its own chain data.
 */
#include "teams/MobController.h"

#include <cassert>
#include <optional>

#include "camera/InCameraViewChecker.h"
#include "flow/Constants.h"
#include "flow/EventController.h"
#include "flow/GameController.h"
#include "platform/camera/Camera.h"
#include "platform/core/Drawing.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/graphics/CharacterFigure.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerController.h"
#include "teams/ActorDataForChainConnect.h"
#include "teams/CharactersGameDataPool.h"
#include "teams/CollisionController.h"
#include "teams/CommandLeader.h"
#include "teams/FirehoseController.h"
#include "teams/MobAnimations.h"
#include "teams/MobMove.h"
#include "ui/EffectsController.h"
#include "world/SceneResources.h"

namespace brigade {

namespace {
struct RoleSwitches {
    bool navigation, leaderDetector, waterDetector;
};

// What each role listens to; EnemyCaptain and Inactive leave everything as it is.
std::optional<RoleSwitches> SwitchesFor(MobTypes role) {
    // A team member loses the leader detector, since it is no longer to be recruited. A pedestrian
    // has its water detector on, but OnWaterPressureTriggerEnter ignores hits until it is in a
    // team.
    switch (role) {
        case MobTypes::Pedepedestrian: return RoleSwitches{true, true, true};
        case MobTypes::EnemyTeamMember:
        case MobTypes::PlayerTeamMember: return RoleSwitches{false, false, true};
        case MobTypes::Rescued:
        case MobTypes::Dead:
        case MobTypes::None: return RoleSwitches{false, false, false};
        case MobTypes::EnemyCaptain:
        case MobTypes::Inactive: break;
    }
    return std::nullopt;
}
}  // namespace

void MobController::OnCreated() {
    assert(actorDataForChainConnect && "a mob always has its chain data; the other links may be empty");
    // Invoke and CancelInvoke below use these same names, so a renamed call has to change in all
    // places.
    RegisterCall("CutOffFirehose", &MobController::CutOffFirehose);
    RegisterCall("DestroyMob", &MobController::DestroyMob);
    // Navigation and both detectors stay off until Init gives the mob its role.
    SetMobType(MobTypes::None);
}

void MobController::SetMobState(MobStatesType value) {
    if (value == _mobState) return;
    if (mobAnimations) mobAnimations->ChangeAnimForState(value);
    _mobState = value;
}

void MobController::SetMobType(MobTypes value) {
    _mobType = value;
    std::optional<RoleSwitches> switches = SwitchesFor(value);
    if (!switches) return;
    if (mobMove) mobMove->SetMoveEnabled(switches->navigation);
    if (leaderDetector) leaderDetector->SetColliderEnabled(switches->leaderDetector);
    if (waterpressureDetector) waterpressureDetector->SetColliderEnabled(switches->waterDetector);
}

void MobController::Init(MobTypes mobType) {
    SetMobType(mobType);
    _instanceId = gameObject().GetInstanceID();
    if (leaderDetector) leaderDetector->TriggerEnterEvent.Subscribe(this, &MobController::OnLeaderTriggerEnter);
    if (waterpressureDetector)
        waterpressureDetector->TriggerEnterEvent.Subscribe(this, &MobController::OnWaterPressureTriggerEnter);
    EventController::LevelEnd.Subscribe(this, &MobController::DestroyMob);
    // A follower behind reads this body when it is linked, so it has to be set before this mob can
    // join a chain.
    actorDataForChainConnect->SetRigid(mainRigidbody);
    _mainCamera = Camera::main();
    if (SceneResources::instance) _mainColor = SceneResources::instance->FreeMobColor();
    if (colorRender) {
        colorRender->material = _mainColor;
        colorRender->helmet = false;
    }
}

void MobController::OnPhysicsStep() {
    // Without a game controller the game counts as running.
    if (const GameController* game = GameController::instance.get(); game && game->GamePaused()) return;
    switch (_mobType) {
        case MobTypes::Pedepedestrian:
            if (mobMove) mobMove->MoveWithNavMesh();
            RadiusTest();
            break;
        case MobTypes::EnemyTeamMember:
            if (mobMove) mobMove->MoveWithoutNavMesh();
            // A rival's hose is drawn only while its member is on screen.
            if (Drawing::on()) ActivateFirehose(OnScreen());
            break;
        case MobTypes::PlayerTeamMember:
            if (mobMove) mobMove->MoveWithoutNavMesh();
            break;
        case MobTypes::Rescued:
            if (mobMove) mobMove->MoveOnRescue();
            break;
        // An inactive mob does not move but keeps testing, which is how it turns back into a
        // pedestrian when the player comes near.
        case MobTypes::Inactive: RadiusTest(); break;
        case MobTypes::EnemyCaptain:
        case MobTypes::Dead:
        case MobTypes::None: break;
    }
}

void MobController::RadiusTest() {
    // Without a player's leader there is nobody to be near; the role stays.
    PlayerController* player = PlayerController::instance.get();
    if (!player) return;
    // The limit itself is outside: a mob at exactly ACTION_RADIUS becomes inactive.
    MobInRadius(Vector3::Distance(transform().position(), player->transform().position()) < Constants::ACTION_RADIUS);
}

// Going out of range writes the role directly because Inactive has no switches. A former
// pedestrian therefore keeps its leader detector on, and a passing leader can still recruit it.
void MobController::MobInRadius(bool value) {
    // A pedestrian's switches are already set, and nothing else turns them.
    if (value && _mobType != MobTypes::Pedepedestrian)
        SetMobType(MobTypes::Pedepedestrian);
    else if (!value)
        _mobType = MobTypes::Inactive;
}

bool MobController::OnScreen() const { return InCameraViewChecker::Check(_mainCamera.get(), transform()); }

void MobController::OnLeaderTriggerEnter(Collider& other) {
    if (_leaderIsTriggered || _mobType == MobTypes::Dead) return;
    CommandLeader* leader = other.gameObject().GetComponent<CommandLeader>();
    // A refusal here leaves _leaderIsTriggered unset, so a later contact with this or another
    // leader can still succeed.
    if (!leader || !leader->Enableb() || leader->CheckCommandIsFull()) return;
    _leaderIsTriggered = true;
    _currentLeader = leader;
    // The role, the leader and the colour subscription come before AddTeamMember, because that
    // call raises newMobSpawnEvent and changeMembersCountEvent, whose listeners can then see the
    // role the mob has taken.
    SetMobType(leader->LeaderType());
    leader->changeTeamColoeEvent.Subscribe(this, &MobController::SetColor);
    leader->AddTeamMember(*this);
    if (_mobType == MobTypes::PlayerTeamMember) {
        // The player's team stays on the field after the level ends.
        EventController::LevelEnd.Unsubscribe(this, &MobController::DestroyMob);
        gameObject().SetLayer(PLAYER_TEAM_LAYER);
        if (PlayerController* player = PlayerController::instance.get()) player->ScoreFromFire(1, false);
    } else {
        gameObject().SetLayer(ENEMY_TEAM_LAYER);
    }
}

void MobController::SetLeader(ActorDataForChainConnect& leaderData) {
    // The first member is linked to the leader again after a hit at an end of the chain. Dropping
    // the old subscription first ties the speed handler to the one character now ahead.
    if (ActorDataForChainConnect* previous = _currentLeaderData.get())
        previous->changeLeaderSpeedEvent.Unsubscribe(this, &MobController::LeaderSpeedChangeHandler);
    _currentLeaderData = leaderData;
    if (Transform* connect = leaderData.FirehoseConnectPoint()) {
        // A re-link replaces a hose still being laid to the former one ahead.
        StopRoutine(_hoseRoutine);
        // The hose arrives after distance divided by speed: 6 units at a speed of 12 would take
        // 0.5 seconds.
        const float delay = Vector3::Distance(transform().position(), connect->position()) / HOSE_CONNECT_SPEED;
        _hoseRoutine = StartRoutine(ConnectFireHose(delay, connect));
    }
    if (mobMove) {
        mobMove->SetLeaderRigidbody(leaderData.Rigid());
        mobMove->SetLeaderSpeed(leaderData.MoveSpeedForChainFollowers());
    }
    // Writing the own data raises its event, so on a re-link the members already behind take over
    // the new speed too.
    actorDataForChainConnect->SetMoveSpeedForChainFollowers(leaderData.MoveSpeedForChainFollowers());
    leaderData.changeLeaderSpeedEvent.Subscribe(this, &MobController::LeaderSpeedChangeHandler);
    // Raised on each link, so also when a member already in the chain is linked anew.
    newMobSpawnEvent.Raise(*this);
}

Routine MobController::ConnectFireHose(float time, Ref<Transform> firehoseConnect) {
    // The character ahead can be destroyed during the wait; the Ref is then empty and no hose is
    // attached.
    co_await WaitForSeconds(time);
    if (firehose && firehoseConnect) firehose->SetEndConnectTarget(*firehoseConnect);
}

void MobController::ActivateFirehose(bool value) {
    if (firehose) firehose->SetLineActive(value);
}

// The value passed in is not used; the speed is read from the character ahead, and nothing changes
// when that one is gone.
void MobController::LeaderSpeedChangeHandler(float) {
    ActorDataForChainConnect* ahead = _currentLeaderData.get();
    if (!ahead) return;
    const float speed = ahead->MoveSpeedForChainFollowers();
    if (mobMove) mobMove->SetLeaderSpeed(speed);
    actorDataForChainConnect->SetMoveSpeedForChainFollowers(speed);
}

void MobController::SetColor(const Material& color) {
    if (!colorRender) return;
    colorRender->material = color;
    // Only recruits hear their team's colour, and recruits are firefighters.
    colorRender->helmet = true;
}

void MobController::OnWaterPressureTriggerEnter(Collider& other) {
    const bool teamMember = _mobType == MobTypes::EnemyTeamMember || _mobType == MobTypes::PlayerTeamMember;
    if (!teamMember || !CheckEnemyDangerous(ColliderId::Of(other))) return;
    // The flag is set only after all tests have passed, so a hit off screen or by a smaller team
    // does not use up the mob's single reaction.
    if (!OnScreen() || _waterIsTriggered) return;
    _waterIsTriggered = true;
    if (EffectsController::instance) EffectsController::instance->ShowDrops(transform().position());
    // The leader's handler runs within this call, so the mob may already be Dead when it returns.
    onWaterPressureEvent.Raise(*this, other.transform().position());
}

bool MobController::CheckEnemyDangerous(ColliderId colliderId) const {
    CommandLeader* own = _currentLeader.get();
    if (!own || !CharactersGameDataPool::instance) return false;
    CommandLeader* hitting = CharactersGameDataPool::instance->GetLeaderController(colliderId);
    // The own team's jet, a collider the pool does not know and an equal count are no danger: 4
    // members against 5 are in danger, 5 against 5 are not. Leaders are not counted on either
    // side.
    return hitting && colliderId != own->LeaderId() && own->MembersCount() < hitting->MembersCount();
}

void MobController::PreparePush() {
    // Dead switches off navigation and both detectors and ends the movement in OnPhysicsStep,
    // leaving the body to the physics.
    SetMobType(MobTypes::Dead);
    SetMobState(MobStatesType::WaterPushed);
    if (CommandLeader* leader = _currentLeader.get())
        leader->changeTeamColoeEvent.Unsubscribe(this, &MobController::SetColor);
    if (EffectsController::instance) EffectsController::instance->ShowScoreMessage(transform().position(), "+1");
    if (mainRigidbody) {
        // The constraints go and gravity comes on before the callers add their impulses, so the
        // body can turn over and fall back.
        mainRigidbody->SetConstraints(RigidbodyConstraints::None);
        mainRigidbody->SetUseGravity(true);
    }
    Invoke("CutOffFirehose", CUT_OFF_FIREHOSE_DELAY);
}

void MobController::PushInDirection(Vector3 waterPressurePosition) {
    PreparePush();
    if (mainRigidbody) {
        // The push points from the water to the mob at equal strength for any distance: with water
        // at x = 1 and the mob at x = 3 on one line, the direction is (1, 0, 0).
        mainRigidbody->AddForce((transform().position() - waterPressurePosition).normalized() * PUSH_IMPULSE,
                                ForceMode::Impulse);
        mainRigidbody->AddTorque(PUSH_TORQUE, ForceMode::Impulse);
    }
    Invoke("DestroyMob", DESTROY_MOB_DELAY);
}

void MobController::PushUp() {
    PreparePush();
    const float rx = Random::Range(-PUSH_UP_SPREAD, PUSH_UP_SPREAD);
    const float rz = Random::Range(-PUSH_UP_SPREAD, PUSH_UP_SPREAD);
    if (mainRigidbody) {
        // The vector is not normalized, so the upward part stays PUSH_UP_IMPULSE whatever the
        // random sideways parts are; those make the members of a chain fly apart.
        mainRigidbody->AddForce(Vector3{rx, 1, rz} * PUSH_UP_IMPULSE, ForceMode::Impulse);
        mainRigidbody->AddTorque(PUSH_TORQUE, ForceMode::Impulse);
    }
    Invoke("DestroyMob", DESTROY_MOB_DELAY);
}

void MobController::CutOffFirehose() {
    if (firehose) firehose->DisableLine();
}

void MobController::DestroyMob() {
    // This runs after a knock-out delay or straight from LevelEnd. OnDestroyed releases again, so
    // the release can run twice for one mob.
    ReleaseSubscriptions();
    Destroy(gameObject());
}

// Covers a mob whose object is destroyed without DestroyMob.
void MobController::OnDestroyed() { ReleaseSubscriptions(); }

void MobController::ReleaseSubscriptions() {
    // Nothing may run on a character that is on its way out.
    CancelInvoke("DestroyMob");
    CancelInvoke("CutOffFirehose");
    if (leaderDetector) leaderDetector->TriggerEnterEvent.Unsubscribe(this, &MobController::OnLeaderTriggerEnter);
    if (waterpressureDetector)
        waterpressureDetector->TriggerEnterEvent.Unsubscribe(this, &MobController::OnWaterPressureTriggerEnter);
    EventController::LevelEnd.Unsubscribe(this, &MobController::DestroyMob);
    // Once the character ahead is gone there is no event left to unsubscribe from.
    if (ActorDataForChainConnect* ahead = _currentLeaderData.get())
        ahead->changeLeaderSpeedEvent.Unsubscribe(this, &MobController::LeaderSpeedChangeHandler);
}

}  // namespace brigade
