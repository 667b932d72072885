/*
 * Checks text decoding, glyph placement and font loading without drawing anything. The layout
 * tests turn a string into glyph quads and compare the quads' corners with the box they were
 * given, within tolerances, since glyph pictures rarely fill their space exactly. They share one
 * loaded font, while the last test makes loading fail on purpose.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "render/FontAtlas.h"
#include "render/TextLayout.h"

namespace brigade::test {
namespace {

// The atlas takes a moment to render; one serves every test.
const FontAtlas& Font() {
    // The lambda runs on the first call only. If the font cannot be loaded it throws, the static
    // stays unset, and the next test that asks tries again.
    static const FontAtlas font = [] {
        std::string error;
        std::optional<FontAtlas> f = FontAtlas::Load(FontAtlas::BOLD_FONT, error);
        if (!f) throw std::runtime_error(error);
        return std::move(*f);
    }();
    return font;
}

TEST(TextLayoutTest, DecodesUtf8AndMarksBrokenBytes) {
    struct Case {
        std::string text;
        std::u32string codes;
    };
    // Some literals are split because a hex escape swallows every hex digit after it: "\xB3d"
    // would be read as one escape too large for a char.
    const Case cases[] = {
        {"Ab", U"Ab"},
        {"\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         U"Łódź"},
        {"\xD0\x96", U"Ж"},
        {"\xE2\x80\xA6", U"…"},
        {"\xF0\x9F\x94\xA5", U"\U0001F525"},
        {"a\xC3", U"a\uFFFD"},  // cut short at the end
        {"\xC3(", U"\uFFFD("},  // continuation byte missing
        {"\xFF"
         "b",
         U"\uFFFD"
         "b"},  // never a lead byte
    };
    // Shared by all cases, so each comparison also proves that Decode replaces the old contents
    // instead of adding to them.
    std::vector<char32_t> out;
    for (const Case& c : cases) {
        TextLayout::Decode(c.text, out);
        EXPECT_EQ(std::u32string(out.begin(), out.end()), c.codes) << c.text;
    }
}

TEST(TextLayoutTest, CentredTextSitsInTheMiddleOfItsBox) {
    std::vector<GlyphQuad> quads;
    const Rect box{100, 200, 400, 100};
    TextLayout::Layout(Font(), "1:30", 60, TextAlignment::MiddleCenter, box, quads);
    ASSERT_EQ(quads.size(), 4u);
    const float left = quads.front().min.x, right = quads.back().max.x;
    EXPECT_NEAR((left + right) / 2, box.center().x, 3);
    // Both start far outside the box, so the first quad replaces them.
    float low = 1e9f, high = -1e9f;
    for (const GlyphQuad& q : quads) low = std::min(low, q.min.y), high = std::max(high, q.max.y);
    EXPECT_NEAR((low + high) / 2, box.center().y, 6);
    EXPECT_NEAR(TextLayout::Width(Font(), "1:30", 60), right - left, 8);
}

TEST(TextLayoutTest, LinesStepDownByTheLineHeightAndAlignOnTheirOwn) {
    std::vector<GlyphQuad> quads;
    TextLayout::Layout(Font(), "W\nWW", 50, TextAlignment::UpperRight, Rect{0, 0, 300, 200}, quads);
    // The line break yields no quad: quad 0 is the first line, quads 1 and 2 the second.
    ASSERT_EQ(quads.size(), 3u);
    // y grows upwards, so the first line has the larger y, and size 50 gives a step of 50.
    EXPECT_NEAR(quads[0].min.y - quads[1].min.y, 50, 1e-3f);
    // Both lines end at the right edge.
    EXPECT_NEAR(quads[0].max.x, quads[2].max.x, 1e-3f);
    EXPECT_LE(quads[0].max.y, 200.5f);
    // Each glyph's picture is a real part of the atlas.
    for (const GlyphQuad& q : quads) {
        EXPECT_LT(q.uvMin.x, q.uvMax.x);
        EXPECT_GT(q.uvMin.y, q.uvMax.y);  // the atlas is stored top row first
    }
}

TEST(TextLayoutTest, CharactersTheFontLacksShowAsQuestionMarks) {
    std::vector<GlyphQuad> unknown, question;
    TextLayout::Layout(Font(), "\U0001F525", 40, TextAlignment::LowerLeft, Rect{}, unknown);
    TextLayout::Layout(Font(), "?", 40, TextAlignment::LowerLeft, Rect{}, question);
    ASSERT_EQ(unknown.size(), 1u);
    // Equal uvMin means both quads show the same picture in the atlas.
    EXPECT_EQ(unknown[0].uvMin, question[0].uvMin);
}

TEST(TextLayoutTest, AFontThatCannotBeReadIsNamedInTheMessage) {
    const auto junk = std::filesystem::temp_directory_path() / "brigade-not-a-font.ttf";
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(junk) << "this is not a font";
    // Two different failures: a path that does not exist, and a file that opens but holds no font.
    for (const std::filesystem::path& file : {std::filesystem::path("/nonexistent/Font.ttf"), junk}) {
        std::string error;
        EXPECT_FALSE(FontAtlas::Load(file, error));
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    }
    std::filesystem::remove(junk);
}

}  // namespace
}  // namespace brigade::test
