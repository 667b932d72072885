/*
 * Redraws the hose on each drawn physics step, or hides the line when there is no target, marker
 * or wish to show it. The order of the three calls matters: GetPoints reads the markers
 * HoseConnectTargetWrap has just moved, and SetPointsToLine smooths what GetPoints gathered.
 */
#include "teams/FirehoseController.h"

#include "platform/core/Drawing.h"
#include "platform/core/Time.h"
#include "platform/effects/LineRenderer.h"
#include "platform/effects/LineSmoother.h"

namespace brigade {

void FirehoseController::OnPhysicsStep() {
    // The line and its markers are only drawn; nothing else reads them.
    if (!Drawing::on()) return Component::OnPhysicsStep();
    Transform* target = _connectTargetTransform.get();
    if (!line) return;
    if (!_lineActive || !target || !HasMarkers()) {
        line->SetEnabled(false);
        return;
    }
    line->SetEnabled(true);
    HoseConnectTargetWrap();
    GetPoints();
    SetPointsToLine();
}

bool FirehoseController::HasMarkers() const {
    for (Transform* marker : linePoints)
        if (!marker) return false;
    return true;
}

void FirehoseController::HoseConnectTargetWrap() {
    linePoints[2]->SetPosition(_connectTargetTransform->position());
    const Vector3 a = linePoints[0]->localPosition();
    const Vector3 b = linePoints[2]->localPosition();
    // Halfway between the ends in x and z: from x = 2 to x = 6 this gives 2 - (2 - 6) * 0.5 = 4.
    const Vector3 middleAim{a.x - (a.x - b.x) * 0.5f, MIDDLE_HEIGHT, a.z - (a.z - b.z) * 0.5f};
    Transform& middle = *linePoints[1];
    // A step of 0.02 seconds closes 0.02 * 8 = 0.16 of the remaining gap.
    middle.SetLocalPosition(Vector3::Lerp(middle.localPosition(), middleAim, Time::deltaTime() * MIDDLE_FOLLOW));
}

void FirehoseController::GetPoints() {
    linePositions.clear();
    for (Transform* marker : linePoints) linePositions.push_back(marker->position());
}

void FirehoseController::SetPointsToLine() {
    LineSmoother::SmoothLine(linePositions, lineSegmentSize, _smoothed);
    line->SetPositionCount(static_cast<int>(_smoothed.size()));
    line->SetPositions(_smoothed);
    line->startWidth = lineWidth;
    line->endWidth = lineWidth;
}

}  // namespace brigade
