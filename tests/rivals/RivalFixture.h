#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "content/CrownTemplate.h"
#include "content/EnemyTemplate.h"
#include "content/PlayerTemplate.h"
#include "content/Tuning.h"
#include "platform/animation/TweenSystem.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerController.h"
#include "rivals/EnemyController.h"
#include "teams/ActorDataForChainConnect.h"
#include "teams/CharactersGameDataPool.h"
#include "teams/CommandLeader.h"
#include "teams/IFollower.h"
#include "teams/WaterColliderController.h"
#include "ui/LeaderboardController.h"
#include "ui/LeaderboardLayout.h"
#include "world/NamesAndCountry.h"
#include "world/SceneResources.h"

namespace brigade::test {

// A follower that only stands in a chain, so team sizes can be set exactly.
class StandIn : public IFollower {
public:
    void OnCreated() override { _data = &gameObject().AddComponent<ActorDataForChainConnect>(); }
    ActorDataForChainConnect& ActorDataForChain() override { return *_data; }
    void SetLeader(ActorDataForChainConnect&) override {}
    void PushInDirection(Vector3) override {}
    void PushUp() override {}

private:
    ActorDataForChainConnect* _data = nullptr;
};

// The pieces of the game scene a rival captain talks to: resources with the
// real captain template, the leader registry, rival names, the live board, a
// camera looking at the origin the way the game's camera does, and the
// player's leader at the origin.
class RivalFixture : public ::testing::Test {
protected:
    RivalFixture() {
        // Keeps settings in memory, so a run neither reads nor changes saved ones.
        Settings::UseMemory();
        // A fixed seed gives each test the same random draws on every run.
        Random::InitState(7);
        // The instance is static and outlives the fixture, so it is loaded once per process and
        // any change a test made to it would carry over to later tests.
        if (!Tuning::instance) {
            ContentFault fault;
            Tuning::LoadInstance(fault);
        }
        engine.AddSystem(std::make_unique<PhysicsWorld>());
        engine.AddSystem(std::make_unique<TweenSystem>());
        Scene& scene = engine.scene();
        scene.BeginBuild();
        resources = &scene.CreateGameObject("SceneResources").AddComponent<SceneResources>();
        resources->enemy = EnemyTemplate::Captain();
        resources->crown = CrownTemplate::Crown();
        // With one entry, whatever colour is picked from the list is this blue.
        resources->enemyRandomColors = {Material::Create("Blue", Color(0, 0, 1))};
        scene.CreateGameObject("CharactersGameDataPool").AddComponent<CharactersGameDataPool>();
        EnemyTemplate::AuthorNames(scene.CreateGameObject("NamesAndCountry").AddComponent<NamesAndCountry>());
        GameObject& view = scene.CreateGameObject("Main Camera");
        view.SetTag(Camera::MAIN_CAMERA_TAG);
        view.AddComponent<Camera>().SetFieldOfView(50);
        // From 22 up and pitched 55 degrees down, the view's centre meets the ground about 15.4
        // ahead, at z 0.4, so captains near the origin are in view.
        view.transform().SetPosition({0, 22, -15});
        view.transform().SetEulerAngles({55, 0, 0});
        GameObject& canvas = scene.CreateGameObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        board = &LeaderboardLayout::BuildLive(canvas.transform());
        scene.EndBuild();
        // Comes last, once the resources, the registry and the board are in place.
        player = Instantiate(PlayerTemplate::Leader(), Vector3::zero()).GetComponent<PlayerController>();
    }

    // Sets the score before the captain's first frame. No frame is run here, so a test steps one
    // itself before it checks anything that the captain does. The scene owns the captain, and the
    // reference must not be used once it is destroyed.
    EnemyController& Captain(Vector3 at, int score = 0) {
        EnemyController* captain = Instantiate(resources->Enemy(), at).GetComponent<EnemyController>();
        captain->SetScoreOnStart(score);
        return *captain;
    }

    // Gives the team exactly n stand-in followers more.
    void Grow(CommandLeader& team, int n) {
        for (int i = 0; i < n; ++i)
            team.AddTeamMember(engine.scene().CreateGameObject("StandIn").AddComponent<StandIn>());
    }

    // The jet stands for its team: a detector that is handed this collider learns from it who is
    // attacking. It is read through the living leader, so fetch it before that leader is removed.
    static Collider& Jet(const PlayerController& p) { return *p.waterPressureCollider->Collider(); }
    static Collider& Jet(const EnemyController& e) { return *e.waterPressureCollider->Collider(); }

    // Each frame lasts 1/50 s, so 50 frames are one second and tests write durations as 50 times
    // the seconds.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0f / 50.0f);
    }

    // Owns the scene and everything in it; the pointers below only refer into it and are never
    // deleted here.
    Engine engine;
    SceneResources* resources = nullptr;
    LeaderboardController* board = nullptr;
    PlayerController* player = nullptr;
};

}  // namespace brigade::test
