/*
 * Supplies the world that the mob tests run in. The constructor starts an engine with physics, a
 * camera, the leader pool and the scene resources; a test then adds mobs and leaders through
 * MakeMob and MakeLeader. Both wire their components between BeginBuild and EndBuild, and hand
 * over the role or the team settings only afterwards. Step moves the whole world forward in fixed
 * frames, so results do not hang on real time.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "flow/EventController.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/graphics/CharacterFigure.h"
#include "platform/input/Screen.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "teams/ActorDataForChainConnect.h"
#include "teams/CharactersGameDataPool.h"
#include "teams/CollisionController.h"
#include "teams/CommandLeader.h"
#include "teams/FirehoseController.h"
#include "teams/MobAnimations.h"
#include "teams/MobController.h"
#include "teams/MobMove.h"
#include "world/SceneResources.h"

namespace brigade::test {

// A leader of a team: its body, its chain data with a hose point, and a
// water jet registered under the jet collider's identifier.
struct TestLeader {
    // Plain pointers to objects in the engine's scene; the struct frees nothing, so a copy of it
    // is good only while the fixture's engine exists.
    GameObject* object = nullptr;
    CommandLeader* team = nullptr;
    ActorDataForChainConnect* data = nullptr;
    Rigidbody* body = nullptr;
    CapsuleCollider* bodyCollider = nullptr;
    BoxCollider* jet = nullptr;
};

// A small world for mobs: physics, a camera looking straight down on a
// 40 x 40 square around the origin, the registry and the scene resources.
// Mobs are built from the same parts as the game's template, with no
// navigation agent unless a test adds one.
class MobWorld : public ::testing::Test {
protected:
    MobWorld() {
        Screen::SetSize(1080, 1080);
        engine.AddSystem(std::make_unique<PhysicsWorld>());
        Scene& scene = engine.scene();
        GameObject& view = scene.CreateGameObject("Main Camera");
        view.SetTag(Camera::MAIN_CAMERA_TAG);
        view.transform().SetPosition({0, 50, 0});
        view.transform().SetEulerAngles({90, 0, 0});
        camera = &view.AddComponent<Camera>();
        camera->SetOrthographic(true);
        // Half the height of the view: 20 to either side of the centre give 40, and the aspect of
        // 1 gives the same width.
        camera->SetOrthographicSize(20);
        camera->SetAspect(1);
        pool = &scene.CreateGameObject("Pool").AddComponent<CharactersGameDataPool>();
        resources = &scene.CreateGameObject("SceneResources").AddComponent<SceneResources>();
        resources->freeMobColor = Material::Create("Free", Color::FromBytes(200, 200, 200));
    }

    // The role comes last, through Init, when the parts already refer to one another. A test that
    // must add or change something before the role takes hold passes MobTypes::None and calls
    // SetMobType itself later.
    MobController& MakeMob(const Vector3& position, MobTypes role = MobTypes::Pedepedestrian) {
        GameObject& root = engine.scene().CreateGameObject("Mob");
        root.transform().SetPosition(position);
        Scene::Current().BeginBuild();
        Rigidbody& body = root.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        // With gravity off and the height frozen the mob needs no ground to stand on. Turning
        // about Y is the one rotation left free.
        body.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX |
                            RigidbodyConstraints::FreezeRotationZ);
        CapsuleCollider& capsule = root.AddComponent<CapsuleCollider>();
        capsule.SetRadius(0.3f);
        capsule.SetHeight(1.8f);
        // Half of the height 1.8, which puts the capsule's lower end level with the root.
        capsule.SetCenter({0, 0.9f, 0});
        Animator& animator = root.AddComponent<Animator>();
        animator.SetController(Flags());
        CharacterFigure& figure = root.AddComponent<CharacterFigure>();
        ActorDataForChainConnect& data = root.AddComponent<ActorDataForChainConnect>();
        data.firehoseConnectPoint = &engine.scene().CreateGameObject("HosePoint", &root.transform()).transform();
        MobAnimations& animations = root.AddComponent<MobAnimations>();
        animations.animator = &animator;
        MobMove& move = root.AddComponent<MobMove>();
        move.rigid = &body;
        // The tests count on these numbers: a pause of 2 seconds before a target is picked, and a
        // run of 1.5 seconds after a rescue.
        move.speed = 3;
        move.timeForNewTarget = 2;
        move.resqueRunTime = 1.5f;
        FirehoseController& hose = root.AddComponent<FirehoseController>();
        MobController& mob = root.AddComponent<MobController>();
        mob.mobAnimations = &animations;
        mob.mobMove = &move;
        mob.firehose = &hose;
        mob.actorDataForChainConnect = &data;
        mob.leaderDetector = &Detector(root, 1.2f);
        mob.waterpressureDetector = &Detector(root, 0.8f);
        mob.mainRigidbody = &body;
        mob.colorRender = &figure;
        move.mobController = &mob;
        Scene::Current().EndBuild();
        mob.Init(role);
        return mob;
    }

    // The speed is what the followers are told through the chain data; the leader's own body gets
    // no velocity here and stands until a test moves it.
    TestLeader MakeLeader(const Vector3& position, MobTypes recruitsAs, int maxMembers, float speed = 5) {
        TestLeader leader;
        leader.object = &engine.scene().CreateGameObject("Leader");
        leader.object->transform().SetPosition(position);
        Scene::Current().BeginBuild();
        leader.body = &leader.object->AddComponent<Rigidbody>();
        leader.body->SetUseGravity(false);
        leader.body->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
        leader.bodyCollider = &leader.object->AddComponent<CapsuleCollider>();
        leader.bodyCollider->SetCenter({0, 1, 0});
        leader.data = &leader.object->AddComponent<ActorDataForChainConnect>();
        leader.data->firehoseConnectPoint =
            &engine.scene().CreateGameObject("HosePoint", &leader.object->transform()).transform();
        leader.team = &leader.object->AddComponent<CommandLeader>();
        GameObject& jet = engine.scene().CreateGameObject("Jet", &leader.object->transform());
        jet.transform().SetLocalPosition({0, 1, 2});
        leader.jet = &jet.AddComponent<BoxCollider>();
        leader.jet->SetIsTrigger(true);
        Scene::Current().EndBuild();
        leader.data->SetRigid(leader.body);
        leader.data->SetMoveSpeedForChainFollowers(speed);
        leader.team->SetMainDataForChainConnect(leader.data);
        leader.team->SetLeaderType(recruitsAs);
        // The same jet identifier goes to the team here and to the pool below, so a change to one
        // must be made to the other.
        leader.team->SetLeaderId(ColliderId::Of(*leader.jet));
        leader.team->SetEnableb(true);
        leader.team->maxMemberCount = maxMembers;
        pool->AddLeaderToPool(ObjectId::Of(*leader.object), ColliderId::Of(*leader.jet), *leader.team);
        return leader;
    }

    // As the physics world reports a leader's body entering the detector.
    static void Touch(MobController& mob, const TestLeader& leader) { mob.OnLeaderTriggerEnter(*leader.bodyCollider); }

    // Runs whole frames until the span is covered. The 1e-4 keeps rounding in the summed t from
    // adding a frame: with frames of 0.02, Step(0.02f) runs exactly one, while a span of 0.03 is
    // rounded up to two.
    void Step(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += Time::fixedDeltaTime()) engine.Frame(Time::fixedDeltaTime());
    }

    Engine engine;
    Camera* camera = nullptr;
    CharactersGameDataPool* pool = nullptr;
    SceneResources* resources = nullptr;

private:
    // One controller, made on the first call and shared by the animators of all mobs. Of the four
    // flags only isIdle starts true.
    static std::shared_ptr<const AnimatorController> Flags() {
        static const auto controller = [] {
            AnimatorControllerData data;
            data.name = "TestMob";
            data.parameters = {{"isIdle", true}, {"isWalk", false}, {"isRun", false}, {"isFly", false}};
            data.layers = {{"Base", {{"Idle", {}}}, "", {}}};
            return AnimatorController::Create(data);
        }();
        return controller;
    }

    // Called inside MakeMob's build span. The sphere hangs on a child of the mob and so moves with
    // it, centred at 0.9 like the body capsule.
    CollisionController& Detector(GameObject& root, float radius) {
        GameObject& detector = engine.scene().CreateGameObject("Detector", &root.transform());
        SphereCollider& sphere = detector.AddComponent<SphereCollider>();
        sphere.SetIsTrigger(true);
        sphere.SetRadius(radius);
        sphere.SetCenter({0, 0.9f, 0});
        CollisionController& relay = detector.AddComponent<CollisionController>();
        relay.collider = &sphere;
        return relay;
    }
};

}  // namespace brigade::test
