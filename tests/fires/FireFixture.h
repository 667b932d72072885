#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/FireTemplates.h"
#include "fires/BuildingFireController.h"
#include "fires/CityFirestController.h"
#include "fires/RescuedMobSpawner.h"
#include "flow/GameController.h"
#include "flow/GameData.h"
#include "platform/animation/TweenSystem.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/Settings.h"
#include "player/PlayerController.h"
#include "teams/CollisionController.h"
#include "teams/WaterColliderController.h"
#include "world/SceneResources.h"

namespace brigade::test {

// What one team's leader hears from the buildings its jet touches.
class JetListener : public Component {
public:
    struct Payment {
        int score;
        bool finish;
    };
    std::vector<Payment> paid;
    int progressReports = 0;
    int cancels = 0;

    void Watch(WaterColliderController& jet) {
        jet.waterExtinguishFireEvent.Subscribe(this, &JetListener::OnProgress);
        jet.waterExtinguishFireFinishScorehEvent.Subscribe(this, &JetListener::OnPaid);
        jet.waterExtinguishFireCancelEvent.Subscribe(this, &JetListener::OnCancel);
    }
    void OnProgress(float, float) { ++progressReports; }
    void OnPaid(int score, bool finish) { paid.push_back({score, finish}); }
    void OnCancel() { ++cancels; }

    int Ones() const {
        int n = 0;
        for (const Payment& p : paid) n += (p.score == 1 && !p.finish) ? 1 : 0;
        return n;
    }
    int Prizes() const {
        int n = 0;
        for (const Payment& p : paid) n += p.finish ? 1 : 0;
        return n;
    }
};

struct Jet {
    GameObject* object;
    JetListener* listener;
    void MoveTo(const Vector3& p) const { object->transform().SetPosition(p); }
};

// A small city block: a camera looking down at the origin, the director,
// scene resources with the real fire and smoke looks, and a stand-in for the
// player's leader that only lends its water force. The real flow controller
// and leader need a whole level; inactive copies publish what buildings read.
class FireFixture : public ::testing::Test {
protected:
    static constexpr Vector3 FAR_AWAY{0, -500, 0};
    static constexpr const char* RESCUED_NAME = "RescuedProbe";

    void SetUp() override {
        Settings::UseMemory();
        Random::InitState(7);
        GameData::SetFireCount(0);
        GameData::SetFireBoost(false);
        engine.AddSystem(std::make_unique<PhysicsWorld>());
        engine.AddSystem(std::make_unique<TweenSystem>());
        Scene& scene = engine.scene();

        GameObject& view = scene.CreateGameObject("Main Camera");
        view.SetTag(Camera::MAIN_CAMERA_TAG);
        view.transform().SetPosition({0, 40, -30});
        view.transform().LookAt(Vector3::zero());
        view.AddComponent<Camera>();

        SceneResources& resources = scene.CreateGameObject("SceneResources").AddComponent<SceneResources>();
        resources.fire = FireTemplates::Fire();
        resources.smoke = FireTemplates::Smoke();
        resources._mob = {RESCUED_NAME, [](GameObject&) {}};

        director = &scene.CreateGameObject("CityFirestController").AddComponent<CityFirestController>();

        GameObject& stand = scene.CreateGameObject("Stand-ins");
        stand.SetActive(false);
        GameObject& player = scene.CreateGameObject("Player", &stand.transform());
        PlayerController::instance = &player.AddComponent<PlayerController>();
        GameObject& game = scene.CreateGameObject("GameController", &stand.transform());
        gameController = &game.AddComponent<GameController>();
        GameController::instance = gameController;
    }

    void TearDown() override {
        PlayerController::instance = nullptr;
        GameController::instance = nullptr;
    }

    // A building whose roof centre stands at `at`, with a detector box over
    // its footprint and the rescued people's spawn point at its foot.
    BuildingFireController& AddBuilding(const Vector3& at, BuildingTypes type, bool fireOnStart = false) {
        Scene& scene = engine.scene();
        scene.BeginBuild();
        GameObject& go = scene.CreateGameObject("Building");
        go.transform().SetPosition(at);
        GameObject& detectorObject = scene.CreateGameObject("Detector", &go.transform());
        BoxCollider& box = detectorObject.AddComponent<BoxCollider>();
        box.SetIsTrigger(true);
        box.SetSize({10, 10, 10});
        CollisionController& detector = detectorObject.AddComponent<CollisionController>();
        GameObject& spawnPoint = scene.CreateGameObject("SpawnPoint", &go.transform());
        RescuedMobSpawner& spawner = go.AddComponent<RescuedMobSpawner>();
        spawner.spawnPoint = &spawnPoint.transform();

        BuildingFireController& building = go.AddComponent<BuildingFireController>();
        building.buildingType = type;
        building.minFireScale = 1;
        building.maxFireScale = 2;
        building.smokeScaleInc = 0.5f;
        building.fireOnStart = fireOnStart;
        building.waterpressureDetector = &detector;
        building.rescuedMobSpawner = &spawner;
        scene.EndBuild();
        return building;
    }

    // A team's water jet, parked far from every building until moved.
    Jet AddJet(bool player) {
        Scene& scene = engine.scene();
        GameObject& go = scene.CreateGameObject(player ? "PlayerWater" : "RivalWater");
        if (player) go.SetTag("Player");
        go.transform().SetPosition(FAR_AWAY);
        Rigidbody& body = go.AddComponent<Rigidbody>();
        body.SetIsKinematic(true);
        body.SetUseGravity(false);
        WaterColliderController& jet = go.AddComponent<WaterColliderController>();
        jet.collider = &go.AddComponent<BoxCollider>();
        jet.collider->SetIsTrigger(true);
        JetListener& listener = go.AddComponent<JetListener>();
        listener.Watch(jet);
        return {&go, &listener};
    }

    // One frame of exactly one physics step.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) engine.Frame(Time::fixedDeltaTime());
    }
    void RunSeconds(float seconds) { Step(static_cast<int>(seconds / Time::fixedDeltaTime() + 0.5f)); }

    // Runs until the building's fire is out, at most `limit` seconds; the
    // number of steps it took.
    int StepUntilOut(const BuildingFireController& b, float limit = 30) {
        int steps = 0;
        while (b.FireEnable() && steps * Time::fixedDeltaTime() < limit) {
            Step();
            ++steps;
        }
        return steps;
    }
    // Seconds of game time until the building burns again.
    float SecondsUntilLit(const BuildingFireController& b, float limit = 30) {
        const float start = Time::time();
        while (!b.FireEnable() && Time::time() - start < limit) Step();
        return Time::time() - start;
    }

    int CountObjectsNamed(const std::string& name) {
        int n = 0;
        for (const auto& go : engine.scene().objects()) n += go->name() == name && !go->IsDestroyed() ? 1 : 0;
        return n;
    }

    Engine engine;
    CityFirestController* director = nullptr;
    GameController* gameController = nullptr;
};

}  // namespace brigade::test
