/*
 * Works out where a UI rect lies by combining its anchors, offsets and Transform with its parent's
 * rect, up to the canvas. Resolve does this recursively and returns the size, the pivot and the
 * map from local space, whose origin is the pivot, to canvas space; the size, corner, position and
 * hit-test queries derive from it. Placements are not stored, so a changed field or screen size
 * shows in the next query. Only the lookups of the canvas and the parent rect are cached.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Screen.h"
#include "platform/ui/Canvas.h"

namespace brigade {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

void RectTransform::Set(Vector2 min, Vector2 max, Vector2 pivotPoint, Vector2 position, Vector2 size) {
    anchorMin = min;
    anchorMax = max;
    pivot = pivotPoint;
    anchoredPosition = position;
    sizeDelta = size;
}

// Insets (10, 20) and (30, 40) give anchoredPosition (-10, -10) and sizeDelta (-40, -60).
void RectTransform::Stretch(Vector2 insetMin, Vector2 insetMax) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // With the pivot in the middle the rect's centre moves by half the
    // difference of the insets, and it shrinks by their sum.
    anchoredPosition = (insetMin - insetMax) * 0.5f;
    sizeDelta = -(insetMin + insetMax);
}

Canvas* RectTransform::canvas() const {
    for (const RectTransform* r = this; r; r = r->ParentRect())
        if (Canvas* c = r->OwnCanvas()) return c;
    return nullptr;
}

Canvas* RectTransform::OwnCanvas() const {
    const std::size_t count = gameObject().components().size();
    // Components are never taken off an object, so an unchanged count means the cached answer,
    // null included, still holds.
    if (count != _ownCount) {
        _ownCanvas = GetComponent<Canvas>();
        _ownCount = count;
    }
    return _ownCanvas;
}

RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = transform().parent();
    if (!parent) return nullptr;
    const std::size_t count = parent->gameObject().components().size();
    if (parent != _parentSeen || count != _parentCount) {
        _parentRect = parent->gameObject().GetComponent<RectTransform>();
        _parentSeen = parent;
        _parentCount = count;
    }
    return _parentRect;
}

RectTransform::Placement RectTransform::Resolve() const {
    if (const Canvas* c = OwnCanvas()) {
        if (c->renderMode == CanvasRenderMode::ScreenSpaceOverlay) {
            const float s = c->scaleFactor();
            const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
            // A 540 x 1200 screen has scale 0.5: the rect is 1080 x 2400 units, with its pivot at
            // pixel (270, 600).
            return {Affine2D::TRS(screen * 0.5f, 0, {s, s}), screen / s, {0.5f, 0.5f}};
        }
        // A world canvas's own space is its plane; its Transform places it.
        return {Affine2D{}, sizeDelta, pivot};
    }
    const RectTransform* parentRect = ParentRect();
    const Placement parent = parentRect ? parentRect->Resolve() : Placement{};
    // Under a 1080 x 1920 parent with a centred pivot, parentMin is (-540, -960). Anchors (0, 1)
    // to (1, 1) then start at (-540, 960) and span (1080, 0), so a sizeDelta of (0, 100) with
    // pivot (0.5, 1) makes a 1080 x 100 bar hanging from the top edge.
    const Vector2 parentMin = -Mul(parent.pivot, parent.size);
    const Vector2 anchorLow = parentMin + Mul(parent.size, anchorMin);
    const Vector2 anchorSpan = Mul(parent.size, anchorMax - anchorMin);

    const Transform& t = transform();
    const Vector3 offset = t.localPosition();
    const Vector3 xAxis = t.localRotation() * Vector3::right();
    const Vector3 scale = t.localScale();
    const Vector2 pivotAt = anchorLow + Mul(anchorSpan, pivot) + anchoredPosition + Vector2(offset.x, offset.y);
    const Affine2D local = Affine2D::TRS(pivotAt, std::atan2(xAxis.y, xAxis.x), {scale.x, scale.y});
    return {parent.toCanvas * local, anchorSpan + sizeDelta, pivot};
}

Vector2 RectTransform::size() const { return Resolve().size; }

Rect RectTransform::localRect() const {
    const Placement p = Resolve();
    const Vector2 min = -Mul(p.pivot, p.size);
    return {min.x, min.y, p.size.x, p.size.y};
}

Affine2D RectTransform::localToCanvas() const { return Resolve().toCanvas; }

std::array<Vector2, 4> RectTransform::canvasCorners() const {
    const Placement p = Resolve();
    const Vector2 lo = -Mul(p.pivot, p.size);
    const Vector2 hi = lo + p.size;
    return {p.toCanvas.Apply(lo), p.toCanvas.Apply({lo.x, hi.y}), p.toCanvas.Apply(hi), p.toCanvas.Apply({hi.x, lo.y})};
}

Rect RectTransform::canvasRect() const {
    const std::array<Vector2, 4> c = canvasCorners();
    Vector2 lo = c[0], hi = c[0];
    for (const Vector2& v : c) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Tests in local space, so a rotated rect is hit by its true shape and not by the larger
// canvasRect. A rect scaled to zero is never hit.
bool RectTransform::ContainsCanvasPoint(Vector2 point) const {
    const Placement p = Resolve();
    const std::optional<Affine2D> toLocal = p.toCanvas.Inverse();
    if (!toLocal) return false;
    const Vector2 min = -Mul(p.pivot, p.size);
    return Rect{min.x, min.y, p.size.x, p.size.y}.Contains(toLocal->Apply(point));
}

Vector2 RectTransform::canvasPosition() const { return Resolve().toCanvas.Apply(Vector2::zero()); }

void RectTransform::SetCanvasPosition(Vector2 point) {
    if (OwnCanvas()) return;  // a canvas's place is not its own to choose
    const RectTransform* parentRect = ParentRect();
    const Affine2D parentToCanvas = parentRect ? parentRect->localToCanvas() : Affine2D{};
    const std::optional<Affine2D> toParent = parentToCanvas.Inverse();
    if (!toParent) return;
    // The pivot lands where the point is; only anchoredPosition changes.
    const Vector2 current = canvasPosition();
    // Subtracting two mapped points drops the translation, leaving the move in parent units: under
    // a scale of 0.5, 10 pixels become 20.
    anchoredPosition += toParent->Apply(point) - toParent->Apply(current);
}

}  // namespace brigade
