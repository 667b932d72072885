/*
 * Turns each report into the event of the same kind with its arguments unchanged; it keeps no
 * state, so listeners get every report as it comes.
 */
#include "teams/WaterColliderController.h"

namespace brigade {

void WaterColliderController::OnWaterExtinguishFire(float curFireLife, float maxFireLifes) {
    waterExtinguishFireEvent.Raise(curFireLife, maxFireLifes);
}

void WaterColliderController::OnWaterExtinguishFireFinishScore(int score, bool finish) {
    waterExtinguishFireFinishScorehEvent.Raise(score, finish);
}

void WaterColliderController::OnWaterExtinguishFireCancel() { waterExtinguishFireCancelEvent.Raise(); }

}  // namespace brigade
