#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace brigade {

class Camera;
class MobController;
class Transform;

// Fills the city with pedestrians at the start of a level and keeps it
// filled: whenever pedestrians it made join a team, it makes new ones, but
// only at spawn points the player cannot see, so nobody pops into view. It
// stops at the end of the level.
class MobSpawner : public Component {
public:
    static inline Ref<MobSpawner> instance;

    static constexpr const char* MOBS_POINTS_TAG = "MobsPoints";

    // Makes up to `mobsCount` pedestrians, each at a different spawn point;
    // with `checkDistance` only at points outside the camera's view.
    void Spawn(int mobsCount, bool checkDistance);
    // One of our pedestrians joined a team.
    void NewMobSpawn(MobController& mobController);
    void DisableSpawn();

    // Pedestrians made here that have not joined a team yet.
    int MobsCount() const { return _mobsCount; }
    int MobsCountForSpawnMax() const { return _mobsCountForSpawnMax; }

    void OnCreated() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    std::vector<Ref<Transform>> _spawnPoints;
    // Reused by every Spawn so a top-up allocates nothing once grown.
    std::vector<Transform*> _candidates;
    int _mobsCountForSpawnMax = 0;
    int _mobsCount = 0;
    Ref<Camera> _mainCamera;
    bool _spawnEnable = false;
    float _timeForSpawnCheck = 2;
    float _timerForSpawnChek = 0;
    float _timeForSpawnChekCurrent = 0;
};

}  // namespace brigade
