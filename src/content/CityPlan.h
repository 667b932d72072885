#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "flow/BuildingTypes.h"
#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace brigade {

// Everything a level file says about its city, read and checked. Positions
// are on the ground (y = 0) in the level's own space, whose origin is the
// middle of the ground; angles are yaw in degrees, 0 facing +z.
struct CityPlan {
    // A point with the way something placed there faces.
    struct Spot {
        Vector3 position;
        float facing = 0;
    };
    // A dashed asphalt street from one end to the other.
    struct Street {
        Vector3 from, to;
        float width = 0;
    };
    enum class AreaKind { Sidewalk, Asphalt, Lawn };
    // The names level files use for the kinds.
    static constexpr std::array<std::pair<std::string_view, AreaKind>, 3> AREA_KINDS{
        {{"Sidewalk", AreaKind::Sidewalk}, {"Asphalt", AreaKind::Asphalt}, {"Lawn", AreaKind::Lawn}}};
    // A flat patch of ground: a block's sidewalk, a crossing, a park.
    struct Area {
        AreaKind kind = AreaKind::Sidewalk;
        Vector3 center;
        Vector2 size;  // along the area's own x and z
        float rotation = 0;
    };
    enum class PropKind { Tree, Pine, Bush, Lamp, Bench, Hydrant };
    static constexpr std::array<std::pair<std::string_view, PropKind>, 6> PROP_KINDS{{{"Tree", PropKind::Tree},
                                                                                      {"Pine", PropKind::Pine},
                                                                                      {"Bush", PropKind::Bush},
                                                                                      {"Lamp", PropKind::Lamp},
                                                                                      {"Bench", PropKind::Bench},
                                                                                      {"Hydrant", PropKind::Hydrant}}};
    struct Prop {
        PropKind kind = PropKind::Tree;
        Vector3 position;
        float rotation = 0;
        float scale = 1;
    };
    struct Building {
        Vector3 position;  // middle of the footprint, on the ground
        Vector2 footprint;
        float height = 0;
        float rotation = 0;
        Color color;
        BuildingTypes buildingType = BuildingTypes::Small;
        float minFireScale = 0;
        float maxFireScale = 0;
        float smokeScaleInc = 0;
        bool fireOnStart = false;
        std::vector<Spot> enemyPoints;
        Spot spawnPoint;
    };
    // The finish trigger: a box volume standing on its rectangle.
    struct Finish {
        Vector3 position;
        Vector2 size;
    };

    Vector2 groundSize;
    int firesOnStartCount = 0;
    int enemiesCount = 0;
    Spot playerStart;
    std::vector<Street> streets;
    std::vector<Area> areas;
    std::vector<Prop> props;
    std::vector<Building> buildings;
    // The tagged point groups: rival spawn points, pedestrian spawn points,
    // walk destinations.
    std::vector<Vector3> enemyPoints;
    std::vector<Vector3> mobsPoints;
    std::vector<Vector3> interestsPoints;
    std::vector<Vector3> keys;
    std::optional<Finish> finish;
};

}  // namespace brigade
