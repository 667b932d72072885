/*
 * Runs the player's team leader: its score and fires, the growth of its water jet and speed with
 * the team, and its knockout by a larger team. OnCreated wires the events and ids, and OnStart
 * records the starting values that ChangeMembersCountHandler later builds on. Fire events from the
 * water collider feed the health bar and the score, which go on to the game and both leaderboards.
 * A dangerous jet entering the detector starts the knockout: the team is dissolved, the body is
 * thrown, and DestroyCharacter follows after a delay to end the game. Scene-wide controllers are
 * looked up at each use and skipped when absent.
 */
#include "player/PlayerController.h"

#include <fmt/format.h>

#include "camera/CameraFolower.h"
#include "camera/CameraShake.h"
#include "feedback/HapticsController.h"
#include "feedback/SoundController.h"
#include "flow/GameController.h"
#include "flow/MobTypes.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Transform.h"
#include "platform/graphics/CharacterFigure.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerMove.h"
#include "rivals/EnemyController.h"
#include "teams/ActorDataForChainConnect.h"
#include "teams/CharactersGameDataPool.h"
#include "teams/CollisionController.h"
#include "teams/CommandLeader.h"
#include "teams/WaterColliderController.h"
#include "ui/CrownController.h"
#include "ui/EffectsController.h"
#include "ui/FinishLeaderBoardController.h"
#include "ui/LeaderboardController.h"
#include "ui/MembersCounter.h"
#include "ui/NameController.h"
#include "ui/RadialBarController.h"
#include "world/SceneResources.h"

