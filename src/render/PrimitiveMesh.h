#pragma once
#include <cstdint>
#include <vector>

#include "render/MeshKind.h"

namespace brigade {

struct MeshVertex {
    float px, py, pz;
    float nx, ny, nz;
};

// The unit shapes, each filling the box from -0.5 to 0.5 on every axis (the
// plane lies flat at y = 0), as shared vertices and triangles of three
// indices. Faces wind so that the plain cross product of their edges points
// out of the shape. Sharing matters: the software rasteriser shades every
// vertex it is given on one thread.
class PrimitiveMesh {
public:
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;

    static PrimitiveMesh Build(MeshKind kind);
    // Segments around and rings from pole to pole of the round shapes:
    // low-poly on purpose.
    struct Detail {
        int segments;
        int rings;
    };
    static constexpr Detail SHAPE_DETAIL{12, 8};
    static constexpr Detail SMALL_DETAIL{8, 6};
};

}  // namespace brigade
