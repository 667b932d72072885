/*
 * Assembles a rival captain on a root object handed to it, and fills the country list that rivals
 * draw names from. The captain's recipe reads its numbers from the tuning, puts movement,
 * animation, team and score components on the root, and hangs the figure, hose point, jet and
 * water detector on child objects. The controller comes last and is given pointers to those parts,
 * so steps that create a part must stay ahead of the wiring.
 */
#include "content/EnemyTemplate.h"

#include <memory>
#include <utility>

#include <fmt/format.h>

#include "content/LeaderParts.h"
#include "content/PhysicsLayers.h"
#include "content/Tuning.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Scene.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/graphics/CharacterFigure.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/TextMesh.h"
#include "rivals/EnemyController.h"
#include "rivals/EnemyMove.h"
#include "rivals/EnemyScoreGrow.h"
#include "teams/ActorDataForChainConnect.h"
#include "teams/CollisionController.h"
#include "teams/CommandLeader.h"
#include "teams/MobAnimations.h"
#include "teams/WaterColliderController.h"
#include "ui/CrownController.h"
#include "ui/MembersCounter.h"
#include "ui/NameController.h"
#include "ui/OverheadWidgetsLayout.h"
#include "ui/RadialBarController.h"
#include "world/NamesAndCountry.h"

