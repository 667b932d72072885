#pragma once
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace brigade {

// What a level's navigation mesh is made from: one flat walkable ground
// rectangle and the footprints of the buildings standing on it, which
// nobody walks through. Sizes are in world units along x and z.
struct NavMeshInput {
    // A rectangle on the ground turned by `yaw` degrees about the up axis,
    // the way a transform with that yaw turns its children.
    struct Footprint {
        Vector3 center;
        Vector2 size;
        float yaw = 0;
        bool operator==(const Footprint&) const = default;
    };

    Vector3 groundCenter;  // its y is the ground's height
    Vector2 groundSize;
    std::vector<Footprint> footprints;

    // Cell size of the voxel grid the mesh is traced from: 0.5 builds a
    // 200 x 200 city quickly and keeps edges within a cell of the truth.
    float cellSize = 0.5f;
    float cellHeight = 0.2f;
    // The walkable area keeps this far from buildings and the ground's edge.
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;

    bool operator==(const NavMeshInput&) const = default;
};

}  // namespace brigade
