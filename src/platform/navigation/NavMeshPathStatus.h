#pragma once

namespace brigade {

enum class NavMeshPathStatus {
    PathComplete,  // reaches the destination (or its nearest point on the mesh)
    PathPartial,   // the destination cannot be reached; the path ends as close as it gets
    PathInvalid,   // no path: the agent or the destination is off the mesh
};

}  // namespace brigade
