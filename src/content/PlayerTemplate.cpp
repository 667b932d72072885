/*
 * Builds the player's leader and puts it into a level together with its camera. BuildLeader
 * assembles body, figure, jet, detectors and overhead widgets, then hands pointers to all the
 * working parts to PlayerController. PlaceInLevel finds the level's start, instantiates the leader
 * there, and only then adds shake and follow to the camera rig, because the follower looks for the
 * leader as it is created. The level must therefore exist before PlaceInLevel is called.
 */
#include "content/PlayerTemplate.h"

#include <memory>

#include "camera/CameraFolower.h"
#include "camera/CameraShake.h"
#include "content/LeaderParts.h"
#include "content/PhysicsLayers.h"
#include "content/Tuning.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/graphics/CharacterFigure.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player/PlayerController.h"
#include "player/PlayerMove.h"
#include "teams/ActorDataForChainConnect.h"
#include "teams/CollisionController.h"
#include "teams/CommandLeader.h"
#include "teams/WaterColliderController.h"
#include "ui/CrownController.h"
#include "ui/MembersCounter.h"
#include "ui/NameController.h"
#include "ui/OverheadWidgetsLayout.h"
#include "ui/RadialBarController.h"
#include "world/CityLevel.h"
#include "world/SceneResources.h"

