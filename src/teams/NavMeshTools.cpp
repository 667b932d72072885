/*
 * Sums the straight stretches between an agent's path corners, once the path is planned and valid.
 */
#include "teams/NavMeshTools.h"

#include "platform/navigation/NavMeshAgent.h"

namespace brigade {

float NavMeshTools::GetPathRemainingDistance(const NavMeshAgent& agent) {
    std::span<const Vector3> corners = agent.pathCorners();
    if (agent.pathPending() || agent.pathStatus() == NavMeshPathStatus::PathInvalid || corners.empty()) return -1;
    // Corners (0,0,0), (3,0,0), (3,0,4) give 3 + 4 = 7; a single corner gives 0, not -1.
    float distance = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) distance += Vector3::Distance(corners[i - 1], corners[i]);
    return distance;
}

}  // namespace brigade
