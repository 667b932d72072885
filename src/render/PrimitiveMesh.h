#pragma once
#include <vector>

#include "render/MeshKind.h"

namespace brigade {

struct MeshVertex {
    float px, py, pz;
    float nx, ny, nz;
};

// Triangle lists of the unit shapes, each filling the box from -0.5 to 0.5
// on every axis (the plane lies flat at y = 0). Faces wind so that the
// plain cross product of their edges points out of the shape.
class PrimitiveMesh {
public:
    static std::vector<MeshVertex> Build(MeshKind kind);
    // Low-poly on purpose: hundreds of characters share these.
    static constexpr int ROUND_SEGMENTS = 12;
    static constexpr int SPHERE_RINGS = 8;
};

}  // namespace brigade
