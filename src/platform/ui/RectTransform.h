#pragma once
#include <array>
#include <cstddef>

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/ui/Affine2D.h"
#include "platform/ui/Rect.h"

namespace brigade {

class Canvas;

// The rectangle of a UI object, a component beside its Transform. Sizes and
// offsets are in reference pixels (the 1080 x 1920 layout); the canvas scales
// them to the screen.
//
// The rect is laid out in its parent's rect (the nearest parent object with a
// RectTransform): the anchors are fractions of the parent's rect, and the
// pivot (a fraction of this rect) sits at anchoredPosition from the point
// between the anchors that the pivot picks. sizeDelta is what the rect adds to
// the distance between its anchors, so with equal anchors it is the size.
//
// The object's Transform still counts: its local position (x, y) moves the
// rect from its anchored place, its rotation about z turns it and its scale
// (x, y) scales it, both about the pivot. That is what lets position, scale
// and rotation tweens work on UI objects. Everything is computed on demand
// from the current fields, so nothing goes stale when the screen changes.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    // Anchors, pivot and offsets in one call, for building layouts in code.
    void Set(Vector2 min, Vector2 max, Vector2 pivotPoint, Vector2 position, Vector2 size);
    // Anchors at the parent's corners with the given insets (left, bottom)
    // and (right, top) in reference pixels: the rect grows with its parent.
    void Stretch(Vector2 insetMin = {}, Vector2 insetMax = {});

    // The canvas this rect is laid out and drawn on: the nearest Canvas up the
    // chain of parents with RectTransforms. Null for a rect on no canvas (it
    // is never drawn).
    Canvas* canvas() const;

    // Size in this rect's own units (reference pixels).
    Vector2 size() const;
    // The rect in its own space, whose origin is the pivot.
    Rect localRect() const;
    // From this rect's own space to canvas space: screen pixels (origin
    // bottom-left) on an overlay canvas, the canvas's plane on a world canvas.
    Affine2D localToCanvas() const;
    // Corners in canvas space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> canvasCorners() const;
    // Axis-aligned bounds of the corners in canvas space.
    Rect canvasRect() const;
    bool ContainsCanvasPoint(Vector2 point) const;

    // Where the pivot is in canvas space (on an overlay canvas, the screen),
    // and moving it there by changing anchoredPosition.
    Vector2 canvasPosition() const;
    void SetCanvasPosition(Vector2 point);

private:
    struct Placement {
        Affine2D toCanvas;
        Vector2 size;
        Vector2 pivot;
    };
    Placement Resolve() const;
    RectTransform* ParentRect() const;
    Canvas* OwnCanvas() const;

    // Lookups the renderer and hit tests repeat for every element every
    // frame. Components are only ever added, never taken off, so a cached
    // answer holds until the component count (or the parent) changes.
    mutable Canvas* _ownCanvas = nullptr;
    mutable std::size_t _ownCount = 0;
    mutable RectTransform* _parentRect = nullptr;
    mutable const Transform* _parentSeen = nullptr;
    mutable std::size_t _parentCount = 0;
};

}  // namespace brigade
