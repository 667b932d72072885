/*
 * Init starts two endless coroutines that differ only in their ranges. Each waits, then calls
 * Grow, which draws points, passes them through CatchUp and writes the sum back to the captain,
 * until OnDestroyed stops them.
 */
#include "rivals/EnemyScoreGrow.h"

#include <limits>

#include "flow/GameController.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "player/PlayerController.h"
#include "rivals/EnemyController.h"

namespace brigade {

void EnemyScoreGrow::Init(EnemyController& controller) {
    _enemyController = &controller;
    _shortTimer =
        StartRoutine(Timer(shortDiapasonMinTime, shortDiapasonMaxTime, shortDiapasonMinScore, shortDiapasonMaxScore));
    _longTimer =
        StartRoutine(Timer(longDiapasonMinTime, longDiapasonMaxTime, longDiapasonMinScore, longDiapasonMaxScore));
}

void EnemyScoreGrow::OnDestroyed() {
    StopRoutine(_shortTimer);
    StopRoutine(_longTimer);
    _shortTimer = {};
    _longTimer = {};
}

// With a lag of 0.5 and the rival at 100, the increment is multiplied once the player has 150,
// since 50 <= 50; at 149 it is not. An increment of 5 times 1.5 is 7.5 and becomes 7. Two zero
// scores also meet the condition.
int EnemyScoreGrow::CatchUp(int increment, int rivalScore, int playerScore) const {
    const float r = static_cast<float>(rivalScore);
    if (behindPlayerLag * r <= static_cast<float>(playerScore) - r)
        return Mathf::TruncateToInt(static_cast<double>(static_cast<float>(increment) * multiply));
    return increment;
}

Routine EnemyScoreGrow::Timer(float minTime, float maxTime, int minScore, int maxScore) {
    for (;;) {
        co_await WaitForSeconds(Random::Range(minTime, maxTime));
        Grow(minScore, maxScore);
    }
}

void EnemyScoreGrow::Grow(int minScore, int maxScore) {
    // A wait that ends during the tutorial's pause adds nothing.
    if (GameController::instance && GameController::instance->GamePaused()) return;
    // The upper bound is included; at the end of int the draw cannot go past it.
    const int a = maxScore < std::numeric_limits<int>::max() ? Random::Range(minScore, maxScore + 1)
                                                             : Random::Range(minScore, maxScore);
    const int r = _enemyController->Score();
    const PlayerController* player = PlayerController::instance.get();
    const int p = player ? player->Score() : 0;
    const int increment = CatchUp(a, r, p);
    // Tested after the wait, so a timer keeps running while the player is near and its draw is
    // dropped. The sum stops at the end of int instead of wrapping.
    if (!_enemyController->InRadius()) _enemyController->SetScore(Mathf::SaturatingAdd(r, increment));
}

}  // namespace brigade
