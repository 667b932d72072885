#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector3.h"
#include "platform/graphics/SurfaceStyle.h"
#include "render/Matrix4.h"
#include "render/MeshKind.h"

namespace brigade {

class LineRenderer;
class ParticleSystem;
class SpriteRenderer;
class TextMesh;

// One shape to draw: where, what colour, and its size in world units (the
// surface patterns are laid out in world units).
struct MeshInstance {
    Matrix4 model;
    Color color;
    std::array<float, 4> size{};  // x, y, z, unused
};

// A flat piece of ground and the height of its top, which orders the
// ground: higher pieces cover lower ones.
struct GroundPiece {
    MeshKind kind;
    SurfaceStyle style;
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
    static constexpr std::size_t STYLES = 3;
    // One list per shape kind and surface style, each one instanced draw.
    using Sets = std::array<std::vector<MeshInstance>, KINDS * STYLES>;
    static std::size_t Slot(MeshKind kind, SurfaceStyle style) {
        return static_cast<std::size_t>(kind) * STYLES + static_cast<std::size_t>(style);
    }
    static MeshKind KindOf(std::size_t slot) { return static_cast<MeshKind>(slot / STYLES); }
    static SurfaceStyle StyleOf(std::size_t slot) { return static_cast<SurfaceStyle>(slot % STYLES); }
    // Flat pieces that cast no shadow (ground, streets, lawns) go first, from
    // the lowest up, so the shadows can lie on them; everything standing on
    // them goes after.
    std::vector<GroundPiece> ground;
    Sets solid;
    Sets translucent;
    // Solid shapes drawn see-through because they stand in front of the
    // leader; their colour's alpha is the fade.
    Sets faded;
    // The boxes of the buildings in view, which stop water jets.
    std::vector<Matrix4> walls;
    std::vector<GroundBlob> blobs;
    std::vector<const ParticleSystem*> effects;
    std::vector<const LineRenderer*> lines;
    std::vector<const TextMesh*> labels;
    // Labels of a negative sorting order: drawn before the sprites and the
    // other labels, so that they never cover them.
    std::vector<const TextMesh*> labelsUnder;
    std::vector<const SpriteRenderer*> sprites;

    std::vector<MeshInstance>& For(MeshKind kind, SurfaceStyle style, bool isTranslucent) {
        return (isTranslucent ? translucent : solid)[Slot(kind, style)];
    }
    std::size_t InstanceCount() const {
        std::size_t n = ground.size();
        for (const Sets* sets : {&solid, &translucent, &faded})
            for (const auto& v : *sets) n += v.size();
        return n;
    }
    void Clear() {
        ground.clear();
        for (Sets* sets : {&solid, &translucent, &faded})
            for (auto& v : *sets) v.clear();
        walls.clear();
        blobs.clear();
        effects.clear();
        lines.clear();
        labels.clear();
        labelsUnder.clear();
        sprites.clear();
    }
};

}  // namespace brigade
