/*
 * Fills the caller's vector with world points in a fixed order: the leader's feet, its head, then
 * its followers. Clearing keeps the vector's capacity, so a reused one seldom allocates.
 */
#include "camera/CameraFocus.h"

#include "platform/core/Transform.h"
#include "player/PlayerController.h"
#include "teams/CommandLeader.h"
#include "teams/IFollower.h"

namespace brigade {

void CameraFocus::Points(std::vector<Vector3>& out) {
    out.clear();
    const PlayerController* player = PlayerController::instance.get();
    if (!player) return;
    const Vector3 at = player->Transform().position();
    out.push_back(at + Vector3(0, LEADER_FEET, 0));
    out.push_back(at + Vector3(0, LEADER_HEAD, 0));
    if (!player->leaderController) return;
    // Places without a member are skipped, so a leader with a team yields two to five points.
    for (int i = 0; i < FOLLOWERS; ++i)
        if (const IFollower* member = player->leaderController->Member(i))
            out.push_back(member->transform().position() + Vector3(0, FOLLOWER_CHEST, 0));
}

}  // namespace brigade
