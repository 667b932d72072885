#pragma once
#include <string_view>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextAlignment.h"

namespace brigade {

class FontAtlas;

// One glyph's picture placed on the page (y up) and where it is in the atlas.
struct GlyphQuad {
    Vector2 min, max;
    Vector2 uvMin, uvMax;
};

// Lays text out in lines split at '\n', each `lineHeight` tall, aligned in
// a box (for text about a point, a box of size zero at the point).
class TextLayout {
public:
    static void Layout(const FontAtlas& font, std::string_view utf8, float lineHeight, TextAlignment alignment,
                       const Rect& box, std::vector<GlyphQuad>& out);
    // Width of the widest line at `lineHeight`.
    static float Width(const FontAtlas& font, std::string_view utf8, float lineHeight);
    // Code points of UTF-8 text; a malformed sequence reads as U+FFFD.
    static void Decode(std::string_view utf8, std::vector<char32_t>& out);
};

}  // namespace brigade
