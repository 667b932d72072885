#pragma once
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAlignment.h"

namespace brigade {

// A line (or lines, split at '\n') of text in the graphic's colour, laid out
// in the rect. fontSize is the line height in reference pixels; the canvas
// scale and the object's scale apply on top.
class Text : public Graphic {
public:
    int fontSize = 48;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool bold = true;

    const std::string& text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

private:
    std::string _text;
};

}  // namespace brigade
