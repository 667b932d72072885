/*
 * Places rival captains at the scene's tagged points: a batch at the start, with teams sized by
 * distance to the player, then one replacement at a time as captains die. Both paths go through
 * Place, which subscribes EnemyDead and raises the count; EnemyDead reverses both and calls
 * Respawn when too few are left. Replacements end with the level or after RESPAWN_COUNT of them.
 */
#include "rivals/EnemySpawner.h"

#include "camera/InCameraViewChecker.h"
#include "flow/EventController.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "player/PlayerController.h"
#include "rivals/EnemyController.h"
#include "ui/LeaderboardController.h"
#include "world/SceneResources.h"

namespace brigade {

void EnemySpawner::OnCreated() {
    instance = this;
    _mainCamera = Camera::main();
    // Before any captain exists, so at the level end spawning is off before
    // the first captain removes itself.
    EventController::LevelEnd.Subscribe(this, &EnemySpawner::DisableSpawn);
}

void EnemySpawner::OnDestroyed() { EventController::LevelEnd.Unsubscribe(this, &EnemySpawner::DisableSpawn); }

void EnemySpawner::OnStart() {
    _currentRespawn = 0;
    _spawnEnable = true;
    if (GameObject* points = GameObject::FindWithTag("EnemyPoints"))
        for (brigade::Transform* point : points->transform().children()) _spawnPoints.emplace_back(point);
    SpawnOnStart(enemiesCount);
}

// The largest threshold is tested first, so a distance gets the biggest team it qualifies for. The
// upper two include their own value, while exactly SMALL_TEAM_DISTANCE still gives no team.
int EnemySpawner::StartingTeam(float d) {
    if (d >= LARGE_TEAM_DISTANCE) return LARGE_TEAM;
    if (d >= MEDIUM_TEAM_DISTANCE) return MEDIUM_TEAM;
    if (d > SMALL_TEAM_DISTANCE) return SMALL_TEAM;
    return 0;
}

// The cut is truncated before it is subtracted, so the result rounds up: with a cut of 0.1, a
// score of 15 loses 1 and gives 14.
int EnemySpawner::RespawnScore(int m) { return m - static_cast<int>(static_cast<float>(m) * RESPAWN_SCORE_CUT); }

float EnemySpawner::DistanceToPlayer(const Vector3& position) const {
    const PlayerController* player = PlayerController::instance.get();
    // Without a player there is nobody to be far from.
    return player ? Vector3::Distance(position, player->Transform().position()) : 0.0f;
}

// The count rises only once a captain with its controller exists, so a failed placement returns
// null and leaves the count as it was.
EnemyController* EnemySpawner::Place(const Vector3& position) {
    SceneResources* resources = SceneResources::instance.get();
    if (!resources || !resources->Enemy()) {
        Log::Error("{}: the scene has no rival captain template to place", gameObject().name());
        return nullptr;
    }
    GameObject& captain = Instantiate(resources->Enemy(), position, Quaternion::identity());
    EnemyController* controller = captain.GetComponent<EnemyController>();
    if (!controller) {
        Log::Error("{}: the rival template '{}' has no EnemyController", gameObject().name(), resources->Enemy().name);
        Destroy(captain);
        return nullptr;
    }
    controller->enemyDeadEvent.Subscribe(this, &EnemySpawner::EnemyDead);
    ++_currentEnemyCount;
    return controller;
}

void EnemySpawner::SpawnOnStart(int count) {
    if (!_spawnEnable) return;
    std::vector<brigade::Transform*> candidates;
    // Points in the camera's view are left out, and a used point is erased so it is not drawn
    // twice. When the candidates run out, fewer than count are placed.
    for (const Ref<brigade::Transform>& point : _spawnPoints)
        if (point && !InCameraViewChecker::Check(_mainCamera.get(), *point)) candidates.push_back(point.get());
    for (int i = 0; i < count && !candidates.empty(); ++i) {
        const auto index = static_cast<std::size_t>(Random::Range(0, static_cast<int>(candidates.size())));
        const Vector3 position = candidates[index]->position();
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
        EnemyController* captain = Place(position);
        if (!captain) return;
        captain->SetScoreOnStart(0);
        captain->AddMembersOnStart(StartingTeam(DistanceToPlayer(captain->Transform().position())));
    }
}

void EnemySpawner::EnemyDead(EnemyController& enemyController) {
    --_currentEnemyCount;
    enemyController.enemyDeadEvent.Unsubscribe(this, &EnemySpawner::EnemyDead);
    // Integer division: with enemiesCount at 5 the half is 2, so the count may fall to 2 without a
    // replacement, and the death that leaves 1 brings one in.
    if (_currentEnemyCount < enemiesCount / 2) Respawn();
}

void EnemySpawner::Respawn() {
    if (!_spawnEnable || _spawnPoints.empty()) return;
    const LeaderboardController* board = LeaderboardController::instance.get();
    // The dying captain is still on the board when its event is raised, so its own score can be
    // the minimum taken here.
    const int score = RespawnScore(board ? board->MinEnemyScoreOnBoard() : 0);

    // The first of equally far points wins.
    brigade::Transform* farthest = nullptr;
    float farthestDistance = 0;
    for (const Ref<brigade::Transform>& point : _spawnPoints) {
        if (!point) continue;
        const float d = DistanceToPlayer(point->position());
        // The null test lets a point at distance 0 be chosen, which is what each point measures
        // when there is no player.
        if (!farthest || d > farthestDistance) {
            farthest = point.get();
            farthestDistance = d;
        }
    }
    if (!farthest) return;
    EnemyController* captain = Place(farthest->position());
    if (!captain) return;
    const PlayerController* player = PlayerController::instance.get();
    captain->AddMembersOnStart(player ? player->MembersCount() : 0);
    captain->SetScoreOnStart(score);
    // Only captains really placed count towards the limit, since a failed placement has already
    // returned.
    if (++_currentRespawn >= RESPAWN_COUNT) _spawnEnable = false;
    Log::Debug("{}   ", captain->gameObject().name());
}

}  // namespace brigade
