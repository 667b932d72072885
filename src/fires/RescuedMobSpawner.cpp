/*
 * Turns a building type into a head count, reports it on the HUD and plays a cheer for the player,
 * then creates the rescued characters. Each one takes a random yaw from a shrinking list, the
 * rescued role and a smile. The banner and cheer come before the checks on the spawn point and
 * template, so they happen even when no character can be created.
 */
#include "fires/RescuedMobSpawner.h"

#include <vector>

#include "feedback/SoundController.h"
#include "flow/GameController.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "teams/MobController.h"
#include "ui/EffectsController.h"
#include "ui/UIController.h"
#include "world/SceneResources.h"

namespace brigade {

int RescuedMobSpawner::RescuedCount(BuildingTypes buildingType) {
    const auto index = static_cast<std::size_t>(buildingType);
    // A negative type becomes a huge index in the cast, so one bound check covers both ends: Large
    // (2) gives 5, while 3 or -1 gives 0.
    return index < RESCUED_COUNTS.size() ? RESCUED_COUNTS[index] : 0;
}

void RescuedMobSpawner::Spawn(BuildingTypes buildingType, bool isPlayer) {
    const int count = RescuedCount(buildingType);
    // The banner shows for the player's rescues even when nobody came out.
    if (isPlayer && GameController::instance)
        if (UIController* hud = GameController::instance->uiController.get()) hud->ShowFireBanner(count);
    // The cheer goes with the people who come out of the player's fire.
    if (isPlayer && count > 0) SoundController::Play(GameSound::Rescue);
    if (count == 0 || !spawnPoint || !SceneResources::instance || !SceneResources::instance->Mob()) return;

    std::vector<float> offsets(HEADING_OFFSETS.begin(), HEADING_OFFSETS.end());
    const Vector3 baseAngles = spawnPoint->eulerAngles();
    for (int i = 0; i < count && !offsets.empty(); ++i) {
        GameObject& rescued =
            Instantiate(SceneResources::instance->Mob(), spawnPoint->position(), Quaternion::identity());
        const auto pick = static_cast<std::size_t>(Random::Range(0, static_cast<int>(offsets.size())));
        const float offset = offsets[pick];
        // Removing the drawn offset keeps the directions distinct, and it limits one call to seven
        // people however large the count is.
        offsets.erase(offsets.begin() + static_cast<std::ptrdiff_t>(pick));
        rescued.transform().SetEulerAngles({baseAngles.x, baseAngles.y + offset, baseAngles.z});
        if (MobController* mob = rescued.GetComponent<MobController>()) mob->Init(MobTypes::Rescued);
        if (EffectsController::instance) EffectsController::instance->ShowSmile(rescued.transform());
    }
}

}  // namespace brigade
