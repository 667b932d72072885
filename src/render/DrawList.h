#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector3.h"
#include "render/Matrix4.h"
#include "render/MeshKind.h"

namespace brigade {

class LineRenderer;
class ParticleSystem;
class SpriteRenderer;
class TextMesh;

// One shape to draw: where, what colour, and for patterned surfaces the
// style and the shape's size in world units.
struct MeshInstance {
    Matrix4 model;
    Color color;
    std::array<float, 4> surface{};  // style, world size x, y, z
};

// A flat piece of ground and the height of its top, which orders the
// ground: higher pieces are drawn over lower ones.
struct GroundPiece {
    MeshKind kind;
    float top;
    MeshInstance instance;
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
    // Flat pieces that cast no shadow (ground, streets, lawns) go first, from
    // the lowest up, so the shadows can lie on them; everything standing on
    // them goes after.
    std::vector<GroundPiece> ground;
    Sets solid;
    Sets translucent;
    std::vector<GroundBlob> blobs;
    std::vector<const ParticleSystem*> effects;
    std::vector<const LineRenderer*> lines;
    std::vector<const TextMesh*> labels;
    std::vector<const SpriteRenderer*> sprites;

    std::vector<MeshInstance>& For(MeshKind kind, bool isTranslucent) {
        return (isTranslucent ? translucent : solid)[static_cast<std::size_t>(kind)];
    }
    std::size_t InstanceCount() const {
        std::size_t n = ground.size();
        for (const Sets* sets : {&solid, &translucent})
            for (const auto& v : *sets) n += v.size();
        return n;
    }
    void Clear() {
        ground.clear();
        for (Sets* sets : {&solid, &translucent})
            for (auto& v : *sets) v.clear();
        blobs.clear();
        effects.clear();
        lines.clear();
        labels.clear();
        sprites.clear();
    }
};

}  // namespace brigade
