#pragma once
#include <string>
#include <vector>

namespace brigade {

// The font reader trusts every offset and count in a font file, so a
// truncated or damaged file would make it read far outside the data. This
// walks every structure the reader will touch (the table directory, the
// tables it needs, the character map it picks, each glyph outline and the
// glyphs a compound glyph is made of) and checks each against the size.
class FontFileCheck {
public:
    // Empty when the reader may use the data; otherwise what is wrong.
    static std::string Problem(const std::vector<unsigned char>& data);
};

}  // namespace brigade