namespace brigade {

namespace {

using LeaderParts::BODY_RADIUS;
using LeaderParts::CHEST_Y;
using LeaderParts::HEAD_Y;
using LeaderParts::JET_FORWARD;
constexpr float BLINK_LENGTH = 0.4f;
constexpr float PLAYER_SPRAY_RATE = 60;

// Reads the current tuning at each call and uses the built-in values when there is none. The
// fallback is filled by position, so reordering the fields of Tuning::Player would silently shift
// its numbers.
const Tuning::Player& Authored() {
    static const Tuning::Player fallback{7, 40, 1, 0.5f, 1.2f, 1, {1.2f, 1.2f, 3}};
    return Tuning::instance ? Tuning::instance->player : fallback;
}

// The spray flows; a small team's jet blinks once to say it just changed.
std::shared_ptr<const AnimatorController> JetAnimations() {
    static const auto controller = [] {
        AnimatorControllerData data;
        data.name = "PlayerWaterJet";
        AnimatorLayerData layer;
        layer.name = "Base";
        // Flow loops, while Blink plays once and then returns to Flow by the transition below,
        // which has no condition. Nothing here leads into Blink, so it has to be started on the
        // animator directly.
        layer.states = {{"Flow", {"Flow", 1, true}}, {"Blink", {"Blink", BLINK_LENGTH, false}}};
        layer.transitions = {{"Blink", "Flow", {}, 0.1f, 1.0f}};
        data.layers = {layer};
        return AnimatorController::Create(data);
    }();
    return controller;
}

GameObject& Child(const char* name, GameObject& parent, Vector3 localPosition = {}) {
    GameObject& go = Scene::Current().CreateGameObject(name, &parent.transform());
    go.transform().SetLocalPosition(localPosition);
    return go;
}

// Like the mob's detector, but the child itself is raised to the chest and the sphere stays
// centred on it. The returned relay may be ignored, as the leader detector's is.
CollisionController& Detector(const char* name, GameObject& root, float radius, int layer) {
    GameObject& go = Child(name, root, {0, CHEST_Y, 0});
    go.SetLayer(layer);
    SphereCollider& sphere = go.AddComponent<SphereCollider>();
    sphere.SetIsTrigger(true);
    sphere.SetRadius(radius);
    CollisionController& relay = go.AddComponent<CollisionController>();
    relay.collider = &sphere;
    return relay;
}

void BuildLeader(GameObject& root) {
    const Tuning::Player& tuning = Authored();
    // Applied value by value and not to the root's transform. Only the figure is scaled as an
    // object, so the jet's size is used exactly as tuned.
    const float scale = tuning.scale;
    root.SetLayer(PhysicsLayers::PLAYER_LEADER);

    Rigidbody& body = LeaderParts::Body(root, tuning.mass, tuning.drag, scale);

    Animator& animator = root.AddComponent<Animator>();
    animator.SetController(LeaderParts::Animations());
    ActorDataForChainConnect& chainData = root.AddComponent<ActorDataForChainConnect>();
    CommandLeader& team = root.AddComponent<CommandLeader>();
    team.maxMemberCount = tuning.maxMemberCount;
    PlayerMove& move = root.AddComponent<PlayerMove>();
    move.moveSpeed = tuning.moveSpeed;
    move._characterBody = &body;

    GameObject& figureObject = Child("Figure", root);
    figureObject.transform().SetLocalScale(Vector3::one() * scale);
    CharacterFigure& figure = figureObject.AddComponent<CharacterFigure>();
    figure.helmet = true;
    // Without scene resources the figure keeps its default material.
    if (SceneResources::instance) figure.material = SceneResources::instance->PlayerColor();
    // Behind the body at chest height, where the first follower's hose attaches.
    chainData.firehoseConnectPoint = &Child("HosePoint", root, {0, CHEST_Y * scale, -BODY_RADIUS * scale}).transform();

    // The pivot keeps the jet's near end at the chest: the volume grows forward only.
    GameObject& jet = Child("WaterJet", root, {0, CHEST_Y * scale, JET_FORWARD * scale});
    // A child of the jet's pivot, separate from the particles, so the collision volume and the
    // spray can be changed independently through the two transforms handed to PlayerController.
    GameObject& volume = Child("WaterPressure", jet);
    volume.SetTag("Player");
    volume.SetLayer(PhysicsLayers::PLAYER_WATER);
    BoxCollider& box = volume.AddComponent<BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize(tuning.waterJetSize);
    // Half the length moves the near face onto the pivot: a jet 3 long is centred at 1.5 and
    // reaches from 0 to 3. The spray below is given the same length.
    box.SetCenter({0, 0, tuning.waterJetSize.z / 2});
    WaterColliderController& water = volume.AddComponent<WaterColliderController>();
    water.collider = &box;
    GameObject& particles = Child("WaterParticles", jet);
    LeaderParts::Spray(particles, tuning.waterJetSize.z, PLAYER_SPRAY_RATE);
    // This animator drives the spray alone; the one on the root drives the character.
    Animator& jetAnimator = particles.AddComponent<Animator>();
    jetAnimator.SetController(JetAnimations());

    CollisionController& waterDetector =
        Detector("WaterDetector", root, tuning.detectorRadius * scale, PhysicsLayers::WATER_DETECTOR);
    // Pedestrians join through the leader's body: their handler looks for
    // the team on the object it meets, and this detector carries none.
    Detector("LeaderDetector", root, tuning.detectorRadius * scale, PhysicsLayers::SILENT);

    // Must come before the wiring below: the health bar, name, members counter and crown
    // controllers are looked up on the root, and this function adds none of them itself.
    OverheadWidgetsLayout::Build(root, true, HEAD_Y * scale);

    // Added last, when all it points at exists. A part added to the leader later needs its pointer
    // set here too.
    PlayerController& player = root.AddComponent<PlayerController>();
    player.actorDataForChainConnect = &chainData;
    player.moveController = &move;
    player.leaderController = &team;
    player.mainRigidbody = &body;
    player.fireHealthBarController = root.GetComponent<RadialBarController>();
    player.waterPressureCollider = &water;
    player.waterPressureColliderTransform = &volume.transform();
    player.waterPressureParticlesTransform = &particles.transform();
    player.mainAnimator = &animator;
    player.waterPressureParticlesAnimator = &jetAnimator;
    player.nameController = root.GetComponent<NameController>();
    player.membersCounter = root.GetComponent<MembersCounter>();
    player.waterpressureDetector = &waterDetector;
    player.colorRender = &figure;
    player.crownController = root.GetComponent<CrownController>();
}

// Walks the scene's objects and returns the first level found, or null. The cost grows with the
// scene, which suits a single call at placement and not one in each step.
CityLevel* FindLevel() {
    for (const auto& go : Scene::Current().objects())
        if (CityLevel* level = go->GetComponent<CityLevel>()) return level;
    return nullptr;
}

}  // namespace

// Tuning is read when the leader is built, not when this template is made, unlike the mob's
// template, which carries its own copy.
ObjectTemplate PlayerTemplate::Leader() { return {"PlayerLeader", &BuildLeader}; }

PlayerController* PlayerTemplate::PlaceInLevel(GameObject& cameraRig) {
    CityLevel* level = FindLevel();
    if (!level || !level->playerStart) {
        Log::Error("The scene holds no level with a player start, so there is no player's leader");
        return nullptr;
    }
    const Transform& start = *level->playerStart;
    // BuildLeader always adds a PlayerController, so the lookup below finds one.
    GameObject& leader = Instantiate(Leader(), start.position(), start.rotation());
    PlayerController* player = leader.GetComponent<PlayerController>();

    // Only the position is taken; the rig keeps its authored rotation even when the start is
    // turned.
    cameraRig.transform().SetPosition(start.position());
    // Created together, after their settings are in: the follower takes the
    // leader at once when it is created.
    Scene::Current().BeginBuild();
    CameraShake& shake = cameraRig.AddComponent<CameraShake>();
    // The shake moves the camera's own transform and not the rig's, which leaves the rig to the
    // follower. A rig with no camera gets no shake target.
    if (Camera* view = cameraRig.GetComponentInChildren<Camera>()) shake._cameraTransform = &view->transform();
    // Without tuning the shake keeps its component defaults; the fallback in Authored covers the
    // leader only.
    if (Tuning::instance) {
        shake._shakeTime = Tuning::instance->camera.shakeTime;
        shake._magnitude = Tuning::instance->camera.magnitude;
    }
    CameraFolower& follower = cameraRig.AddComponent<CameraFolower>();
    // Has to be set before EndBuild, as the follower acts on it when it is created.
    follower.playerInitOnStart = true;
    Scene::Current().EndBuild();
    // The last link, from the leader back to its camera, can only be made now because the leader
    // was built before the follower.
    player->cameraFollower = &follower;
    return player;
}

}  // namespace brigade