namespace brigade {

// Shared by all instances: the first player created makes it, and later ones reuse it.
std::unique_ptr<HapticsController> PlayerController::_vibroController;

namespace {
void ShowMessage(const brigade::Transform& at, int score) {
    if (EffectsController* effects = EffectsController::instance.get())
        effects->ShowScoreMessage(at.position(), fmt::format("+{0}", score));
}
}  // namespace

void PlayerController::OnCreated() {
    instance = this;
    if (!_vibroController) _vibroController = std::make_unique<HapticsController>();
    // Invoke and CancelInvoke find the method by this string, so the name must stay the same in
    // all three places.
    RegisterCall("DestroyCharacter", &PlayerController::DestroyCharacter);

    _objectId = ObjectId::Of(gameObject());
    // The water collider's id doubles as the leader's id. Other leaders are looked up in the pool
    // by the collider that touched the detector, so this id has to match the collider.
    _waterId = ColliderId::Of(*waterPressureCollider->Collider());
    leaderController->SetLeaderId(_waterId);
    leaderController->SetEnableb(true);
    actorDataForChainConnect->SetRigid(mainRigidbody);
    // The followers get the speed as it is now; ChangeMembersCountHandler has to hand it over
    // again whenever it changes.
    actorDataForChainConnect->SetMoveSpeedForChainFollowers(moveController->MoveSpeed());
    leaderController->SetMainDataForChainConnect(actorDataForChainConnect);
    leaderController->SetLeaderType(MobTypes::PlayerTeamMember);
    fireHealthBarController->SetFireBarEnabled(false);
    leaderController->changeMembersCountEvent.Subscribe(this, &PlayerController::ChangeMembersCountHandler);
    waterpressureDetector->SetColliderEnabled(true);
    waterpressureDetector->TriggerEnterEvent.Subscribe(this, &PlayerController::OnWaterPressureTriggerEnter);
    waterPressureCollider->waterExtinguishFireEvent.Subscribe(this, &PlayerController::SetFireHealthBar);
    waterPressureCollider->waterExtinguishFireFinishScorehEvent.Subscribe(this, &PlayerController::ScoreFromFire);
    waterPressureCollider->waterExtinguishFireCancelEvent.Subscribe(this, &PlayerController::FireHealthBarHide);
}

void PlayerController::OnStart() {
    if (SceneResources* resources = SceneResources::instance.get()) _mainColor = resources->PlayerColor();
    colorRender->material = _mainColor;
    const Color color = _mainColor.color();
    nameController->SetName(color);
    // Both ids are registered, and DestroyCharacter must pass the same pair to take the leader out
    // again.
    if (CharactersGameDataPool* pool = CharactersGameDataPool::instance.get())
        pool->AddLeaderToPool(_objectId, _waterId, *leaderController);
    if (LeaderboardController* board = LeaderboardController::instance.get()) board->AddColor(PLAYER_NAME, color);
    if (FinishLeaderBoardController* board = FinishLeaderBoardController::instance.get())
        board->AddColor(_objectId, color);

    // These starting values must be taken before the first change of the team:
    // ChangeMembersCountHandler adds to them, and values read after a change would count that
    // growth twice.
    if (cameraFollower) _cameraShiftBase = cameraFollower->Shift();
    _waterForceBase = _waterForce;
    _speedBase = moveController->MoveSpeed();
    const Vector3 jetScale = waterPressureColliderTransform->localScale();
    _baseScaleXWaterPressureCollider = jetScale.x;
    _baseScaleYWaterPressureCollider = jetScale.y;
    _baseScaleZWaterPressureCollider = jetScale.z;
    _baseScaleWaterPressureParticles = waterPressureParticlesTransform->localScale().z;

    // Subscribed ahead of the first SetScore, so a change of the top score that it causes can
    // already reach CheckOnLeader.
    if (LeaderboardController* board = LeaderboardController::instance.get())
        board->maxScoreChangedEvent.Subscribe(this, &PlayerController::CheckOnLeader);
    // Both boards list the player's team from the start.
    SetFiresComplete(0);
    SetScore(0);
    // The leader alone is a team of one before anybody joins.
    membersCounter->SetCount(MembersCount() + 1);
}

// A knockout still waiting for its delay must not call into a destroyed component.
void PlayerController::OnDestroyed() { CancelInvoke("DestroyCharacter"); }

// Followers only, without the leader, which is why the counter on screen is given one more.
int PlayerController::MembersCount() const { return leaderController->MembersCount(); }

// Takes the new total, not a gain, so callers add to the old score first, as ScoreFromFire does.
// The same total goes to the boards.
void PlayerController::SetScore(int value) {
    _score = value;
    if (GameController* game = GameController::instance.get()) game->AddScore(value);
    if (LeaderboardController* board = LeaderboardController::instance.get()) board->ChangeScore(PLAYER_NAME, _score);
    if (FinishLeaderBoardController* board = FinishLeaderBoardController::instance.get())
        board->AddScore(_objectId, PLAYER_NAME, _score);
}

void PlayerController::SetFiresComplete(int value) {
    _firesComplete = value;
    if (FinishLeaderBoardController* board = FinishLeaderBoardController::instance.get())
        board->AddFire(_objectId, nameController->Name(), value);
}

// Every call brings points and a message over the player, but only a finishing one counts the fire
// as put out.
void PlayerController::ScoreFromFire(int score, bool isFinish) {
    ShowMessage(transform(), score);
    // The sum stops at the limit of int instead of overflowing, so a huge score cannot turn
    // negative.
    SetScore(Mathf::SaturatingAdd(Score(), score));
    if (!isFinish) return;
    SetFiresComplete(FiresComplete() + 1);
    if (GameController* game = GameController::instance.get()) game->AddFireCount();
}

void PlayerController::SetFireHealthBar(float curFireValue, float maxFireValue) {
    // Switched on with every update, so the bar comes back by itself when spraying resumes after
    // FireHealthBarHide.
    fireHealthBarController->SetFireBarEnabled(true);
    fireHealthBarController->UpdateFireBar(curFireValue, maxFireValue, WaterForce());
}

void PlayerController::FireHealthBarHide() { fireHealthBarController->SetFireBarEnabled(false); }

void PlayerController::CheckOnLeader() {
    // Compares for equality with the board's top score, so a tie for first place shows the crown
    // too.
    if (LeaderboardController* board = LeaderboardController::instance.get())
        crownController->ShowCrown(_score == board->MaxScore());
}

// Extra speed for n followers, in three bands that meet without a jump: 0.3 each up to 5, 0.2 each
// up to 10, then 0.005 each. So 5 give 1.5, 8 give 1.5 + 3 * 0.2 = 2.1, 10 give 2.5 and 30 give
// 2.5 + 20 * 0.005 = 2.6.
float PlayerController::SpeedBonus(int n) {
    if (n <= 0) return 0;
    if (n <= 5) return n * 0.3f;
    if (n <= 10) return 1.5f + (n - 5) * 0.2f;
    // 1.5 and 1.0 are the full yields of the first two bands, 5 * 0.3 and 5 * 0.2; changing either
    // rate means changing this sum.
    return 1.0f + 1.5f + (n - 10) * 0.005f;
}

// Total growth of the jet for n followers, added up from the first step each time. The same n
// therefore gives the same size whether the team grew or shrank to it, and n = 0 gives 0.
float PlayerController::WaterGrowth(int n) {
    float sum = 0;
    // The table size is cast to int before the subtraction: for an empty table the unsigned size
    // would wrap to a huge number and the index would run out of bounds, while -1 sends every step
    // to the base value.
    for (int i = 0; i < n; ++i)
        sum += i < static_cast<int>(_increaseWaterValue.size()) - 1 ? _increaseWaterValue[static_cast<std::size_t>(i)]
                                                                    : _increaseWaterValueBase;
    return sum;
}

// Recomputes everything from the starting values rather than adjusting the current ones, so losing
// followers undoes exactly what gaining them did. With n = 4 the counter shows 5, the camera shift
// rises by 0.6, the water force by 0.02 and the speed by 1.2.
void PlayerController::ChangeMembersCountHandler() {
    const int n = MembersCount();
    membersCounter->SetCount(n + 1);
    if (cameraFollower) cameraFollower->SetShift(_cameraShiftBase + Vector3::up() * (n * 0.15f));
    _waterForce = _waterForceBase + n * 0.005f;
    moveController->SetMoveSpeed(_speedBase + SpeedBonus(n));
    // Followers would otherwise keep the old speed and drift apart from the leader, so this comes
    // after SetMoveSpeed.
    leaderController->MainDataForChainConnect()->SetMoveSpeedForChainFollowers(moveController->MoveSpeed());
    if (n <= 3) waterPressureParticlesAnimator->CrossFade("Blink", 0);

    const float s = WaterGrowth(n);
    // Growth is added to the starting scale, and less of it goes to the width than to the length:
    // s = 0.7 adds 0.5 to x and y but 0.7 to z.
    waterPressureColliderTransform->SetLocalScale({s / 1.4f + _baseScaleXWaterPressureCollider,
                                                   s / 1.4f + _baseScaleYWaterPressureCollider,
                                                   s + _baseScaleZWaterPressureCollider});
    waterPressureColliderTransform->SetLocalPosition(Vector3::zero());
    // One value serves all three axes, built from the particles' starting z scale, so they grow
    // evenly.
    const float particles = s - 0.05f + _baseScaleWaterPressureParticles;
    waterPressureParticlesTransform->SetLocalScale({particles, particles, particles});
    waterPressureParticlesTransform->SetLocalPosition(Vector3::zero());
    // Repeated on each change of the team, so followers who have just joined take on the leader's
    // material.
    leaderController->ChangeTeamColor(colorRender->material);
}

// True only for a leader with strictly more followers: 5 against 4 is dangerous, 4 against 4 is
// not. A collider that belongs to no known leader, or a scene without the pool, counts as
// harmless.
bool PlayerController::CheckEnemyDangerous(ColliderId colliderId) const {
    CharactersGameDataPool* pool = CharactersGameDataPool::instance.get();
    const CommandLeader* other = pool ? pool->GetLeaderController(colliderId) : nullptr;
    return other && other->MembersCount() > MembersCount();
}

void PlayerController::OnWaterPressureTriggerEnter(Collider& other) {
    // The flag makes the knockout happen once; further jets, or the same one entering again,
    // change nothing.
    if (_waterIsTriggered || !CheckEnemyDangerous(ColliderId::Of(other))) return;
    _waterIsTriggered = true;
    // Looked up at the moment of contact, while the collider still leads to the rival in the pool.
    RememberKnocker(ColliderId::Of(other));
    leaderController->SetEnableb(false);
    if (EffectsController* effects = EffectsController::instance.get()) effects->ShowDrops(transform().position());
    // The jet's position moved back along the world z axis by its full depth.
    const Vector3 jet = other.transform().position();
    // A jet at z = 10 with a depth of 4 gives a push from z = 6; x and y stay those of the jet.
    const Vector3 from{jet.x, jet.y, jet.z - other.bounds().size().z};
    if (CameraShake* shake = CameraShake::instance.get()) shake->Shake();
    PushInDirection(from);
    _vibroController->Vibrate(HapticKind::Failure);
    SoundController::Play(GameSound::LeaderKnockedOut);
    leaderController->DestroyTeam();
    if (FinishLeaderBoardController* board = FinishLeaderBoardController::instance.get()) board->EnemyDead(_objectId);
    // The delay leaves time for the body to fly before DestroyCharacter ends the game.
    Invoke("DestroyCharacter", DESTROY_CHARACTER_DELAY);
}

void PlayerController::RememberKnocker(ColliderId colliderId) {
    CharactersGameDataPool* pool = CharactersGameDataPool::instance.get();
    const CommandLeader* team = pool ? pool->GetLeaderController(colliderId) : nullptr;
    // The rival sits on the same object as its CommandLeader. If there is none, the remembered
    // name and colour stay as they were.
    if (const EnemyController* rival = team ? team->GetComponent<EnemyController>() : nullptr) {
        _knockedOutByName = rival->Name();
        _knockedOutByColor = rival->MainColor().color();
    }
}

void PlayerController::PushInDirection(Vector3 waterPressurePosition) {
    // Points from the source of the push to the player, so the force drives the player away from
    // it. A difference of 2 in x and 4 in z gives a force of (4, 35, 8): the lift is fixed, while
    // the sideways part grows with the distance.
    const Vector3 d = transform().position() - waterPressurePosition;
    // Has to come first: it lifts the body's constraints, which could otherwise hold back the
    // force and the torque.
    PreparePush();
    mainRigidbody->AddForce({2 * d.x, 35, 2 * d.z}, ForceMode::Force);
    mainRigidbody->AddTorque({1.2f, 0.2f, 0.1f}, ForceMode::Impulse);
    mainRigidbody->SetUseGravity(true);
}

void PlayerController::PreparePush() {
    mainAnimator->SetBool("isFly", true);
    ShowMessage(transform(), 1);
    if (GameController* game = GameController::instance.get()) game->AddKills(1);
    // Steering stops here, so the movement code does not work against the physics that now carries
    // the body.
    moveController->DisableMove();
    // With the detector off, no further jet is noticed while the body is in the air.
    waterpressureDetector->SetColliderEnabled(false);
    mainRigidbody->SetConstraints(RigidbodyConstraints::None);
}

// Called by name once the delay from OnWaterPressureTriggerEnter has passed. The leader leaves the
// pool before GameOver, so lookups made from there on no longer find it.
void PlayerController::DestroyCharacter() {
    if (CharactersGameDataPool* pool = CharactersGameDataPool::instance.get())
        pool->RemoveFromLeaderPool(_objectId, _waterId);
    if (GameController* game = GameController::instance.get()) game->GameOver();
    Unsubscribe();
}

// Each call names the same object and method as its Subscribe, since that pair is what identifies
// the subscription.
void PlayerController::Unsubscribe() {
    leaderController->changeMembersCountEvent.Unsubscribe(this, &PlayerController::ChangeMembersCountHandler);
    waterPressureCollider->waterExtinguishFireEvent.Unsubscribe(this, &PlayerController::SetFireHealthBar);
    waterPressureCollider->waterExtinguishFireFinishScorehEvent.Unsubscribe(this, &PlayerController::ScoreFromFire);
    waterPressureCollider->waterExtinguishFireCancelEvent.Unsubscribe(this, &PlayerController::FireHealthBarHide);
    if (LeaderboardController* board = LeaderboardController::instance.get())
        board->maxScoreChangedEvent.Unsubscribe(this, &PlayerController::CheckOnLeader);
}

}  // namespace brigade
