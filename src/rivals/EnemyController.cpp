/*
 * Runs a rival captain from creation to removal. OnCreated wires its parts and events, and OnStart
 * gives it a colour and name and enters it in the pool and on the boards. Each physics step then
 * checks the distance to the player, claims a burning building and steers towards it or wanders.
 * Water events feed the score and the fire bar, while a jet from a bigger team throws the captain
 * into the air and removes it after a delay. Scene-wide controllers are looked up at each use and
 * may be absent, so every such use is checked.
 */
#include "rivals/EnemyController.h"

#include <algorithm>
#include <cassert>

#include "camera/InCameraViewChecker.h"
#include "feedback/HapticsController.h"
#include "feedback/SoundController.h"
#include "fires/BuildingFireController.h"
#include "fires/CityFirestController.h"
#include "flow/Constants.h"
#include "flow/EventController.h"
#include "flow/GameController.h"
#include "flow/MobTypes.h"
#include "platform/animation/Animation.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/graphics/CharacterFigure.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerController.h"
#include "rivals/EnemyMove.h"
#include "rivals/EnemyScoreGrow.h"
#include "teams/ActorDataForChainConnect.h"
#include "teams/CharactersGameDataPool.h"
#include "teams/CollisionController.h"
#include "teams/CommandLeader.h"
#include "teams/MobAnimations.h"
#include "teams/MobController.h"
#include "teams/WaterColliderController.h"
#include "ui/CrownController.h"
#include "ui/EffectsController.h"
#include "ui/EnemyCompassSpawner.h"
#include "ui/FinishLeaderBoardController.h"
#include "ui/LeaderboardController.h"
#include "ui/MembersCounter.h"
#include "ui/NameController.h"
#include "ui/RadialBarController.h"
#include "world/SceneResources.h"

