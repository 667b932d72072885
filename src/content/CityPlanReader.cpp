#include "content/CityPlanReader.h"

#include <fmt/format.h>

#include <array>
#include <string_view>
#include <utility>

namespace brigade {

namespace {

template <class Kind, std::size_t N>
Kind ReadKind(const JsonField& field, const std::array<std::pair<std::string_view, Kind>, N>& names,
              std::string_view what) {
    std::string text = field.String();
    for (const auto& [name, kind] : names)
        if (name == text) return kind;
    std::string known;
    for (std::size_t i = 0; i < N; ++i)
        known += fmt::format("{}{}", i == 0 ? "" : (i + 1 == N ? " or " : ", "), names[i].first);
    field.Fail(fmt::format("unknown {} \"{}\" ({})", what, text, known));
    return names[0].second;
}

constexpr std::array<std::pair<std::string_view, BuildingTypes>, 3> BUILDING_TYPES{
    {{"Small", BuildingTypes::Small}, {"Medium", BuildingTypes::Medium}, {"Large", BuildingTypes::Large}}};

// [x, z] on the ground.
Vector3 GroundPoint(const JsonField& field) {
    Vector2 p = field.Pair();
    return {p.x, 0, p.y};
}

CityPlan::Spot ReadSpot(const JsonField& field) { return {GroundPoint(field["position"]), field["facing"].Number()}; }

// A size on the ground: both sides above zero.
Vector2 ReadSize(const JsonField& field) {
    Vector2 size = field.Pair();
    if (size.x <= 0 || size.y <= 0) field.Fail(fmt::format("[{}, {}] must be above 0 on both sides", size.x, size.y));
    return size;
}

// How many of each thing a level may hold. The shipped cities use a fifth of
// these at most; a file far beyond them would take minutes to build and play
// a frame, so it is refused with the count instead.
constexpr std::size_t MAX_ITEMS = 1000;
constexpr std::size_t MAX_KEYS = 50;
constexpr std::size_t MAX_SPOTS = 16;

template <class T, class ReadOne>
std::vector<T> ReadList(const JsonField& field, ReadOne readOne, std::size_t max = MAX_ITEMS) {
    std::vector<T> items;
    const std::size_t n = field.Size();
    if (n > max) {
        field.Fail(fmt::format("has {} entries; a level holds at most {}", n, max));
        return items;
    }
    items.reserve(n);
    for (std::size_t i = 0; i < n; ++i) items.push_back(readOne(field[i]));
    return items;
}

CityPlan::Building ReadBuilding(const JsonField& b) {
    CityPlan::Building building;
    building.position = GroundPoint(b["position"]);
    building.footprint = ReadSize(b["footprint"]);
    building.height = b["height"].Positive();
    building.rotation = b["rotation"].Number();
    building.color = b["color"].Colour();
    building.buildingType = ReadKind(b["buildingType"], BUILDING_TYPES, "building type");
    building.minFireScale = b["minFireScale"].Positive();
    building.maxFireScale = b["maxFireScale"].Positive();
    if (building.maxFireScale < building.minFireScale)
        b["maxFireScale"].Fail(
            fmt::format("{} is below minFireScale {}", building.maxFireScale, building.minFireScale));
    // The smoke is drawn at smokeScaleInc + 1, which has to stay a real size.
    building.smokeScaleInc = b["smokeScaleInc"].Number(-0.9f);
    building.fireOnStart = b["fireOnStart"].Bool();
    JsonField spots = b["enemyPoints"];
    building.enemyPoints = ReadList<CityPlan::Spot>(spots, ReadSpot, MAX_SPOTS);
    // A rival that picks this fire takes one of these spots at random.
    if (building.enemyPoints.empty()) spots.Fail("needs at least one spot");
    building.spawnPoint = ReadSpot(b["spawnPoint"]);
    return building;
}

}  // namespace

CityPlan CityPlanReader::Read(const JsonField& doc) {
    CityPlan plan;
    plan.groundSize = ReadSize(doc["ground"]["size"]);
    plan.firesOnStartCount = doc["firesOnStartCount"].Int(0);
    plan.enemiesCount = doc["enemiesCount"].Int(0, 12);
    plan.playerStart = ReadSpot(doc["playerStart"]);
    plan.streets = ReadList<CityPlan::Street>(doc["streets"], [](const JsonField& s) {
        return CityPlan::Street{GroundPoint(s["from"]), GroundPoint(s["to"]), s["width"].Positive()};
    });
    plan.areas = ReadList<CityPlan::Area>(doc["areas"], [](const JsonField& a) {
        return CityPlan::Area{ReadKind(a["kind"], CityPlan::AREA_KINDS, "area kind"), GroundPoint(a["center"]),
                              ReadSize(a["size"]), a["rotation"].Number()};
    });
    plan.props = ReadList<CityPlan::Prop>(doc["props"], [](const JsonField& p) {
        return CityPlan::Prop{ReadKind(p["kind"], CityPlan::PROP_KINDS, "prop kind"), GroundPoint(p["position"]),
                              p["rotation"].Number(), p["scale"].Positive()};
    });
    plan.buildings = ReadList<CityPlan::Building>(doc["buildings"], ReadBuilding);
    JsonField groups = doc["pointGroups"];
    plan.enemyPoints = ReadList<Vector3>(groups["EnemyPoints"], GroundPoint);
    plan.mobsPoints = ReadList<Vector3>(groups["MobsPoints"], GroundPoint);
    JsonField interests = groups["InterestsPoints"];
    plan.interestsPoints = ReadList<Vector3>(interests, GroundPoint);
    // Wandering characters pick among these; without any they could not walk.
    if (plan.interestsPoints.empty()) interests.Fail("needs at least one walk destination");
    plan.keys = ReadList<Vector3>(doc["keys"], GroundPoint, MAX_KEYS);
    if (doc.Has("finish")) {
        JsonField f = doc["finish"];
        plan.finish = CityPlan::Finish{GroundPoint(f["position"]), ReadSize(f["size"])};
    }
    return plan;
}

}  // namespace brigade
