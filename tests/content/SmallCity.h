#pragma once
#include <nlohmann/json.hpp>

namespace brigade::test {

// A small valid city: one street, two buildings (the second turned by 90
// degrees), a point in every group, a key and a finish. Tests break one
// thing at a time.
inline nlohmann::json SmallCity() {
    return nlohmann::json::parse(R"({
      "ground": {"size": [100, 80]},
      "firesOnStartCount": 1,
      "enemiesCount": 2,
      "playerStart": {"position": [0, -30], "facing": 90},
      "streets": [{"from": [-50, 0], "to": [50, 0], "width": 10}],
      "areas": [{"kind": "Sidewalk", "center": [0, 20], "size": [100, 30], "rotation": 0}],
      "props": [{"kind": "Tree", "position": [30, -30], "rotation": 0, "scale": 1.5}],
      "buildings": [
        {"position": [-20, 20], "footprint": [8, 8], "height": 7, "rotation": 0, "color": "#F2E0C8",
         "buildingType": "Small", "minFireScale": 0.6, "maxFireScale": 1.2, "smokeScaleInc": 0.5,
         "fireOnStart": true,
         "enemyPoints": [{"position": [-20, 14], "facing": 0}],
         "spawnPoint": {"position": [-20, 15], "facing": 180}},
        {"position": [20, 20], "footprint": [15, 11], "height": 20, "rotation": 90, "color": "#D8E4F0",
         "buildingType": "Large", "minFireScale": 1, "maxFireScale": 2, "smokeScaleInc": 1.5,
         "fireOnStart": false,
         "enemyPoints": [{"position": [20, 10], "facing": 0}, {"position": [11, 20], "facing": 90}],
         "spawnPoint": {"position": [20, 11], "facing": 180}}
      ],
      "pointGroups": {
        "EnemyPoints": [[-45, -35], [45, -35]],
        "MobsPoints": [[0, -10], [10, -10]],
        "InterestsPoints": [[0, 5], [-40, 5], [40, -5]]
      },
      "keys": [[0, -20]],
      "finish": {"position": [40, -30], "size": [6, 6]}
    })");
}

}  // namespace brigade::test
