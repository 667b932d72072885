/*
 * Looks through the scene's objects for the city level and gives its own object a rival spawner
 * set to that level's count.
 */
#include "content/EnemySpawnerPlacement.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "rivals/EnemySpawner.h"
#include "world/CityLevel.h"

namespace brigade {

void EnemySpawnerPlacement::OnCreated() {
    const CityLevel* level = nullptr;
    // The first level found is used; `level` stays null without one.
    for (const auto& go : Scene::Current().objects())
        if ((level = go->GetComponent<CityLevel>())) break;
    if (!level) {
        Log::Error("{}: the scene holds no level, so no rival teams are placed", gameObject().name());
        return;
    }
    gameObject().AddComponent<EnemySpawner>().enemiesCount = level->enemiesCount;
}

}  // namespace brigade
