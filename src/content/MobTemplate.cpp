/*
 * Builds a mob from code: body, navigation, animation, hose points and detectors first, then the
 * MobController that ties them together through plain pointers. Create only wraps Build in a
 * template; the work happens each time that template is run on a fresh root. The pointers refer to
 * components on the root or its children, so the links hold as long as that object stays whole.
 * All mobs share one animator controller, while tuning is held by the template.
 */
#include "content/MobTemplate.h"

#include <memory>

#include "content/PhysicsLayers.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Scene.h"
#include "platform/graphics/CharacterFigure.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "teams/ActorDataForChainConnect.h"
#include "teams/CollisionController.h"
#include "teams/FirehoseController.h"
#include "teams/MobAnimations.h"
#include "teams/MobController.h"
#include "teams/MobMove.h"

namespace brigade {

namespace {

constexpr float HEIGHT = 1.8f;
constexpr float BODY_RADIUS = 0.3f;
// Chest height, where hoses leave and attach; the next follower's hose
// attaches at the back.
constexpr Vector3 HOSE_CONNECT_POINT{0, 1.0f, -0.25f};
// The hose's three control points in its parent's space: the start on this
// character's chest, a middle that the hose eases towards, and the end that
// is moved onto the character ahead.
constexpr Vector3 HOSE_MARKERS[3] = {{0, 1.0f, 0.25f}, {0, 1.29f, 0.8f}, {0, 1.0f, 1.3f}};
// The agent's angular speed. It is fixed here, unlike the movement speed, which comes from tuning.
constexpr float TURN_SPEED = 540;

// Built on the first call and kept for the program's life, so every mob's animator points at the
// same const data and nothing is rebuilt per mob.
std::shared_ptr<const AnimatorController> MobAnimationsController() {
    static const auto controller = [] {
        AnimatorControllerData data;
        data.name = "Mob";
        // The flags start with idle alone set, which agrees with Idle being the first state in the
        // list below.
        data.parameters = {{MobAnimations::IS_IDLE, true},
                           {MobAnimations::IS_WALK, false},
                           {MobAnimations::IS_RUN, false},
                           {MobAnimations::IS_FLY, false}};
        AnimatorLayerData layer;
        layer.name = "Base";
        layer.states = {{"Idle", {"Idle", 1, true}},
                        {"Walk", {"Walk", 1, true}},
                        {"Run", {"Run", 0.6f, true}},
                        {"Fly", {"Fly", 1, true}}};
        // Flying wins from every other state: a knocked-out body never lands on its feet.
        const struct {
            const char* state;
            const char* flag;
        } onFeet[] = {
            {"Idle", MobAnimations::IS_IDLE}, {"Walk", MobAnimations::IS_WALK}, {"Run", MobAnimations::IS_RUN}};
        // These three are added before the walking transitions. No transition starts from Fly, so
        // this controller offers no way back to the feet.
        for (const auto& from : onFeet)
            layer.transitions.push_back({from.state, "Fly", {{MobAnimations::IS_FLY, true}}, 0.1f});
        // Links each of the three states to the two others, six transitions in all. The test
        // compares pointers, not text, which works because both sides come from the same table
        // rows.
        for (const auto& from : onFeet)
            for (const auto& to : onFeet)
                if (from.state != to.state)
                    layer.transitions.push_back({from.state, to.state, {{to.flag, true}}, 0.15f});
        data.layers = {layer};
        return AnimatorController::Create(data);
    }();
    return controller;
}

GameObject& Child(const char* name, Transform& parent, const Vector3& localPosition) {
    GameObject& child = Scene::Current().CreateGameObject(name, &parent);
    child.transform().SetLocalPosition(localPosition);
    return child;
}

// Makes a child with a trigger sphere and a relay that knows its collider, and returns the relay
// for MobController to hold. The sphere gets its own object because its layer must differ from the
// body's: a layer belongs to the whole object.
CollisionController& Detector(const char* name, Transform& parent, float radius, int layer) {
    GameObject& detector = Child(name, parent, {});
    detector.SetLayer(layer);
    SphereCollider& sphere = detector.AddComponent<SphereCollider>();
    sphere.SetIsTrigger(true);
    sphere.SetRadius(radius);
    // The child sits at the root's origin, so the centre is raised to mid-body: 1.8 / 2 = 0.9.
    sphere.SetCenter({0, HEIGHT / 2, 0});
    CollisionController& relay = detector.AddComponent<CollisionController>();
    relay.collider = &sphere;
    return relay;
}

// Parts come before the components that point at them. When adding a part, create it above its
// first user and set the pointer here.
void Build(GameObject& root, const Tuning::Mob& tuning) {
    Transform& t = root.transform();
    // Recruiting moves the body on to its team's layer.
    root.SetLayer(PhysicsLayers::PEDESTRIAN);

    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.SetMass(tuning.mass);
    body.SetDrag(tuning.drag);
    // On its feet the body glides on the ground; a push frees it.
    body.SetUseGravity(false);
    // Rotation about Y is left free so the body can still turn to face its way.
    body.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX |
                        RigidbodyConstraints::FreezeRotationZ);
    CapsuleCollider& capsule = root.AddComponent<CapsuleCollider>();
    capsule.SetRadius(BODY_RADIUS);
    capsule.SetHeight(HEIGHT);
    // Half the height puts the capsule's lower end at the root's origin: with 1.8 it spans 0 to
    // 1.8, so the root's position is the point under the feet.
    capsule.SetCenter({0, HEIGHT / 2, 0});

