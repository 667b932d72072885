#pragma once

namespace brigade {

class NavMeshAgent;

// Path queries on navigation agents.
class NavMeshTools {
public:
    NavMeshTools() = delete;

    // Length of the path still ahead of the agent along its corners; -1 while
    // the path is being planned, when it is invalid or has no corners.
    static float GetPathRemainingDistance(const NavMeshAgent& agent);
};

}  // namespace brigade
