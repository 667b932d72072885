#include "fires/BuildingFireController.h"

#include "camera/InCameraViewChecker.h"
#include "feedback/HapticsController.h"
#include "feedback/SoundController.h"
#include "fires/CityFirestController.h"
#include "fires/RescuedMobSpawner.h"
#include "flow/Constants.h"
#include "flow/GameController.h"
#include "flow/GameData.h"
#include "platform/animation/Tween.h"
#include "platform/camera/Camera.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "player/PlayerController.h"
#include "teams/CollisionController.h"
#include "teams/WaterColliderController.h"
#include "world/SceneResources.h"

namespace brigade {

std::unique_ptr<HapticsController> BuildingFireController::_vibroController;

namespace {

struct SizeValues {
    int scorePrize;
    float fireHealthMax;
};

// Prize and fire health by size class, indexed by BuildingTypes.
constexpr SizeValues SIZE_VALUES[] = {{10, 10}, {15, 20}, {25, 40}};

// The delay before an ordinary fire lights up, and before a deferred one tries again.
float StartFireDelay() { return Random::Range(Constants::START_FIRE_TIME_MIN, Constants::START_FIRE_TIME_MAX); }

bool GamePaused() { return GameController::instance && GameController::instance->GamePaused(); }

}  // namespace

Transform* BuildingFireController::EnemyPoint() const {
    if (enemyPoints.empty()) return nullptr;
    return enemyPoints[static_cast<std::size_t>(Random::Range(0, static_cast<int>(enemyPoints.size())))].get();
}

GameObject* BuildingFireController::FireObject() const { return _fire.get(); }
GameObject* BuildingFireController::SmokeObject() const { return _smoke.get(); }

void BuildingFireController::OnCreated() {
    RegisterCall("SpawnFire", &BuildingFireController::SpawnFire);
    // Known from the start: the director may light this building from
    // another candidate's first frame, before this one has had its own.
    _instanceId = gameObject().GetInstanceID();
    // One jet per team may play on a building: the player's and each
    // rival's. Room for that many from the start keeps the first jets on a
    // building from growing its lists.
    _waterColliders.Reserve(kJetsAtOnce);
    _jets.reserve(kJetsAtOnce);
}

void BuildingFireController::OnEnabled() {
    if (fireOnStart && CityFirestController::instance) CityFirestController::instance->AddStartFireBuilding(*this);
}

void BuildingFireController::OnStart() {
    _mainCamera = Camera::main();
    if (!_vibroController) _vibroController = std::make_unique<HapticsController>();
    SetParams();
    if (CollisionController* detector = waterpressureDetector.get()) {
        detector->TriggerEnterEvent.Subscribe(this, &BuildingFireController::WaterEnter);
        detector->TriggerStayEvent.Subscribe(this, &BuildingFireController::WaterStay);
        detector->TriggerExitEvent.Subscribe(this, &BuildingFireController::WaterExit);
    }
    if (fireOnStart) {
        // The director draws the opening fires on the first call; a candidate
        // it leaves out gets no fire of its own.
        if (CityFirestController::instance) CityFirestController::instance->FireOnStart();
    } else {
        Invoke("SpawnFire", StartFireDelay());
    }
}

void BuildingFireController::OnDestroyed() {
    if (CollisionController* detector = waterpressureDetector.get()) {
        detector->TriggerEnterEvent.Unsubscribe(this, &BuildingFireController::WaterEnter);
        detector->TriggerStayEvent.Unsubscribe(this, &BuildingFireController::WaterStay);
        detector->TriggerExitEvent.Unsubscribe(this, &BuildingFireController::WaterExit);
    }
    CancelInvoke("SpawnFire");
}

void BuildingFireController::SetParams() {
    const auto size = static_cast<std::size_t>(buildingType);
    if (size < std::size(SIZE_VALUES)) {
        _scorePrize = SIZE_VALUES[size].scorePrize;
        _fireHealthMax = SIZE_VALUES[size].fireHealthMax;
    }
    _fireHealthCur = _fireHealthMax;
    _timerForExtraScore = Time::time();
    _timerForExtraScoreLimit = Time::time() + 1;
    _fireScaleRange = maxFireScale - minFireScale;
}

GameObject& BuildingFireController::InstantiateChild(const ObjectTemplate& objectTemplate, float scale) {
    GameObject& copy = Instantiate(objectTemplate);
    const Quaternion rotation = copy.transform().rotation();
    copy.transform().SetParent(&transform(), false);
    copy.transform().SetLocalPosition(Vector3::zero());
    copy.transform().SetLocalRotation(rotation);
    copy.transform().SetLocalScale({scale, scale, scale});
    return copy;
}

void BuildingFireController::SpawnFire() {
    // A building burns with one fire at most, however often it is asked to ignite.
    if (_fire) return;
    _enemySelected = false;
    if ((GamePaused() && !fireOnStart) || GameData::FireCount() >= Constants::FIRE_COUNT) {
        _randomTimer = StartFireDelay();
        Invoke("SpawnFire", _randomTimer);
        return;
    }
    // Without authored looks the fire still burns and can be fought.
    static const ObjectTemplate bare{"Fire", {}};
    GameObject& fire =
        InstantiateChild(SceneResources::instance ? SceneResources::instance->Fire() : bare, minFireScale);
    _fire = &fire;
    // Whatever else was still due to light this building is moot now.
    CancelInvoke("SpawnFire");
    if (CityFirestController::instance) CityFirestController::instance->AddFireBuilding(_instanceId, *this);
    GameData::SetFireCount(GameData::FireCount() + 1);
    _fireEnable = true;
    Tween::Scale(fire.transform(), maxFireScale, 0.2f);
}

void BuildingFireController::OnFrame() {
    // The health test first: it is plain arithmetic, the fire's a liveness look.
    if (_fireHealthCur >= _fireHealthMax || !_fire) return;
    // Unclamped: a fire may end a frame a little above its maximum.
    _fireHealthCur += Time::deltaTime();
    ChangeFireScaleByHealth();
}

void BuildingFireController::ChangeFireScaleByHealth() {
    GameObject* fire = _fire.get();
    if (!fire || _fireHealthMax <= 0) return;
    const float s = minFireScale + (_fireHealthCur / _fireHealthMax) * _fireScaleRange;
    fire->transform().SetLocalScale({s, s, s});
}

void BuildingFireController::SpawnSmoke() {
    static const ObjectTemplate bare{"Smoke", {}};
    GameObject& smoke =
        InstantiateChild(SceneResources::instance ? SceneResources::instance->Smoke() : bare, smokeScaleInc + 1);
    _smoke = &smoke;
    _smokeParticles = smoke.GetComponentInChildren<ParticleSystem>();
}

void BuildingFireController::WaterEnter(Collider& other) {
    // Only jets count as water; a second enter of the same jet changes nothing.
    WaterColliderController* jet = other.GetComponent<WaterColliderController>();
    if (!jet) return;
    _waterColliders.Add(other.GetInstanceID(), Ref<WaterColliderController>(jet));
}

const std::vector<WaterColliderController*>& BuildingFireController::JetsInContact() {
    _jets.clear();
    _waterColliders.ForEach([this](int, const Ref<WaterColliderController>& jet) {
        if (jet) _jets.push_back(jet.get());
    });
    return _jets;
}

void BuildingFireController::WaterStay(Collider& other) {
    if (!_waterColliders.Contains(other.GetInstanceID())) return;
    const bool isPlayer = other.gameObject().CompareTag("Player");
    // The player's water cannot fight a fire off screen; rival water works anywhere.
    if (!_fireEnable || (isPlayer && !InCameraViewChecker::Check(_mainCamera.get(), transform()))) return;
    if (_fireHealthCur <= 0) return;
    if (!PlayerController::instance) return;

    // The player's current force for every jet, each applying it once per step.
    const float step = Time::fixedDeltaTime();
    _fireHealthCur -= step * PlayerController::instance->WaterForce();
    ChangeFireScaleByHealth();

    if (!_smoke)
        SpawnSmoke();
    else if (ParticleSystem* smoke = _smokeParticles.get())
        smoke->Play();

    // One point per accumulated second of contact, to every jet in contact then.
    _timerForExtraScore += step;
    if (_timerForExtraScore >= _timerForExtraScoreLimit) {
        for (WaterColliderController* jet : JetsInContact()) jet->OnWaterExtinguishFireFinishScore(1, false);
        _timerForExtraScoreLimit = Time::time() + 1;
        _timerForExtraScore = Time::time();
    }

    for (WaterColliderController* jet : JetsInContact())
        jet->OnWaterExtinguishFire(_fireHealthCur, Constants::FIRE_HEALTH_MAX);

    if (_fireEnable && _fireHealthCur <= 0) PutOut(isPlayer);
}

// isPlayer is the jet whose step put the fire out: it alone decides the
// rescue banner, the haptic and the longer comeback, however many teams sprayed.
void BuildingFireController::PutOut(bool isPlayer) {
    _fireEnable = false;
    for (WaterColliderController* jet : JetsInContact()) jet->OnWaterExtinguishFireFinishScore(_scorePrize, true);

    if (GameObject* fire = _fire.get()) Destroy(*fire);
    _fire = nullptr;
    // The smoke fades out and removes itself; the next fire gets smoke of its own.
    if (ParticleSystem* smoke = _smokeParticles.get()) {
        smoke->stopAction = ParticleSystemStopAction::Destroy;
        smoke->Stop();
    } else if (GameObject* bareSmoke = _smoke.get()) {
        Destroy(*bareSmoke);
    }
    _smoke = nullptr;
    _smokeParticles = nullptr;

    GameData::SetFireCount(GameData::FireCount() - 1);
    const bool boost = CheckFireBoost();
    if (isPlayer)
        _randomTimer = 12;
    else
        _randomTimer = boost ? static_cast<float>(Random::Range(4, 6)) : StartFireDelay();

    if (RescuedMobSpawner* spawner = rescuedMobSpawner.get()) spawner->Spawn(buildingType, isPlayer);
    if (isPlayer) {
        _vibroController->VibrateSoft();
        SoundController::Play(GameSound::FireOut);
    }
    Invoke("SpawnFire", _randomTimer);
    if (CityFirestController::instance) CityFirestController::instance->RemoveFireBuilding(_instanceId);
}

void BuildingFireController::WaterExit(Collider& other) {
    const int key = other.GetInstanceID();
    const Ref<WaterColliderController>* jet = _waterColliders.Get(key);
    if (!jet) return;
    if (ParticleSystem* smoke = _smokeParticles.get()) smoke->Stop();
    if (*jet) (*jet)->OnWaterExtinguishFireCancel();
    _waterColliders.Remove(key);
}

bool BuildingFireController::CheckFireBoost() {
    // Once on, the boost holds while the city is nearly at its cap.
    if (!(GameData::FireBoost() && GameData::FireCount() > 27)) GameData::SetFireBoost(GameData::FireCount() < 15);
    return GameData::FireBoost();
}

}  // namespace brigade
