/*
 * Turns UTF-8 text into placed glyph quads, or measures it. Both paths decode into one shared
 * buffer, scale the font's metrics to the wanted line height and walk the code points line by
 * line. Layout first fixes the top of the whole block from the vertical alignment, then places
 * each line by its own width.
 */
#include "render/TextLayout.h"

#include <algorithm>

#include "render/FontAtlas.h"

namespace brigade {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// The alignments count row by row from the upper left: 5 gives column 2 and row 1, middle right.
int Column(TextAlignment a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAlignment a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

float LineAdvance(const FontAtlas& font, const char32_t* begin, const char32_t* end) {
    float x = 0;
    for (const char32_t* c = begin; c != end; ++c) x += font.Find(*c).advance;
    return x;
}

// Reuses one buffer: layout runs every frame for every label.
std::vector<char32_t>& Scratch() {
    // Every decode overwrites this buffer, so its contents last only until the next Width or
    // Layout call, and both must stay on one thread.
    static std::vector<char32_t> codes;
    return codes;
}

}  // namespace

void TextLayout::Decode(std::string_view utf8, std::vector<char32_t>& out) {
    out.clear();
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char b = s[i];
        // The leading bits tell how many bytes follow; -1 marks a byte that cannot start a
        // character, such as a stray continuation byte.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        // The second test catches a sequence cut off by the end of the text before any byte past
        // it is read.
        if (extra < 0 || (extra > 0 && i + static_cast<std::size_t>(extra) >= n)) {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload, and each later byte adds six bits: E2 82 AC goes
        // 0x2, 0x82, 0x20AC.
        char32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char c = s[i + static_cast<std::size_t>(k)];
            if ((c & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) {
            out.push_back(REPLACEMENT);
            // Only the lead byte is skipped, so a good character right after a broken sequence is
            // still read.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
}

float TextLayout::Width(const FontAtlas& font, std::string_view utf8, float lineHeight) {
    std::vector<char32_t>& codes = Scratch();
    Decode(utf8, codes);
    const float k = lineHeight / font.lineHeight();
    float widest = 0;
    const char32_t* lineStart = codes.data();
    const char32_t* end = codes.data() + codes.size();
    // The end is tested inside the loop so that the last line, which has no '\n', is measured too;
    // empty text gives 0.
    for (const char32_t* c = lineStart;; ++c) {
        if (c == end || *c == U'\n') {
            widest = std::max(widest, LineAdvance(font, lineStart, c) * k);
            if (c == end) break;
            lineStart = c + 1;
        }
    }
    return widest;
}

void TextLayout::Layout(const FontAtlas& font, std::string_view utf8, float lineHeight, TextAlignment alignment,
                        const Rect& box, std::vector<GlyphQuad>& out) {
    std::vector<char32_t>& codes = Scratch();
    Decode(utf8, codes);
    // Glyphs are appended to `out`, never cleared here, so callers empty it when they want only
    // this text.
    if (codes.empty() || lineHeight <= 0) return;
    const float k = lineHeight / font.lineHeight();
    // A '\n' at the very end counts as one more, empty line and shifts middle and lower text up.
    const int lines = 1 + static_cast<int>(std::count(codes.begin(), codes.end(), U'\n'));
    const float blockHeight = static_cast<float>(lines) * lineHeight;

    // With y up, a block 40 tall in a box from 0 to 100 has its top at 100, 70 or 40.
    float top = box.y + box.height;  // upper
    if (Row(alignment) == 1) top = box.y + (box.height + blockHeight) * 0.5f;
    if (Row(alignment) == 2) top = box.y + blockHeight;
    // Half the gap above the first line keeps the glyphs centred in their line.
    float baseline = top - (lineHeight - (font.ascent() - font.descent()) * k) * 0.5f - font.ascent() * k;

    const char32_t* lineStart = codes.data();
    const char32_t* end = codes.data() + codes.size();
    for (const char32_t* c = lineStart;; ++c) {
        if (c != end && *c != U'\n') continue;
        const float width = LineAdvance(font, lineStart, c) * k;
        float x = box.x;
        if (Column(alignment) == 1) x = box.x + (box.width - width) * 0.5f;
        if (Column(alignment) == 2) x = box.x + box.width - width;
        for (const char32_t* g = lineStart; g != c; ++g) {
            const FontAtlas::Glyph& glyph = font.Find(*g);
            // Glyphs without width, such as spaces, give no quad and only move x on.
            if (glyph.right > glyph.left)
                out.push_back({{x + glyph.left * k, baseline + glyph.bottom * k},
                               {x + glyph.right * k, baseline + glyph.top * k},
                               {glyph.u0, glyph.v1},
                               {glyph.u1, glyph.v0}});
            x += glyph.advance * k;
        }
        if (c == end) break;
        lineStart = c + 1;
        baseline -= lineHeight;
    }
}

}  // namespace brigade