    NavMeshAgent& agent = root.AddComponent<NavMeshAgent>();
    // The same tuning speed also goes to MobMove below; keep the two in step.
    agent.SetSpeed(tuning.speed);
    agent.SetStoppingDistance(tuning.stoppingDistance);
    agent.SetAngularSpeed(TURN_SPEED);

    Animator& animator = root.AddComponent<Animator>();
    animator.SetController(MobAnimationsController());
    CharacterFigure& figure = root.AddComponent<CharacterFigure>();
    figure.height = HEIGHT;

    ActorDataForChainConnect& chainData = root.AddComponent<ActorDataForChainConnect>();
    // Each has one listener once recruited (the follower behind, the team):
    // the room is taken here, not in the step that recruits.
    chainData.changeLeaderSpeedEvent.Reserve(1);
    chainData.firehoseConnectPoint = &Child("HoseConnectPoint", t, HOSE_CONNECT_POINT).transform();
    Transform& hose = Child("Hose", t, {}).transform();
    // Name i goes with HOSE_MARKERS[i], and the children are created in the order start, middle,
    // end. Keep names and points aligned if either changes.
    for (int i = 0; i < 3; ++i) Child(i == 0 ? "HoseStart" : i == 1 ? "HoseMiddle" : "HoseEnd", hose, HOSE_MARKERS[i]);

    MobAnimations& animations = root.AddComponent<MobAnimations>();
    animations.animator = &animator;
    MobMove& move = root.AddComponent<MobMove>();
    move.timeForNewTarget = tuning.timeForNewTarget;
    move.navMeshAgent = &agent;
    move.speed = tuning.speed;
    move.rigid = &body;
    move.resqueRunTime = tuning.resqueRunTime;
    FirehoseController& firehose = root.AddComponent<FirehoseController>();

    MobController& mob = root.AddComponent<MobController>();
    mob.onWaterPressureEvent.Reserve(1);
    mob.mobAnimations = &animations;
    mob.mobMove = &move;
    mob.firehose = &firehose;
    mob.actorDataForChainConnect = &chainData;
    mob.leaderDetector = &Detector("LeaderDetector", t, tuning.leaderDetectorRadius, PhysicsLayers::LEADER_DETECTOR);
    mob.waterpressureDetector =
        &Detector("WaterDetector", t, tuning.waterDetectorRadius, PhysicsLayers::WATER_DETECTOR);
    mob.mainRigidbody = &body;
    mob.colorRender = &figure;
    // MobMove and MobController point at each other. This half of the link has to wait until the
    // controller exists.
    move.mobController = &mob;
}

}  // namespace

ObjectTemplate MobTemplate::Create(const Tuning::Mob& tuning) {
    // Tuning is captured by value: the template stays valid after the caller's copy is gone, and
    // later changes to that copy do not reach it.
    return {"Mob", [tuning](GameObject& root) { Build(root, tuning); }};
}

}  // namespace brigade
