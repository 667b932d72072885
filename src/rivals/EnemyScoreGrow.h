#pragma once
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace brigade {

class EnemyController;

// Keeps a far-away rival's score moving on the live board: two timers, a
// short and a long one, each add a random number of points after a random
// wait, over and over, but only while the player's leader is out of the
// captain's range. A rival far enough behind the player gets its increments
// multiplied, so the race stays close.
class EnemyScoreGrow : public Component {
public:
    // Authored.
    float shortDiapasonMinTime = 0, shortDiapasonMaxTime = 0;
    float longDiapasonMinTime = 0, longDiapasonMaxTime = 0;
    int shortDiapasonMinScore = 0, shortDiapasonMaxScore = 0;
    int longDiapasonMinScore = 0, longDiapasonMaxScore = 0;
    float multiply = 0;
    float behindPlayerLag = 0;

    // Remembers the captain and starts both timers.
    void Init(EnemyController& controller);

    // The increment a after the catch-up rule, for a rival with rivalScore
    // against a player with playerScore; truncated toward zero.
    int CatchUp(int increment, int rivalScore, int playerScore) const;

    void OnDestroyed() override;

private:
    Routine Timer(float minTime, float maxTime, int minScore, int maxScore);
    void Grow(int minScore, int maxScore);

    EnemyController* _enemyController = nullptr;
    RoutineHandle _shortTimer;
    RoutineHandle _longTimer;
};

}  // namespace brigade