namespace brigade {

namespace {

using LeaderParts::BODY_RADIUS;
using LeaderParts::CHEST_Y;
using LeaderParts::HEAD_Y;
using LeaderParts::JET_FORWARD;

// The warning sign sits above the flag, clear of the name and counter.
constexpr float DANGER_Y = 2.8f;
constexpr float DANGER_LINE = 0.9f;
// Used for both the curve's last key and the clip's length, so the two end together.
constexpr float DANGER_PULSE = 0.6f;
const Color DANGER_COLOR = Color::FromBytes(255, 70, 40);
constexpr float CAPTAIN_SPRAY_RATE = 50;

// Gives the loaded tuning when there is one and built-in numbers otherwise, so a captain can still
// be built after the tuning failed to load.
const Tuning::Rival& Authored() {
    // Static, so the returned reference stays valid after the call. The values are positional and
    // must follow the field order of Tuning::Rival.
    static const Tuning::Rival fallback{6, 30, 45, 1.5f, 1, 1, 0.5f, 1.2f, 1,    {1.2f, 1.2f, 3},
                                        2, 4,  8,  14,   1, 3, 8,    15,   1.5f, 1};
    return Tuning::instance ? Tuning::instance->rival : fallback;
}

GameObject& Child(const char* name, Transform& parent, Vector3 localPosition = {}) {
    GameObject& go = Scene::Current().CreateGameObject(name, &parent);
    go.transform().SetLocalPosition(localPosition);
    return go;
}

// A bold "!" over the head that swells and shrinks while it plays.
Animation& DangerIndicator(Transform& overhead) {
    GameObject& go = Child("Danger", overhead, {0, DANGER_Y, 0});
    TextMesh& sign = go.AddComponent<TextMesh>();
    sign.lineHeight = DANGER_LINE;
    sign.overWorld = true;
    sign.SetText("!");
    sign.SetColor(DANGER_COLOR);
    // Scale 1 at 0 s, 1.35 at 0.3 s and 1 again at 0.6 s. The first and last keys match, so the
    // loop repeats without a jump.
    AnimationCurve pulse{{0, 1}, {DANGER_PULSE / 2, 1.35f}, {DANGER_PULSE, 1}};
    Animation& animation = go.AddComponent<Animation>();
    // The sign does not pulse on creation; the captain receives this animation as dangerAnim.
    animation.playAutomatically = false;
    // One curve drives all three axes, which keeps the sign's proportions as it swells.
    animation.clip =
        AnimationClip{"Pulse",
                      DANGER_PULSE,
                      true,
                      {{ClipProperty::ScaleX, pulse}, {ClipProperty::ScaleY, pulse}, {ClipProperty::ScaleZ, pulse}}};
    return animation;
}

void BuildCaptain(GameObject& root) {
    const Tuning::Rival& tuning = Authored();
    // Applied by hand to the figure, the child offsets and the detector radius, so a new body part
    // needs the same factor or it will sit wrong on a larger captain.
    const float scale = tuning.scale;
    root.SetLayer(PhysicsLayers::RIVAL_LEADER);

    Rigidbody& body = LeaderParts::Body(root, tuning.mass, tuning.drag, scale);
    // The agent carries the body until a hit hands it to physics.
    body.SetIsKinematic(true);

    Animator& animator = root.AddComponent<Animator>();
    animator.SetController(LeaderParts::Animations());
    MobAnimations& animations = root.AddComponent<MobAnimations>();
    animations.animator = &animator;
    ActorDataForChainConnect& chainData = root.AddComponent<ActorDataForChainConnect>();
    CommandLeader& team = root.AddComponent<CommandLeader>();
    team.maxMemberCount = tuning.maxMemberCount;

    NavMeshAgent& agent = root.AddComponent<NavMeshAgent>();
    // The same tuned speed goes to the agent here and to EnemyMove below; change both together or
    // they start out disagreeing.
    agent.SetSpeed(tuning.speed);
    agent.SetStoppingDistance(tuning.stoppingDistance);
    EnemyMove& move = root.AddComponent<EnemyMove>();
    move.navMeshAgent = &agent;
    move.speed = tuning.speed;
    move.timeForNewTarget = tuning.timeForNewTarget;

    EnemyScoreGrow& grow = root.AddComponent<EnemyScoreGrow>();
    grow.shortDiapasonMinTime = tuning.shortDiapasonMinTime;
    grow.shortDiapasonMaxTime = tuning.shortDiapasonMaxTime;
    grow.longDiapasonMinTime = tuning.longDiapasonMinTime;
    grow.longDiapasonMaxTime = tuning.longDiapasonMaxTime;
    grow.shortDiapasonMinScore = tuning.shortDiapasonMinScore;
    grow.shortDiapasonMaxScore = tuning.shortDiapasonMaxScore;
    grow.longDiapasonMinScore = tuning.longDiapasonMinScore;
    grow.longDiapasonMaxScore = tuning.longDiapasonMaxScore;
    grow.multiply = tuning.multiply;
    grow.behindPlayerLag = tuning.behindPlayerLag;

    GameObject& figureObject = Child("Figure", root.transform());
    figureObject.transform().SetLocalScale(Vector3::one() * scale);
    CharacterFigure& figure = figureObject.AddComponent<CharacterFigure>();
    figure.helmet = true;
    // Negative z is behind the captain, as the jet sits at positive z, so the hose joins at the
    // back of the body at chest height.
    chainData.firehoseConnectPoint =
        &Child("HosePoint", root.transform(), {0, CHEST_Y * scale, -BODY_RADIUS * scale}).transform();

    // The pivot keeps the jet's near end at the chest.
    GameObject& jet = Child("WaterJet", root.transform(), {0, CHEST_Y * scale, JET_FORWARD * scale});
    GameObject& volume = Child("WaterPressure", jet.transform());
    volume.SetLayer(PhysicsLayers::RIVAL_WATER);
    BoxCollider& box = volume.AddComponent<BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize(tuning.waterJetSize);
    // The box grows both ways from its centre, so it is pushed forward by half its length: a jet 3
    // long gets centre 1.5 and covers 0 to 3 from the pivot. Left at 0, half of it would reach
    // back through the captain. The spray below takes the same length, so the visible water
    // matches the trigger.
    box.SetCenter({0, 0, tuning.waterJetSize.z / 2});
    WaterColliderController& water = volume.AddComponent<WaterColliderController>();
    water.collider = &box;
    LeaderParts::Spray(Child("WaterParticles", jet.transform()), tuning.waterJetSize.z, CAPTAIN_SPRAY_RATE);

    // A separate object because the detector needs its own layer, while the root keeps the rival
    // leader's.
    GameObject& detectorObject = Child("WaterDetector", root.transform(), {0, CHEST_Y * scale, 0});
    detectorObject.SetLayer(PhysicsLayers::WATER_DETECTOR);
    SphereCollider& sphere = detectorObject.AddComponent<SphereCollider>();
    sphere.SetIsTrigger(true);
    sphere.SetRadius(tuning.detectorRadius * scale);
    CollisionController& detector = detectorObject.AddComponent<CollisionController>();
    detector.collider = &sphere;

    OverheadWidgetsLayout::Build(root, false, HEAD_Y * scale);
    // Found by name, so this string must match the object the layout creates. If it is not found,
    // the sign hangs from the root instead, at DANGER_Y above the root's origin.
    Transform* overhead = root.transform().Find("Overhead");
    Animation& danger = DangerIndicator(overhead ? *overhead : root.transform());

    // The fields are filled after AddComponent returns, so code that runs during the adding itself
    // cannot rely on them.
    EnemyController& captain = root.AddComponent<EnemyController>();
    captain.mobAnimations = &animations;
    captain.enemyMove = &move;
    captain.actorDataForChainConnect = &chainData;
    // This and the other GetComponent lookups below fetch parts that the shared body and overhead
    // builders are expected to have put on the root, so they must stay after those calls.
    captain.mainCollider = root.GetComponent<CapsuleCollider>();
    captain.leaderController = &team;
    captain.waterpressureDetector = &detector;
    captain.waterPressureCollider = &water;
    captain.nameController = root.GetComponent<NameController>();
    captain.membersCounter = root.GetComponent<MembersCounter>();
    captain.firewatchRadius = tuning.firewatchRadius;
    captain.mainRigidbody = &body;
    captain.fireHealthBarController = root.GetComponent<RadialBarController>();
    captain.colorRender = &figure;
    captain.crownController = root.GetComponent<CrownController>();
    captain.scoreGrowController = &grow;
    captain.dangerAnim = &danger;
    // The captain and its mover point at each other, so this link has to wait until both exist.
    move.enemyController = &captain;
}

}  // namespace

ObjectTemplate EnemyTemplate::Captain() { return {"EnemyCaptain", &BuildCaptain}; }

void EnemyTemplate::AuthorNames(NamesAndCountry& names) {
    static constexpr std::pair<CountryTypes, const char*> countries[] = {
        {CountryTypes::Argentina, "Argentina"}, {CountryTypes::Australia, "Australia"},
        {CountryTypes::Brazil, "Brazil"},       {CountryTypes::Deutschland, "Deutschland"},
        {CountryTypes::France, "France"},       {CountryTypes::USA, "USA"}};
    // Makes a repeated call replace the list instead of doubling it.
    names.countryNames.clear();
    // The name builds both resource paths: "Brazil" gives "Flags/Brazil" and "Names/Brazil". A new
    // row therefore needs its flag and name list stored under that exact spelling.
    for (const auto& [country, name] : countries)
        names.countryNames.push_back(
            {country, Sprite{fmt::format("Flags/{}", name)}, fmt::format("Names/{}", name), {}});
}

}  // namespace brigade
