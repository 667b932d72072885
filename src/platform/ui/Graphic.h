#pragma once
#include "platform/animation/IFadeTarget.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace brigade {

class Canvas;
class RectTransform;

// Something a canvas draws over its object's rect: the base of Image, Text
// and EmptyGraphic. A graphic is drawn and catches taps only while it is
// enabled, its object is active in the hierarchy and the object has a
// RectTransform under a Canvas.
class Graphic : public Component, public IFadeTarget {
public:
    // Whether taps over the rect stop at this graphic.
    bool raycastTarget = true;

    Color color() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    // For fades: the alpha alone, leaving the tint as it is.
    float GetAlpha() const override { return _color.a; }
    void SetAlpha(float alpha) override { _color.a = alpha; }

    // False for a graphic that only catches taps.
    virtual bool drawsGeometry() const { return true; }

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    bool IsDrawn() const;

private:
    Color _color = Color::white();
    mutable RectTransform* _rect = nullptr;
};

}  // namespace brigade
