/*
 * Keeps the list of enabled canvases and flattens a canvas's object tree into its visible
 * graphics. Canvases join the list when enabled and leave it when disabled, and the list is sorted
 * each time activeCanvases reads it. CollectGraphics walks one tree in drawing order; Raycast
 * walks the canvases and their graphics in reverse, so the first match is the topmost.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Screen.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace brigade {

namespace {
std::vector<Canvas*> g_active;
int g_enableCount = 0;

// Objects already marked for destruction are gone as far as the player can
// tell, and so is what a group has faded out completely.
void Collect(const GameObject& object, float alpha, std::vector<Graphic*>& out, std::vector<float>* alphas) {
    if (!object.activeInHierarchy() || object.IsDestroyed()) return;
    // Passed by value, so a fade reaches this object's subtree but not its siblings: 0.5 inside
    // 0.5 gives 0.25.
    alpha *= CanvasGroup::AlphaOn(object);
    if (alpha <= 0) return;
    for (const auto& c : object.components()) {
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled() && g->rectTransform()) {
            out.push_back(g);
            if (alphas) alphas->push_back(alpha);
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) Collect(object.child(i), alpha, out, alphas);
}
}  // namespace

// A 1080 x 2400 screen gives min(1, 1.25) = 1; a 1920 x 1080 one gives min(1.78, 0.5625) = 0.5625.
float Canvas::OverlayScaleFactor(int screenWidth, int screenHeight) {
    return std::min(static_cast<float>(screenWidth) / REFERENCE_RESOLUTION.x,
                    static_cast<float>(screenHeight) / REFERENCE_RESOLUTION.y);
}

float Canvas::scaleFactor() const {
    return renderMode == CanvasRenderMode::ScreenSpaceOverlay ? OverlayScaleFactor(Screen::width(), Screen::height())
                                                              : 1.0f;
}

Vector3 Canvas::CanvasToWorld(Vector2 canvasPoint) const {
    const Vector3 p(canvasPoint.x, canvasPoint.y, 0);
    return renderMode == CanvasRenderMode::WorldSpace ? transform().TransformPoint(p) : p;
}

void Canvas::CollectGraphics(std::vector<Graphic*>& out, std::vector<float>* alphas) const {
    Collect(gameObject(), 1, out, alphas);
}

const std::vector<Canvas*>& Canvas::activeCanvases() {
    // Sorted on every read: sortingOrder is a plain field and may change. The
    // enable order breaks ties, so a plain sort (which needs no buffer) is stable enough.
    std::sort(g_active.begin(), g_active.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->_enableOrder < b->_enableOrder;
    });
    return g_active;
}

Graphic* Canvas::Raycast(Vector2 screenPoint) {
    // Kept between calls to reuse its memory; it must be cleared for each canvas because
    // CollectGraphics appends.
    static std::vector<Graphic*> scratch;
    const std::vector<Canvas*>& canvases = activeCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if ((*it)->renderMode != CanvasRenderMode::ScreenSpaceOverlay) continue;
        scratch.clear();
        (*it)->CollectGraphics(scratch);
        // An overlay's canvas space is screen pixels, since its scale is part of localToCanvas, so
        // the point needs no conversion.
        for (auto g = scratch.rbegin(); g != scratch.rend(); ++g)
            if ((*g)->raycastTarget && (*g)->rectTransform()->ContainsCanvasPoint(screenPoint)) return *g;
    }
    return nullptr;
}

void Canvas::OnEnabled() {
    // Taken anew on each enable, so a canvas switched off and on again moves above others of equal
    // sortingOrder.
    _enableOrder = ++g_enableCount;
    g_active.push_back(this);
}

void Canvas::OnDisabled() { std::erase(g_active, this); }

}  // namespace brigade
