#pragma once
#include <memory>
#include <vector>

#include "fires/SlotMap.h"
#include "flow/BuildingTypes.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/Ref.h"

namespace brigade {

class Camera;
class Collider;
class CollisionController;
class GameObject;
class HapticsController;
class ParticleSystem;
class RescuedMobSpawner;
class Transform;
class WaterColliderController;

// The fire of one building: when it ignites, how big it looks, how water
// wears it down, what every team spraying it is paid and when it comes
// back. It knows nothing of teams; it talks only to the water jets in its
// detector, whose leaders turn the reports into score.
class BuildingFireController : public Component {
public:
    // Authored.
    BuildingTypes buildingType = BuildingTypes::Small;
    // Uniform local scale of the fire at zero health and at full health.
    float minFireScale = 0;
    float maxFireScale = 0;
    // The smoke's uniform local scale is this plus one.
    float smokeScaleInc = 0;
    // Where a rival captain stands to fight this fire.
    std::vector<Ref<Transform>> enemyPoints;
    // A candidate for the level's opening fires; one that is not drawn
    // stays unlit for the whole level.
    bool fireOnStart = false;
    Ref<RescuedMobSpawner> rescuedMobSpawner;
    // Its trigger volume must meet water jets only; anything else in it
    // that is not a jet is ignored.
    Ref<CollisionController> waterpressureDetector;

    // One of the rival spots, drawn anew on each read; null when none is authored.
    Transform* EnemyPoint() const;
    bool BuildingEnemySelected() const { return _enemySelected; }
    void SetBuildingEnemySelected(bool value) { _enemySelected = value; }
    bool FireEnable() const { return _fireEnable; }
    // Health may sit at or below zero while a fire that came back regrows.
    float FireHealthCur() const { return _fireHealthCur; }
    float FireHealthMax() const { return _fireHealthMax; }
    GameObject* FireObject() const;
    GameObject* SmokeObject() const;

    void SpawnFire();
    void WaterEnter(Collider& other);
    void WaterStay(Collider& other);
    void WaterExit(Collider& other);
    bool CheckFireBoost();
    void ChangeFireScaleByHealth();
    void SpawnSmoke();
    void SetParams();

    void OnCreated() override;
    void OnEnabled() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void PutOut(bool isPlayer);
    // Every jet in contact, in the map's order, copied out so that a leader
    // reacting to a payment cannot disturb the walk.
    const std::vector<WaterColliderController*>& JetsInContact();
    // The copy becomes a child of the building at its centre, keeping the
    // template's own rotation.
    GameObject& InstantiateChild(const ObjectTemplate& objectTemplate, float scale);

    bool _fireEnable = false;
    bool _enemySelected = false;
    float _fireHealthMax = 0;
    float _fireHealthCur = 0;
    float _fireScaleRange = 0;
    int _scorePrize = 0;
    float _timerForExtraScore = 0;
    float _timerForExtraScoreLimit = 0;
    float _randomTimer = 0;
    Ref<GameObject> _fire;
    Ref<GameObject> _smoke;
    Ref<ParticleSystem> _smokeParticles;
    Ref<Camera> _mainCamera;
    int _instanceId = 0;
    static constexpr std::size_t kJetsAtOnce = 16;
    SlotMap<Ref<WaterColliderController>> _waterColliders;
    std::vector<WaterColliderController*> _jets;
    static std::unique_ptr<HapticsController> _vibroController;
};

}  // namespace brigade
