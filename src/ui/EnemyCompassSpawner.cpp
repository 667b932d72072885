/*
 * Makes a pointer for each rival captain and limits how many are active at once. Pointers beyond
 * the limit wait inactive in a queue, and CompassDestroing gives a freed place to the one that has
 * waited longest. The count covers active pointers, including those whose arrow is hidden because
 * the captain is on screen.
 */
#include "ui/EnemyCompassSpawner.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/graphics/Material.h"
#include "ui/EnemyCompas.h"
#include "world/SceneResources.h"

namespace brigade {

void EnemyCompassSpawner::OnCreated() { instance = this; }

void EnemyCompassSpawner::CreateCompass(Transform& enemyTransform, EnemyController& enemyController,
                                        const Material& color) {
    const SceneResources* resources = SceneResources::instance.get();
    if (!resources || !resources->EnemyCompass()) return;
    GameObject& object =
        Instantiate(resources->EnemyCompass(), Vector3::zero(), Quaternion::identity(), compasesContainer);
    object.transform().SetLocalPosition(Vector3::zero());
    object.transform().SetLocalScale(Vector3::one());
    EnemyCompas* compass = object.GetComponent<EnemyCompas>();
    if (!compass) return;
    compass->SetCompass(enemyTransform, enemyController, color);
    compass->onDestroyEvent.Subscribe(this, &EnemyCompassSpawner::CompassDestroing);
    // With a limit of 2, say, the first two pointers stay active and the third is queued.
    if (currentActiveCompassesCount < MAX_VISIBLE_COMPASSES) {
        ++currentActiveCompassesCount;
        return;
    }
    _disactiveCompasses.push_back(compass);
    // Being inactive is also how CompassDestroing later knows that this pointer held no place.
    object.SetActive(false);
}

void EnemyCompassSpawner::CompassDestroing(EnemyCompas& compass) {
    compass.onDestroyEvent.Unsubscribe(this, &EnemyCompassSpawner::CompassDestroing);
    // Waiting pointers are the inactive ones. One destroyed while waiting
    // (with the scene, say) only leaves the queue: it held no place.
    if (!compass.gameObject().activeSelf()) {
        std::erase_if(_disactiveCompasses, [&](const Ref<EnemyCompas>& c) { return !c || c.get() == &compass; });
        return;
    }
    // With nobody waiting the place becomes free. Otherwise the next pointer takes it over and the
    // count stays as it is.
    if (_disactiveCompasses.empty()) {
        --currentActiveCompassesCount;
        return;
    }
    EnemyCompas* next = _disactiveCompasses.front().get();
    _disactiveCompasses.erase(_disactiveCompasses.begin());
    next->gameObject().SetActive(true);
}

}  // namespace brigade
