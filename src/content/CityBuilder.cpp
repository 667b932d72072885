/*
 * Turns a CityPlan into a level's objects under a given root: ground and streets, props, buildings
 * with their fires, groups of points, keys and the finish, and last the navigation mesh. Build
 * runs the steps in order. Places in the plan are relative to the root and mostly become local
 * positions; spots are set by world pose, since some hang under a turned building. The mesh is
 * given in world space from the root's position alone, so the root must be in place before Build.
 */
#include "content/CityBuilder.h"

#include <filesystem>
#include <string>
#include <vector>

#include "content/GroundRect.h"
#include "content/KeyPickup.h"
#include "content/PhysicsLayers.h"
#include "content/PropBuilder.h"
#include "content/Tuning.h"
#include "fires/BuildingFireController.h"
#include "fires/CityFirestController.h"
#include "fires/RescuedMobSpawner.h"
#include "flow/Finish.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "teams/CollisionController.h"
#include "world/CityBuilding.h"
#include "world/CityLevel.h"

namespace brigade {

namespace {

// The ground's collider is a slab this thick under the surface, and low
// walls this high keep bodies from running off its edges.
constexpr float GROUND_THICKNESS = 1.0f;
// Also the height of the finish trigger, so a change here alters both.
constexpr float EDGE_HEIGHT = 4.0f;

// The flat pieces lie a little apart in height so that none flickers through
// the one below: lawn ground, sidewalks, parks on sidewalks, then asphalt.
constexpr float SIDEWALK_Y = 0.02f;
// 0.01 above the sidewalks, so a park laid on a paved block shows on top.
constexpr float LAWN_Y = 0.03f;
constexpr float ASPHALT_Y = 0.04f;

// The materials shared by the flat pieces, the keys and the finish; buildings get their own, since
// the plan gives each a colour.
struct CityLook {
    Material lawn = Material::Create("Lawn", Color::FromBytes(150, 196, 116));
    Material sidewalk = Material::Create("Sidewalk", Color::FromBytes(226, 214, 188));
    Material asphalt = Material::Create("Asphalt", Color::FromBytes(92, 96, 104));
    Material key = Material::Create("Key", Color::FromBytes(255, 196, 36));
    Material finish = Material::Create("Finish", Color::FromBytes(255, 255, 255, 150));
};

const CityLook& Look() {
    static const CityLook look;
    return look;
}

GameObject& Child(const std::string& name, Transform& parent, const Vector3& position = Vector3::zero(),
                  float yaw = 0) {
    GameObject& go = Scene::Current().CreateGameObject(name, &parent);
    go.transform().SetLocalPosition(position);
    go.transform().SetLocalEulerAngles({0, yaw, 0});
    return go;
}

// `size` is measured on the ground, so its y becomes the mesh's z.
void AddFlat(GameObject& go, const Vector2& size, const Material& material, SurfaceStyle surface) {
    MeshRenderer& mesh = go.AddComponent<MeshRenderer>();
    mesh.primitive = PrimitiveType::Plane;
    mesh.size = {size.x, 0, size.y};
    mesh.material = material;
    mesh.surface = surface;
    mesh.castShadow = false;
}

BoxCollider& AddBox(GameObject& go, const Vector3& size, const Vector3& center) {
    BoxCollider& box = go.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetCenter(center);
    return box;
}

void BuildGround(const CityPlan& plan, Transform& level) {
    const CityLook& look = Look();
    const Vector2 size = plan.groundSize;
    GameObject& ground = Child("Ground", level);
    ground.SetLayer(PhysicsLayers::GROUND);
    AddFlat(ground, size, look.lawn, SurfaceStyle::Plain);
    // Centred half its thickness down, so the slab spans -1 to 0 and its top is the level's ground
    // height.
    AddBox(ground, {size.x, GROUND_THICKNESS, size.y}, {0, -GROUND_THICKNESS / 2, 0});
    // Invisible, just outside the ground: +x, -x, +z, -z.
    for (int side = 0; side < 4; ++side) {
        // Sides 0 and 1 close the x ends and run along z, 2 and 3 the other way. On a ground of
        // 100 by 60, side 0 is centred at x = 50.5 and, being 1 thick, starts right at the edge;
        // its length of 62 covers the corners too.
        const bool alongZ = side < 2;
        const float sign = side % 2 == 0 ? 1.0f : -1.0f;
        const Vector3 at = alongZ ? Vector3{sign * (size.x + 1) / 2, EDGE_HEIGHT / 2, 0}
                                  : Vector3{0, EDGE_HEIGHT / 2, sign * (size.y + 1) / 2};
        const Vector3 extent = alongZ ? Vector3{1, EDGE_HEIGHT, size.y + 2} : Vector3{size.x + 2, EDGE_HEIGHT, 1};
        GameObject& edge = Child("Edge", ground.transform());
        edge.SetLayer(PhysicsLayers::CITY);
        AddBox(edge, extent, at);
    }

    Transform& areas = Child("Areas", level).transform();
    for (const CityPlan::Area& a : plan.areas) {
        // Sidewalk is the default: a kind that is neither Lawn nor Asphalt is paved.
        const Material* material = &look.sidewalk;
        float y = SIDEWALK_Y;
        if (a.kind == CityPlan::AreaKind::Lawn) material = &look.lawn, y = LAWN_Y;
        if (a.kind == CityPlan::AreaKind::Asphalt) material = &look.asphalt, y = ASPHALT_Y;
        AddFlat(Child("Area", areas, a.center + Vector3{0, y, 0}, a.rotation), a.size, *material, SurfaceStyle::Plain);
    }

    Transform& streets = Child("Streets", level).transform();
    for (const CityPlan::Street& s : plan.streets) {
        // The plan gives a street as a line and a width; GroundRect turns it into the centre, yaw
        // and size that a flat piece needs.
        GroundRect strip = GroundRect::Along(s.from, s.to, s.width);
        AddFlat(Child("Street", streets, strip.center() + Vector3{0, ASPHALT_Y, 0}, strip.yaw()), strip.size(),
                look.asphalt, SurfaceStyle::Road);
    }
}

// Spots are authored in the level's space, whatever object they hang under.
Transform& AddSpot(const std::string& name, Transform& parent, const Transform& level, const CityPlan::Spot& spot) {
    Transform& t = Scene::Current().CreateGameObject(name, &parent).transform();
    // A world pose keeps the spot where the plan puts it, even under a building that is turned and
    // has its origin on the roof.
    t.SetPositionAndRotation(level.TransformPoint(spot.position),
                             level.rotation() * Quaternion::Euler(0, spot.facing, 0));
    return t;
}

// The building's fire, its water detector around the whole building and
// the people it rescues, all from the authored fields.
void AddFire(const CityBuilding& building) {
    GameObject& go = building.gameObject();
    // Without a Tuning the detector is just as large as the building.
    const float growth = Tuning::instance ? Tuning::instance->building.detectorGrowth : 0.0f;
    GameObject& detectorObject = Child("WaterDetector", go.transform());
    detectorObject.SetLayer(PhysicsLayers::WATER_DETECTOR);
    // Growth widens the box on each side and raises its top, but leaves its bottom at the
    // building's foot. The parent's origin is at roof level, so for height 10 and growth 1 the box
    // is 11 high with its centre at -4.5, spanning -10 to 1.
    AddBox(detectorObject,
           {building.footprint.x + 2 * growth, building.height + growth, building.footprint.y + 2 * growth},
           {0, (growth - building.height) / 2, 0})
        .SetIsTrigger(true);
    CollisionController& detector = detectorObject.AddComponent<CollisionController>();

    RescuedMobSpawner& spawner = go.AddComponent<RescuedMobSpawner>();
    spawner.spawnPoint = building.spawnPoint;

    BuildingFireController& fire = go.AddComponent<BuildingFireController>();
    fire.buildingType = building.buildingType;
    fire.minFireScale = building.minFireScale;
    fire.maxFireScale = building.maxFireScale;
    fire.smokeScaleInc = building.smokeScaleInc;
    fire.fireOnStart = building.fireOnStart;
    for (Transform* spot : building.enemyPoints) fire.enemyPoints.emplace_back(spot);
    fire.rescuedMobSpawner = &spawner;
    fire.waterpressureDetector = &detector;
}

void BuildBuildings(const CityPlan& plan, Transform& level) {
    Transform& buildings = Child("Buildings", level).transform();
    for (const CityPlan::Building& b : plan.buildings) {
        // The origin is put at roof height and the mesh and collider are centred half the height
        // below it, so local y = 0 is the roof and -height the foot.
        GameObject& go = Child("Building", buildings, b.position + Vector3{0, b.height, 0}, b.rotation);
        go.SetLayer(PhysicsLayers::CITY);
        MeshRenderer& mesh = go.AddComponent<MeshRenderer>();
        mesh.primitive = PrimitiveType::Box;
        mesh.size = {b.footprint.x, b.height, b.footprint.y};
        mesh.offset = {0, -b.height / 2, 0};
        mesh.material = Material::Create("Building", b.color);
        mesh.surface = SurfaceStyle::Building;
        AddBox(go, mesh.size, mesh.offset);

        CityBuilding& building = go.AddComponent<CityBuilding>();
        building.footprint = b.footprint;
        building.height = b.height;
        building.buildingType = b.buildingType;
        building.minFireScale = b.minFireScale;
        building.maxFireScale = b.maxFireScale;
        building.smokeScaleInc = b.smokeScaleInc;
        building.fireOnStart = b.fireOnStart;
        for (const CityPlan::Spot& spot : b.enemyPoints)
            building.enemyPoints.push_back(&AddSpot("EnemyPoint", go.transform(), level, spot));
        building.spawnPoint = &AddSpot("SpawnPoint", go.transform(), level, b.spawnPoint);
        // Must follow the spots above: AddFire copies the enemy points and the spawn point from
        // the building.
        AddFire(building);
    }
}

// An object with the tag the game looks the group up by, and one child per point.
void BuildPointGroup(const char* tag, const std::vector<Vector3>& points, Transform& level) {
    GameObject& group = Child(tag, level);
    group.SetTag(tag);
    for (const Vector3& p : points) Child("Point", group.transform(), p);
}

void BuildPickups(const CityPlan& plan, Transform& level) {
    const CityLook& look = Look();
    Transform& keys = Child("Keys", level).transform();
    for (const Vector3& p : plan.keys) {
        GameObject& key = Child("Key", keys, p);
        key.SetLayer(PhysicsLayers::PICKUP);
        MeshRenderer& mesh = key.AddComponent<MeshRenderer>();
        mesh.primitive = PrimitiveType::Sphere;
        mesh.size = {0.8f, 0.8f, 0.8f};
        mesh.offset = {0, 1.0f, 0};
        mesh.material = look.key;
        SphereCollider& pickup = key.AddComponent<SphereCollider>();
        pickup.SetIsTrigger(true);
        // Centred on the ball but wider than its 0.8, the trigger reaches from the key's foot to 2
        // units up.
        pickup.SetRadius(1.0f);
        pickup.SetCenter(mesh.offset);
        KeyPickup::Equip(key);
    }
    if (plan.finish) {
        // 0.01 over the asphalt, at 0.05 in all, so the mark shows on top of a street.
        GameObject& finish = Child("Finish", level, plan.finish->position + Vector3{0, ASPHALT_Y + 0.01f, 0});
        finish.SetLayer(PhysicsLayers::PICKUP);
        AddFlat(finish, plan.finish->size, look.finish, SurfaceStyle::Plain);
        // The trigger the player runs into, standing on the marked rectangle.
        AddBox(finish, {plan.finish->size.x, EDGE_HEIGHT, plan.finish->size.y}, {0, EDGE_HEIGHT / 2, 0})
            .SetIsTrigger(true);
        finish.AddComponent<Finish>();
    }
}

// Characters walk the ground around the buildings' footprints. The shipped
// levels' meshes are baked, so a level start only installs them.
void BuildNavMesh(const CityPlan& plan, const GameObject& root) {
    // Tools and tests that run without navigation need no mesh.
    if (!NavMesh::Current()) return;
    // A level is placed where its root is, but never turned.
    const NavMeshInput input = CityBuilder::NavMeshInputOf(plan, root.transform().position());
    // No baked file for this level means an empty path; the plan's outline is passed in either
    // case.
    const std::filesystem::path baked =
        Resources::Resolve(CityBuilder::BakedNavMeshName(root.name())).value_or(std::filesystem::path{});
    std::string error;
    // A failure is only logged, and the level stays built without this mesh.
    if (!NavMesh::Build(input, &error, baked)) Log::Error("{}: navigation mesh not built: {}", root.name(), error);
}

}  // namespace

// Only the ground and the building footprints go in, so props leave no hole in the mesh. Plan
// positions are moved by `origin` but not turned: with origin (100, 0, 0) a building at (5, 0, 8)
// comes out at (105, 0, 8).
NavMeshInput CityBuilder::NavMeshInputOf(const CityPlan& plan, const Vector3& origin) {
    NavMeshInput input;
    input.groundCenter = origin;
    input.groundSize = plan.groundSize;
    input.footprints.reserve(plan.buildings.size());
    for (const CityPlan::Building& b : plan.buildings)
        input.footprints.push_back({origin + b.position, b.footprint, b.rotation});
    return input;
}

// BuildNavMesh passes the root's name: a level called "A" looks for NavMeshes/A.navmesh, so
// renaming a level means renaming its file.
std::string CityBuilder::BakedNavMeshName(const std::string& levelName) {
    return "NavMeshes/" + levelName + ".navmesh";
}

void CityBuilder::Build(const CityPlan& plan, GameObject& root) {
    Transform& level = root.transform();
    BuildGround(plan, level);
    Transform& props = Child("Props", level).transform();
    for (const CityPlan::Prop& p : plan.props) PropBuilder::Build(p, props);
    BuildBuildings(plan, level);
    BuildPointGroup("EnemyPoints", plan.enemyPoints, level);
    BuildPointGroup("MobsPoints", plan.mobsPoints, level);
    BuildPointGroup("InterestsPoints", plan.interestsPoints, level);
    BuildPickups(plan, level);

    CityLevel& city = root.AddComponent<CityLevel>();
    city.groundSize = plan.groundSize;
    city.firesOnStartCount = plan.firesOnStartCount;
    // The controller gets the count only if it exists already; CityLevel keeps it in either case.
    if (CityFirestController::instance) CityFirestController::instance->firesOnStartCount = plan.firesOnStartCount;
    city.enemiesCount = plan.enemiesCount;
    city.playerStart = &AddSpot("PlayerStart", level, level, plan.playerStart);
    // Uses the root's position as it is now; moving the root later would leave the mesh behind.
    BuildNavMesh(plan, root);
}

}  // namespace brigade
