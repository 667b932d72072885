#pragma once
#include <string>

#include "platform/animation/IFadeTarget.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/TextAlignment.h"

namespace brigade {

// Text in the 3D scene, for labels over characters. It lies in the object's
// local x-y plane, reading along +x with +y up, placed about the object's
// origin by `anchor`; it reads correctly when seen looking along the object's
// forward (+z), which is how a label turned to the camera's forward is seen.
// Drawn while enabled on an active object.
class TextMesh : public Component, public IFadeTarget {
public:
    // Line height in the object's local units.
    float lineHeight = 0.5f;
    TextAlignment anchor = TextAlignment::MiddleCenter;
    bool bold = true;
    // Labels of a negative order are drawn first, under every sprite and
    // label of order 0 or more, whatever lies nearer the camera.
    int sortingOrder = 0;
    // Drawn over the city rather than into it, as the widgets over a
    // character are: a leader spraying the wall it stands against keeps its
    // name and count in sight instead of losing them inside the wall.
    bool overWorld = false;

    const std::string& text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    Color color() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    float GetAlpha() const override { return _color.a; }
    void SetAlpha(float alpha) override { _color.a = alpha; }

private:
    std::string _text;
    Color _color = Color::white();
};

}  // namespace brigade
