#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/ui/CanvasRenderMode.h"

namespace brigade {

class Graphic;

// Root of a UI tree: the object with the Canvas (and a RectTransform) and
// everything under it. Graphics draw in tree order, parents before children
// and siblings in child order, so later ones cover earlier ones; taps are
// tested the other way round. Canvases draw in sortingOrder, equal orders in
// the order they were enabled. A canvas nested in another is drawn as part of
// the outer one.
//
// Overlay canvases lay out the 1080 x 1920 reference on the actual screen
// with one uniform scale, the smaller of width / 1080 and height / 1920: the
// reference layout always fits, on tall phones it matches the width and the
// extra height goes to the anchors, on wide windows it matches the height.
// The canvas's own rect is then the whole screen, in reference pixels, and
// its RectTransform fields and Transform are not used.
class Canvas : public Component {
public:
    static constexpr Vector2 REFERENCE_RESOLUTION{1080, 1920};

    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    // World-space canvases only: drawn over the city, as TextMesh::overWorld.
    bool overWorld = false;

    // Screen pixels per reference pixel (1 on a world canvas).
    float scaleFactor() const;
    static float OverlayScaleFactor(int screenWidth, int screenHeight);
    // A point of a world canvas's plane in world space (through the canvas
    // object's Transform). On an overlay canvas the point is returned as is.
    Vector3 CanvasToWorld(Vector2 canvasPoint) const;

    // The graphics to draw, in drawing order: enabled, on a RectTransform, on
    // active objects not marked for destruction, outside fully faded groups.
    // Appends to `out`, and to `alphas` (when given) each one's group alpha
    // (the product of the CanvasGroup alphas over it).
    void CollectGraphics(std::vector<Graphic*>& out, std::vector<float>* alphas = nullptr) const;

    // Active canvases in drawing order.
    static const std::vector<Canvas*>& activeCanvases();
    // The topmost graphic that catches taps at a screen point on an overlay
    // canvas, or null.
    static Graphic* Raycast(Vector2 screenPoint);

    void OnEnabled() override;
    void OnDisabled() override;

private:
    int _enableOrder = 0;
};

}  // namespace brigade
