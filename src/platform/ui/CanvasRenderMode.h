#pragma once

namespace brigade {

// ScreenSpaceOverlay: drawn over the 3D view, rects in screen pixels.
// WorldSpace: a flat panel in the scene placed by its Transform (overhead bars).
enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };

}  // namespace brigade
