#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace brigade {

class Camera;
class EnemyController;

// Puts the rival teams on the field: the opening captains at spawn points
// the player cannot see, with a ready-made team when they start far from
// the player, and up to three replacements when fewer than half of the
// opening number remain. Spawning stops at the end of the level.
class EnemySpawner : public Component {
public:
    static inline Ref<EnemySpawner> instance;

    static constexpr int RESPAWN_COUNT = 3;
    // Starting teams of opening captains by their distance to the player.
    static constexpr float SMALL_TEAM_DISTANCE = 60;
    static constexpr float MEDIUM_TEAM_DISTANCE = 90;
    static constexpr float LARGE_TEAM_DISTANCE = 140;
    static constexpr int SMALL_TEAM = 3;
    static constexpr int MEDIUM_TEAM = 5;
    static constexpr int LARGE_TEAM = 7;
    // A replacement starts with this much less than the lowest top score.
    static constexpr float RESPAWN_SCORE_CUT = 0.125f;

    // Authored: 0 to 12.
    int enemiesCount = 0;

    void SpawnOnStart(int count);
    void Respawn();
    void EnemyDead(EnemyController& enemyController);
    void DisableSpawn() { _spawnEnable = false; }

    // The opening team of a captain placed that far from the player.
    static int StartingTeam(float distanceToPlayer);
    static int RespawnScore(int minScoreOnBoard);

    int CurrentEnemyCount() const { return _currentEnemyCount; }
    int CurrentRespawn() const { return _currentRespawn; }
    bool SpawnEnable() const { return _spawnEnable; }

    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    EnemyController* Place(const Vector3& position);
    float DistanceToPlayer(const Vector3& position) const;

    int _currentEnemyCount = 0;
    bool _spawnEnable = false;
    Ref<Camera> _mainCamera;
    std::vector<Ref<brigade::Transform>> _spawnPoints;
    int _currentRespawn = 0;
};

}  // namespace brigade
