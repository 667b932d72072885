#pragma once
#include <array>
#include <memory>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/graphics/Material.h"
#include "platform/physics/Collider.h"

namespace brigade {

class ActorDataForChainConnect;
class Animator;
class CameraFolower;
class CharacterFigure;
class Collider;
class CollisionController;
class CommandLeader;
class CrownController;
class HapticsController;
class MembersCounter;
class NameController;
class PlayerMove;
class RadialBarController;
class Rigidbody;
class WaterColliderController;

// The player's leader: head of the player's team and owner of its water jet.
// It wires itself into the team machinery when created, puts the team on the
// registry and both boards before the first frame, keeps the player's score
// and fires, and retunes the team whenever its size changes: more followers
// run faster, spray harder and wider, and lift the camera. Water of a bigger
// team knocks it out, and the level ends in game over.
class PlayerController : public Component {
public:
    static inline Ref<PlayerController> instance;

    // Growth of the jet for the i-th follower. The last entry is never used:
    // every follower from the 30th on adds the base growth instead.
    static constexpr std::array<float, 30> _increaseWaterValue{
        0.5f,  0.5f,  0.3f,  0.3f,  0.3f,  0.2f,  0.2f, 0.2f, 0.2f, 0.2f, 0.17f, 0.17f, 0.17f, 0.15f, 0.15f,
        0.15f, 0.13f, 0.13f, 0.13f, 0.11f, 0.11f, 0.1f, 0.1f, 0.1f, 0.1f, 0.08f, 0.08f, 0.08f, 0.08f, 0.08f};
    static constexpr float _increaseWaterValueBase = 0.05f;
    static constexpr const char* PLAYER_NAME = "YOU";
    static constexpr float DESTROY_CHARACTER_DELAY = 2.3f;

    // Authored.
    ActorDataForChainConnect* actorDataForChainConnect = nullptr;
    PlayerMove* moveController = nullptr;
    CommandLeader* leaderController = nullptr;
    Rigidbody* mainRigidbody = nullptr;
    RadialBarController* fireHealthBarController = nullptr;
    WaterColliderController* waterPressureCollider = nullptr;
    brigade::Transform* waterPressureColliderTransform = nullptr;
    brigade::Transform* waterPressureParticlesTransform = nullptr;
    Animator* mainAnimator = nullptr;
    Animator* waterPressureParticlesAnimator = nullptr;
    // The camera rig lives outside the leader.
    Ref<CameraFolower> cameraFollower;
    NameController* nameController = nullptr;
    MembersCounter* membersCounter = nullptr;
    CollisionController* waterpressureDetector = nullptr;
    CharacterFigure* colorRender = nullptr;
    CrownController* crownController = nullptr;

    Rigidbody* MainRigidbody() const { return mainRigidbody; }
    brigade::Transform& Transform() const { return transform(); }
    float WaterForce() const { return _waterForce; }
    int MembersCount() const;

    int Score() const { return _score; }
    void SetScore(int value);
    int FiresComplete() const { return _firesComplete; }
    void SetFiresComplete(int value);

    // Points from a building's fire; isFinish: the prize for putting it out.
    // Also paid for a recruit and for a rival captain knocked out.
    void ScoreFromFire(int score, bool isFinish);
    void SetFireHealthBar(float curFireValue, float maxFireValue);
    void FireHealthBarHide();
    // The crown shows while the player's score equals the board's best, ties included.
    void CheckOnLeader();
    void ChangeMembersCountHandler();

    // Whether the water jet with that collider belongs to a bigger team.
    bool CheckEnemyDangerous(ColliderId colliderId) const;
    void OnWaterPressureTriggerEnter(Collider& other);
    void PushInDirection(Vector3 waterPressurePosition);
    void PreparePush();
    void DestroyCharacter();
    // The rival team whose water knocked the leader out, kept from the hit
    // on, since the rival itself is gone by the time the game-over menu
    // opens. Empty name: not knocked out, or by a team that is no rival.
    const std::string& KnockedOutByName() const { return _knockedOutByName; }
    const Color& KnockedOutByColor() const { return _knockedOutByColor; }

    // The sum of the jet growth over the first `membersCount` followers.
    static float WaterGrowth(int membersCount);
    // What the run speed gains with that many followers.
    static float SpeedBonus(int membersCount);

    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    void Unsubscribe();
    void RememberKnocker(ColliderId colliderId);

    static std::unique_ptr<HapticsController> _vibroController;

    float _waterForce = 10;
    int _score = 0;
    int _firesComplete = 0;
    ObjectId _objectId;
    ColliderId _waterId;
    std::string _knockedOutByName;
    Color _knockedOutByColor = Color::white();
    bool _waterIsTriggered = false;
    Material _mainColor;
    Vector3 _cameraShiftBase;
    float _waterForceBase = 0;
    float _speedBase = 0;
    float _baseScaleXWaterPressureCollider = 1;
    float _baseScaleYWaterPressureCollider = 1;
    float _baseScaleZWaterPressureCollider = 1;
    float _baseScaleWaterPressureParticles = 1;
};

}  // namespace brigade