namespace brigade {

// One instance serves all captains; the first one created makes it.
std::unique_ptr<HapticsController> EnemyController::_vibroController;

// Everything here concerns the captain's own parts; entries in the pool and on the boards wait for
// OnStart. Each subscription needs its counterpart in Unsubscribe.
void EnemyController::OnCreated() {
    assert(mobAnimations && enemyMove && actorDataForChainConnect && mainCollider && leaderController &&
           waterpressureDetector && waterPressureCollider && nameController && membersCounter && mainRigidbody &&
           fireHealthBarController && colorRender && crownController && scoreGrowController && dangerAnim &&
           "the captain template sets every authored link");
    // Invoke and CancelInvoke find the method by this text, so the three must match.
    RegisterCall("DestroyEnemy", &EnemyController::DestroyEnemy);
    // The captain goes by two ids: the object's for the finish board, and its water collider's for
    // finding the leader behind a jet. The pool takes both.
    _objectId = ObjectId::Of(gameObject());
    _waterId = ColliderId::Of(*waterPressureCollider->Collider());
    if (!_vibroController) _vibroController = std::make_unique<HapticsController>();

    leaderController->SetLeaderId(_waterId);
    leaderController->SetEnableb(true);
    leaderController->SetMainDataForChainConnect(actorDataForChainConnect);
    leaderController->SetLeaderType(MobTypes::EnemyTeamMember);
    actorDataForChainConnect->SetRigid(mainRigidbody);
    // The captain's walking speed is the pace of its whole chain.
    actorDataForChainConnect->SetMoveSpeedForChainFollowers(enemyMove->Speed());

    waterpressureDetector->SetColliderEnabled(true);
    fireHealthBarController->SetFireBarEnabled(false);

    waterpressureDetector->TriggerEnterEvent.Subscribe(this, &EnemyController::OnWaterPressureTriggerEnter);
    EventController::LevelEnd.Subscribe(this, &EnemyController::DestroyEnemy);
    waterPressureCollider->waterExtinguishFireEvent.Subscribe(this, &EnemyController::SetFireHealthBar);
    waterPressureCollider->waterExtinguishFireFinishScorehEvent.Subscribe(this, &EnemyController::ScoreFromFire);
    waterPressureCollider->waterExtinguishFireCancelEvent.Subscribe(this, &EnemyController::FireHealthBarHide);
    leaderController->changeMembersCountEvent.Subscribe(this, &EnemyController::ChangeMembersCountHandler);

    scoreGrowController->Init(*this);
    dangerAnim->Stop();
    // The warning stays hidden until UpdateDangerIndicator finds the team larger than the
    // player's.
    dangerAnim->gameObject().SetActive(false);
    _mainCamera = Camera::main();
}

void EnemyController::AddMembersOnStart(int count) {
    // Without the scene's mob template there is nobody to hand the captain.
    SceneResources* resources = SceneResources::instance.get();
    if (!resources || !resources->Mob()) return;
    // The copies stand inside the captain: their detectors meet its body at
    // once and they join like any pedestrian, up to the team's limit.
    for (int i = 0; i < count; ++i) {
        GameObject& mob = Instantiate(resources->Mob(), transform().position());
        // The type makes the copy a neutral pedestrian first, not a member of this team.
        if (MobController* controller = mob.GetComponent<MobController>()) controller->Init(MobTypes::Pedepedestrian);
    }
}

// The order matters: the name is set before anything that calls Name(), since the leaderboard uses
// it as its key.
void EnemyController::OnStart() {
    if (SceneResources* resources = SceneResources::instance.get()) _mainColor = resources->GetRandomEnenmyColor();
    colorRender->material = _mainColor;
    const Color color = _mainColor.color();
    nameController->SetName(color);
    if (CharactersGameDataPool* pool = CharactersGameDataPool::instance.get())
        pool->AddLeaderToPool(_objectId, _waterId, *leaderController);
    if (LeaderboardController* board = LeaderboardController::instance.get()) {
        board->AddColor(Name(), color);
        board->maxScoreChangedEvent.Subscribe(this, &EnemyController::CheckOnLeader);
    }
    if (FinishLeaderBoardController* board = FinishLeaderBoardController::instance.get())
        board->AddColor(_objectId, color);
    if (EnemyCompassSpawner* compasses = EnemyCompassSpawner::instance.get())
        compasses->CreateCompass(transform(), *this, _mainColor);
    // This comes after the subscription above, so a change of the top score that it causes also
    // reaches CheckOnLeader.
    SetScore(_scoreOnStart);
    SetFiresComplete(0);
    // A captain nobody has joined yet still shows its team of one.
    membersCounter->SetCount(Members() + 1);
}

// Followers only; the captain is not counted, hence the + 1 wherever the counter is shown.
int EnemyController::Members() const { return leaderController->MembersCount(); }

const std::string& EnemyController::Name() const { return nameController->Name(); }

// The animation is switched only when the state changes, so setting the same state again does not
// restart it.
void EnemyController::SetMobState(MobStatesType value) {
    if (value != _mobState) mobAnimations->ChangeAnimForState(value);
    _mobState = value;
}

// All score changes go through here to keep both boards in step. The leaderboard knows the captain
// by name, the finish board by object id.
void EnemyController::SetScore(int value) {
    _score = value;
    if (LeaderboardController* board = LeaderboardController::instance.get()) board->ChangeScore(Name(), value);
    if (FinishLeaderBoardController* board = FinishLeaderBoardController::instance.get())
        board->AddScore(_objectId, Name(), value);
}

void EnemyController::SetFiresComplete(int value) {
    _firesComplete = value;
    if (FinishLeaderBoardController* board = FinishLeaderBoardController::instance.get())
        board->AddFire(_objectId, Name(), value);
}

void EnemyController::ScoreFromFire(int score, bool isFinish) {
    // The addition saturates, so a huge score stops at the limit instead of wrapping to a negative
    // one.
    SetScore(Mathf::SaturatingAdd(_score, score));
    if (isFinish) SetFiresComplete(_firesComplete + 1);
}

void EnemyController::OnPhysicsStep() {
    if (GameController::instance && GameController::instance->GamePaused()) return;
    // A thrown captain belongs to physics. Without this return the next step would call
    // EnemyInRadius and switch its movement and detector back on.
    if (_mobState == MobStatesType::WaterPushed) return;
    // Without a player's leader nobody is near; the captain stays as it is.
    const PlayerController* player = PlayerController::instance.get();
    if (!player) return;
    const float d = Vector3::Distance(transform().position(), player->Transform().position());
    // Called on every step, also when nothing changed. A distance of exactly ACTION_RADIUS counts
    // as far.
    EnemyInRadius(d < Constants::ACTION_RADIUS);
    // Far from the player the captain only stands and lets its timers pay.
    if (!_inRadius) return;
    SelectFire();
    // The target is looked up afresh, as the spot may have been destroyed since it was chosen; the
    // captain then wanders.
    if (brigade::Transform* target = _currentTarget.get())
        enemyMove->ToTarhetWalk(*target);
    else
        enemyMove->FreeWalk();
    UpdateDangerIndicator();
}

void EnemyController::EnemyInRadius(bool value) {
    enemyMove->SetMoveEnabled(value);
    waterpressureDetector->SetColliderEnabled(value);
    _inRadius = value;
}

// Keeps the present building while it burns and its spot exists. Otherwise both references are
// dropped together and a new building is sought, so a target is never left without its fire.
void EnemyController::SelectFire() {
    BuildingFireController* selected = _curentSelectedFire.get();
    if (selected && selected->FireEnable() && _currentTarget) return;
    _currentTarget = nullptr;
    _curentSelectedFire = nullptr;
    // A scene without a fire director has nothing to claim.
    CityFirestController* director = CityFirestController::instance.get();
    if (!director) return;
    const Vector3 here = transform().position();
    // The first in the director's order, not the nearest.
    director->ForEachBuildingOnFire([&](BuildingFireController& building) {
        // The walk over the buildings cannot be broken off, so once a target is set the remaining
        // calls return here. Buildings claimed already are passed over too.
        if (_currentTarget || building.BuildingEnemySelected()) return;
        if (Vector3::Distance(building.transform().position(), here) >= firewatchRadius) return;
        brigade::Transform* spot = building.EnemyPoint();
        // A building with no spot to stand at cannot be fought from anywhere.
        if (!spot) return;
        _currentTarget = spot;
        // The mark keeps other captains from choosing this building. It is cleared again when this
        // one is knocked out.
        building.SetBuildingEnemySelected(true);
        _curentSelectedFire = &building;
    });
}

void EnemyController::UpdateDangerIndicator() {
    const PlayerController* player = PlayerController::instance.get();
    // Only followers are compared, and equal teams are no danger: 5 against 5 shows nothing, 6
    // against 5 does. The same strict comparison decides a knockout.
    const bool danger = player && Members() > player->MembersCount();
    if (danger) {
        dangerAnim->gameObject().SetActive(true);
        dangerAnim->Play();
    } else {
        dangerAnim->gameObject().SetActive(false);
        dangerAnim->Stop();
    }
}

// Every report of water on a fire shows the bar again, so it needs no separate start event; the
// cancel event hides it.
void EnemyController::SetFireHealthBar(float curFireValue, float maxFireValue) {
    fireHealthBarController->SetFireBarEnabled(true);
    fireHealthBarController->UpdateFireBar(curFireValue, maxFireValue, _waterForce);
}

void EnemyController::FireHealthBarHide() { fireHealthBarController->SetFireBarEnabled(false); }

void EnemyController::ChangeMembersCountHandler() {
    membersCounter->SetCount(Members() + 1);
    // The colour is applied to the team again on each change so that newcomers wear it as well.
    leaderController->ChangeTeamColor(colorRender->material);
}

void EnemyController::CheckOnLeader() {
    // Equality lets captains tied for the top score all wear a crown.
    if (LeaderboardController* board = LeaderboardController::instance.get())
        crownController->ShowCrown(_score == board->MaxScore());
}

// A third of the score, held between the two limits and then cut to a whole number: 100 gives 33
// if the limits allow it. Clamping comes before the cut, and the limits are whole, so the result
// cannot leave the range.
int EnemyController::KillReward(int score) {
    const float third = static_cast<float>(score) / 3.0f;
    return static_cast<int>(
        std::clamp(third, static_cast<float>(KILL_REWARD_MIN), static_cast<float>(KILL_REWARD_MAX)));
}

// An id that belongs to no registered leader is not dangerous, and neither is a team of equal
// size.
bool EnemyController::CheckEnemyDangerous(ColliderId colliderId) const {
    CharactersGameDataPool* pool = CharactersGameDataPool::instance.get();
    const CommandLeader* other = pool ? pool->GetLeaderController(colliderId) : nullptr;
    return other && other->MembersCount() > Members();
}

// Decides whether water knocks the captain out. It must not have been hit already, must be in the
// camera's view, and the collider must be the jet of a registered leader with strictly more
// followers. The captain's own jet would find the captain itself, which is equal in size and so
// drops out by the same test.
void EnemyController::OnWaterPressureTriggerEnter(Collider& other) {
    if (_waterIsTriggered || !InCameraViewChecker::Check(_mainCamera.get(), transform())) return;
    CharactersGameDataPool* pool = CharactersGameDataPool::instance.get();
    CommandLeader* attacker = pool ? pool->GetLeaderController(ColliderId::Of(other)) : nullptr;
    if (!attacker || attacker->MembersCount() <= Members()) return;

    // Sound, vibration, message and reward are for the player's hits only; a captain beaten by
    // another rival falls without them. The reward is worked out from the score this captain has
    // at that moment.
    if (attacker->LeaderType() == MobTypes::PlayerTeamMember) {
        _vibroController->VibrateSoft();
        SoundController::Play(GameSound::RivalKnockedOut);
        if (GameController* game = GameController::instance.get()) game->ShowEnemyKill(Name(), _mainColor.color());
        if (PlayerController* player = PlayerController::instance.get())
            player->ScoreFromFire(KillReward(_score), false);
        if (GameController* game = GameController::instance.get()) game->AddKills(1);
    }
    // The captain remains in the scene until the delay ends, and this flag keeps a second jet from
    // paying out for it again.
    _waterIsTriggered = true;
    leaderController->SetEnableb(false);
    if (EffectsController* effects = EffectsController::instance.get()) effects->ShowDrops(transform().position());
    // The jet's position moved back along the world z axis by its full depth.
    const Vector3 jet = other.transform().position();
    // Starting further back lengthens the push along z: with the jet at z 10 and 4 deep, a captain
    // at z 12 is pushed by 6, not 2.
    PushInDirection({jet.x, jet.y, jet.z - other.bounds().size().z});
    // The team is dissolved only now, since the size test above needs its followers.
    leaderController->DestroyTeam();
    if (FinishLeaderBoardController* board = FinishLeaderBoardController::instance.get()) board->EnemyDead(_objectId);
    // Gives up the claim at once, so another captain can take the building during the delay.
    if (BuildingFireController* building = _curentSelectedFire.get()) building->SetBuildingEnemySelected(false);
    // The delay leaves time to see the captain fly before the object goes.
    Invoke("DestroyEnemy", DESTROY_ENEMY_DELAY);
}

// The sideways force grows with the distance from the given point, while the upward force is
// fixed. The height difference `d.y` is ignored.
void EnemyController::PushInDirection(Vector3 waterPressurePosition) {
    const Vector3 d = transform().position() - waterPressurePosition;
    // This has to come first: it makes the body non-kinematic, and only then can force and torque
    // move it.
    PreparePush();
    mainRigidbody->AddForce({d.x * PUSH_SIDE_FACTOR, PUSH_UP_FORCE, d.z * PUSH_SIDE_FACTOR}, ForceMode::Force);
    mainRigidbody->AddTorque(PUSH_TORQUE, ForceMode::Impulse);
    mainRigidbody->SetUseGravity(true);
}

void EnemyController::PreparePush() {
    // This state is what makes OnPhysicsStep leave the captain alone from now on.
    SetMobState(MobStatesType::WaterPushed);
    enemyMove->SetMoveEnabled(false);
    waterpressureDetector->SetColliderEnabled(false);
    // A captain in the air is out of the fight: its jet no longer wears
    // fires down, earns from them or knocks anyone out. Switching the volume
    // off lets every building it touched hear the water stop.
    if (Collider* jet = waterPressureCollider->Collider()) jet->SetEnabled(false);
    // The agent carried the body while it walked; from here physics throws it.
    mainRigidbody->SetIsKinematic(false);
    // With no axis locked, the torque can tumble the body.
    mainRigidbody->SetConstraints(RigidbodyConstraints::None);
    nameController->DisableNameAndFlag();
    membersCounter->DisableCounter();
    fireHealthBarController->SetFireBarEnabled(false);
    dangerAnim->Stop();
    dangerAnim->gameObject().SetActive(false);
}

// Reached from the delayed call after a knockout or directly when the level ends. Cancelling first
// keeps a level end during the delay from leading to a second run.
void EnemyController::DestroyEnemy() {
    CancelInvoke("DestroyEnemy");
    // Listeners hear of the death while the captain is still in the pool and on the leaderboard,
    // so they can look it up.
    enemyDeadEvent.Raise(*this);
    if (CharactersGameDataPool* pool = CharactersGameDataPool::instance.get())
        pool->RemoveFromLeaderPool(_objectId, _waterId);
    if (LeaderboardController* board = LeaderboardController::instance.get()) board->RemoveMember(Name());
    Unsubscribe();
    Destroy(gameObject());
}

// Covers a captain destroyed by other means than DestroyEnemy, for instance with its scene. After
// DestroyEnemy the same handlers are removed a second time, so removing an absent one has to do
// nothing.
void EnemyController::OnDestroyed() {
    CancelInvoke("DestroyEnemy");
    Unsubscribe();
}

// Mirrors the subscriptions of OnCreated and the leaderboard one of OnStart. The events hold this
// captain as receiver, and one left behind would call into a destroyed object.
void EnemyController::Unsubscribe() {
    waterpressureDetector->TriggerEnterEvent.Unsubscribe(this, &EnemyController::OnWaterPressureTriggerEnter);
    waterPressureCollider->waterExtinguishFireEvent.Unsubscribe(this, &EnemyController::SetFireHealthBar);
    waterPressureCollider->waterExtinguishFireFinishScorehEvent.Unsubscribe(this, &EnemyController::ScoreFromFire);
    waterPressureCollider->waterExtinguishFireCancelEvent.Unsubscribe(this, &EnemyController::FireHealthBarHide);
    // The board may be gone before the captain when a scene closes, so it is checked here again.
    if (LeaderboardController* board = LeaderboardController::instance.get())
        board->maxScoreChangedEvent.Unsubscribe(this, &EnemyController::CheckOnLeader);
    leaderController->changeMembersCountEvent.Unsubscribe(this, &EnemyController::ChangeMembersCountHandler);
    EventController::LevelEnd.Unsubscribe(this, &EnemyController::DestroyEnemy);
}

}  // namespace brigade
