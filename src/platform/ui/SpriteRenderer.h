#pragma once
#include "platform/animation/IFadeTarget.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/graphics/Sprite.h"

namespace brigade {

// A sprite in the 3D scene (flags, markers over characters): a quad of `size`
// in the object's local x-y plane centred on its origin, seen like TextMesh.
// Drawn while enabled on an active object and holding a sprite.
class SpriteRenderer : public Component, public IFadeTarget {
public:
    Sprite sprite;
    Vector2 size{1, 1};
    // Drawn over the city rather than into it, as the widgets over a
    // character are: a leader spraying the wall it stands against keeps its
    // name and count in sight instead of losing them inside the wall.
    bool overWorld = false;

    Color color() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    float GetAlpha() const override { return _color.a; }
    void SetAlpha(float alpha) override { _color.a = alpha; }

private:
    Color _color = Color::white();
};

}  // namespace brigade
