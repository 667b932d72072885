#pragma once
#include <array>
#include <cstddef>

#include "platform/graphics/FigurePose.h"
#include "render/Matrix4.h"
#include "render/MeshKind.h"

namespace brigade {

// The parts of a posed character in the figure's own space: feet on the
// origin, facing +z, for a figure 1.8 units tall (scale the result for
// other heights).
class CharacterPose {
public:
    enum class Paint { Clothes, Trousers, Skin, Helmet, Brim };
    struct Part {
        MeshKind mesh;
        Matrix4 local;
        Paint paint;
    };
    static constexpr float STANDARD_HEIGHT = 1.8f;
    static constexpr std::size_t MAX_PARTS = 8;

    struct Parts {
        std::array<Part, MAX_PARTS> items{};
        std::size_t count = 0;
        const Part* begin() const { return items.data(); }
        const Part* end() const { return items.data() + count; }
    };

    // `cycleSeconds` runs the walk, run and flail cycles; figures give it
    // their own offset so a crowd does not march in step.
    static Parts Build(FigurePose pose, float cycleSeconds, bool helmet);
    // Three blocks (legs, body, head) for a figure a few pixels tall, where
    // limbs and a round head would cost many triangles and show nothing.
    static Parts BuildDistant(bool helmet);
    // Below this height on screen, in pixels, a figure is drawn distant.
    static constexpr float DISTANT_PIXELS = 18;

    // The animation flags as the characters set them: flying wins over
    // running, running over walking.
    static FigurePose FromFlags(bool isFly, bool isRun, bool isWalk);
};

}  // namespace brigade
