/*
 * Keeps a crowd of mobs topped up to one per spawn point. OnStart gathers the points and fills
 * them, then OnFrame asks Spawn at intervals for as many as _mobsCount falls short. Each counted
 * mob reports back through newMobSpawnEvent, which lowers the count and makes room for another.
 * The level's end switches spawning off.
 */
#include "world/MobSpawner.h"

#include "camera/InCameraViewChecker.h"
#include "flow/EventController.h"
#include "platform/camera/Camera.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "teams/MobController.h"
#include "world/SceneResources.h"

namespace brigade {

void MobSpawner::OnCreated() {
    instance = this;
    _mainCamera = Camera::main();
    EventController::LevelEnd.Subscribe(this, &MobSpawner::DisableSpawn);
}

void MobSpawner::OnStart() {
    _spawnEnable = true;
    if (GameObject* points = GameObject::FindWithTag(MOBS_POINTS_TAG))
        for (Transform* point : points->transform().children()) _spawnPoints.emplace_back(point);
    _mobsCountForSpawnMax = static_cast<int>(_spawnPoints.size());
    _mobsCount = 0;
    // The opening crowd stands on every point, in view or not.
    Spawn(_mobsCountForSpawnMax, false);
    const float now = Time::time();
    // Both values start from the same clock reading, so the frame times added in OnFrame reach the
    // limit after one interval.
    _timerForSpawnChek = now;
    _timeForSpawnChekCurrent = now + _timeForSpawnCheck;
}

void MobSpawner::OnFrame() {
    _timerForSpawnChek += Time::deltaTime();
    if (_timerForSpawnChek < _timeForSpawnChekCurrent) return;
    // With 20 points and 17 mobs counted this asks for 3; if fewer points are out of view, the
    // rest wait for a later check.
    Spawn(_mobsCountForSpawnMax - _mobsCount, true);
    const float now = Time::time();
    _timerForSpawnChek = now;
    _timeForSpawnChekCurrent = now + _timeForSpawnCheck;
}

void MobSpawner::Spawn(int mobsCount, bool checkDistance) {
    if (!_spawnEnable || !SceneResources::instance || !SceneResources::instance->Mob()) return;
    _candidates.clear();
    for (const Ref<Transform>& ref : _spawnPoints) {
        Transform* point = ref.get();
        if (point && !(checkDistance && InCameraViewChecker::Check(_mainCamera.get(), *point)))
            _candidates.push_back(point);
    }
    for (int i = 0; i < mobsCount && !_candidates.empty(); ++i) {
        const auto pick = static_cast<std::size_t>(Random::Range(0, static_cast<int>(_candidates.size())));
        const Vector3 position = _candidates[pick]->position();
        // Removing the point keeps one call from placing two mobs on it.
        _candidates.erase(_candidates.begin() + static_cast<std::ptrdiff_t>(pick));
        GameObject& copy = Instantiate(SceneResources::instance->Mob(), position, Quaternion::identity());
        MobController* mob = copy.GetComponent<MobController>();
        if (!mob) continue;
        mob->Init(MobTypes::Pedepedestrian);
        // Subscribing and counting go together, since NewMobSpawn undoes both.
        mob->newMobSpawnEvent.Subscribe(this, &MobSpawner::NewMobSpawn);
        ++_mobsCount;
    }
}

void MobSpawner::NewMobSpawn(MobController& mobController) {
    --_mobsCount;
    // Without this, a mob raising the event again would lower the count twice.
    mobController.newMobSpawnEvent.Unsubscribe(this, &MobSpawner::NewMobSpawn);
}

void MobSpawner::DisableSpawn() { _spawnEnable = false; }

// Pairs with the Subscribe in OnCreated, so the event does not call a destroyed spawner.
void MobSpawner::OnDestroyed() { EventController::LevelEnd.Unsubscribe(this, &MobSpawner::DisableSpawn); }

}  // namespace brigade
