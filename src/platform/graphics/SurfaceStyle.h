#pragma once

namespace brigade {

// How a mesh's surface is patterned on top of its material colour.
enum class SurfaceStyle {
    Plain,
    // Walls with a grid of windows and a darker band under the roof; the
    // pattern is laid out in world units so big and small buildings match.
    Building,
    // Asphalt with a dashed white centre line along the longer side.
    Road,
};

}  // namespace brigade
