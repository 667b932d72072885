#pragma once
#include <memory>
#include <string>

#include "flow/MobStatesType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/graphics/Material.h"
#include "platform/physics/Collider.h"

namespace brigade {

class ActorDataForChainConnect;
class Animation;
class BuildingFireController;
class Camera;
class CapsuleCollider;
class CharacterFigure;
class Collider;
class CollisionController;
class CommandLeader;
class CrownController;
class EnemyMove;
class EnemyScoreGrow;
class HapticsController;
class MembersCounter;
class MobAnimations;
class NameController;
class RadialBarController;
class Rigidbody;
class WaterColliderController;

// The captain of a computer-controlled rival team. Pedestrians join it the
// way they join the player. While the player's leader is near it claims a
// burning building no other rival has, walks beside it and sprays it; far
// away it stands still and its score grows by timers instead. Water of a
// larger team knocks it out while it is on screen, and the player is paid
// for it when it was the player's water.
//
// Every authored link is required: the captain template sets them all, and
// OnCreated asserts so, after which no use checks again. A missing singleton
// (no player, no fire director yet) is a legal absence and returns early.
class EnemyController : public Component {
public:
    // How hard a hit throws the captain sideways, per unit of distance from
    // the water, and upwards.
    static constexpr float PUSH_SIDE_FACTOR = 5;
    static constexpr float PUSH_UP_FORCE = 35;
    static constexpr Vector3 PUSH_TORQUE{1.2f, 0.2f, 0.1f};
    static constexpr float DESTROY_ENEMY_DELAY = 2;
    // What a knocked-out rival pays the player: a third of its score, within these.
    static constexpr int KILL_REWARD_MIN = 1;
    static constexpr int KILL_REWARD_MAX = 1000;

    // Authored, all required.
    MobAnimations* mobAnimations = nullptr;
    EnemyMove* enemyMove = nullptr;
    ActorDataForChainConnect* actorDataForChainConnect = nullptr;
    CapsuleCollider* mainCollider = nullptr;
    CommandLeader* leaderController = nullptr;
    CollisionController* waterpressureDetector = nullptr;
    WaterColliderController* waterPressureCollider = nullptr;
    NameController* nameController = nullptr;
    MembersCounter* membersCounter = nullptr;
    float firewatchRadius = 0;
    Rigidbody* mainRigidbody = nullptr;
    RadialBarController* fireHealthBarController = nullptr;
    CharacterFigure* colorRender = nullptr;
    CrownController* crownController = nullptr;
    EnemyScoreGrow* scoreGrowController = nullptr;
    // The warning sign over the head while this team outnumbers the player's.
    Animation* dangerAnim = nullptr;

    // Raised when the captain removes itself, before it leaves the registry
    // and the live board.
    Event<EnemyController&> enemyDeadEvent;

    MobStatesType MobState() const { return _mobState; }
    void SetMobState(MobStatesType value);
    int ScoreOnStart() const { return _scoreOnStart; }
    void SetScoreOnStart(int value) { _scoreOnStart = value; }
    int Score() const { return _score; }
    void SetScore(int value);
    int FiresComplete() const { return _firesComplete; }
    void SetFiresComplete(int value);
    bool InRadius() const { return _inRadius; }
    void SetInRadius(bool value) { _inRadius = value; }
    Rigidbody* MainRigidbody() const { return mainRigidbody; }
    brigade::Transform& Transform() const { return transform(); }
    int Members() const;
    const std::string& Name() const;
    const Material& MainColor() const { return _mainColor; }
    // The building this captain has claimed and the spot it walks to; null when none.
    BuildingFireController* SelectedFire() const { return _curentSelectedFire.get(); }
    brigade::Transform* CurrentTarget() const { return _currentTarget.get(); }

    void AddMembersOnStart(int count);
    void SelectFire();
    void EnemyInRadius(bool value);

    void SetFireHealthBar(float curFireValue, float maxFireValue);
    void FireHealthBarHide();
    void ScoreFromFire(int score, bool isFinish);
    void ChangeMembersCountHandler();
    void CheckOnLeader();

    bool CheckEnemyDangerous(ColliderId colliderId) const;
    void OnWaterPressureTriggerEnter(Collider& other);
    void PushInDirection(Vector3 waterPressurePosition);
    void PreparePush();
    void DestroyEnemy();

    // What the player earns for knocking out a rival with this score.
    static int KillReward(int score);

    void OnCreated() override;
    void OnStart() override;
    void OnPhysicsStep() override;
    void OnDestroyed() override;

private:
    void UpdateDangerIndicator();
    void Unsubscribe();

    static std::unique_ptr<HapticsController> _vibroController;

    MobStatesType _mobState = MobStatesType::Idle;
    bool _waterIsTriggered = false;
    Ref<brigade::Transform> _currentTarget;
    Ref<BuildingFireController> _curentSelectedFire;
    int _score = 0;
    int _firesComplete = 0;
    float _waterForce = 10;
    ObjectId _objectId;
    ColliderId _waterId;
    Material _mainColor;
    Ref<Camera> _mainCamera;
    int _scoreOnStart = 0;
    bool _inRadius = false;
};

}  // namespace brigade
