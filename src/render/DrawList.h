#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector3.h"
#include "render/Matrix4.h"
#include "render/MeshKind.h"

namespace brigade {

// One shape to draw: where, what colour, and for patterned surfaces the
// style and the shape's size in world units.
struct MeshInstance {
    Matrix4 model;
    Color color;
    std::array<float, 4> surface{};  // style, world size x, y, z
};

// A soft dark patch on the ground under something. `axisX` is the patch's
// local x direction on the ground (unit length, y = 0).
struct GroundBlob {
    Vector3 centre;
    Vector3 axisX;
    float halfWidth = 0;  // along axisX
    float halfDepth = 0;  // across it
    float strength = 0;   // 0..1 darkness at the middle
    bool round = true;
};

// Everything the world pass draws this frame, gathered from the scene
// without touching it. Reused frame to frame so steady frames allocate nothing.
struct DrawList {
    static constexpr std::size_t KINDS = static_cast<std::size_t>(MeshKind::Count);
    using Sets = std::array<std::vector<MeshInstance>, KINDS>;
    enum class Layer { Ground, Solid, Translucent };
    // Flat pieces that cast no shadow (ground, streets, lawns) go first so
    // the shadows can lie on them; everything standing on them goes after.
    Sets ground;
    Sets solid;
    Sets translucent;
    std::vector<GroundBlob> blobs;

    Sets& Of(Layer layer) { return layer == Layer::Ground ? ground : layer == Layer::Solid ? solid : translucent; }
    std::vector<MeshInstance>& For(MeshKind kind, Layer layer) { return Of(layer)[static_cast<std::size_t>(kind)]; }
    std::size_t InstanceCount() const {
        std::size_t n = 0;
        for (const Sets* sets : {&ground, &solid, &translucent})
            for (const auto& v : *sets) n += v.size();
        return n;
    }
    void Clear() {
        for (Sets* sets : {&ground, &solid, &translucent})
            for (auto& v : *sets) v.clear();
        blobs.clear();
    }
};

}  // namespace brigade
