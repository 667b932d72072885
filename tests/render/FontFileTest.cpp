/*
 * Damages a copy of the shipped font in one way per case and checks that loading refuses it with a
 * message naming both the font and the fault. The byte helpers read and patch fields in place; the
 * table and glyph lookups follow the font's own directory and index, so that a patch lands on the
 * intended field. The other test writes a truncated font to disk and checks that loading moves on
 * to the next path in its list and logs that once.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "render/FontAtlas.h"
#include "render/FontFileCheck.h"

namespace brigade::test {
namespace {

using Bytes = std::vector<unsigned char>;

// A file that cannot be opened gives an empty vector and no error, so the size assertion in the
// first test is what reports a missing font.
Bytes ShippedFont() {
    std::ifstream in(FontAtlas::BOLD_FONT, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::uint32_t Read(const Bytes& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    // Fonts store the highest byte first, so earlier bytes are shifted up: 0x01, 0x02 gives
    // 0x0102, or 258. The caller must keep the whole field inside b.
    for (int i = 0; i < bytes; ++i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

void Write(Bytes& b, std::size_t at, int bytes, std::uint32_t v) {
    // The reverse of Read: the last byte is filled first from the low end of v, and bits that do
    // not fit the field are dropped.
    for (int i = bytes - 1; i >= 0; --i, v >>= 8) b[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(v);
}

// Where a table's directory record is, and the table itself.
struct TableAt {
    // The record's position is kept so that a case can patch the directory entry itself; offset
    // counts from the start of the file.
    std::size_t record, offset, length;
};
TableAt Find(const Bytes& b, const char* tag) {
    for (std::size_t i = 0, n = Read(b, 4, 2); i < n; ++i) {
        // A 12-byte header comes first, then entries of 16 bytes with the tag at 0, the offset at
        // 8 and the length at 12. Entry 2 thus starts at byte 44.
        const std::size_t record = 12 + 16 * i;
        if (std::equal(tag, tag + 4, b.begin() + static_cast<std::ptrdiff_t>(record)))
            return {record, Read(b, record + 8, 4), Read(b, record + 12, 4)};
    }
    throw std::runtime_error(std::string("no table ") + tag);
}

// Offset into glyf of glyph g.
std::size_t GlyphAt(const Bytes& b, std::size_t g) {
    const bool longOffsets = Read(b, Find(b, "head").offset + 50, 2) == 1;
    const std::size_t loca = Find(b, "loca").offset;
    // The short index stores half of each offset, so a stored 256 means byte 512 of glyf.
    return longOffsets ? Read(b, loca + 4 * g, 4) : 2 * Read(b, loca + 2 * g, 2);
}

TEST(FontFileTest, DamagedFontsAreRefusedWithAMessageNamingThem) {
    const Bytes font = ShippedFont();
    ASSERT_GT(font.size(), 100'000u);
    // The undamaged font has to pass first, or the refusals below would prove nothing about the
    // damage.
    ASSERT_EQ(FontFileCheck::Problem(font), "");
    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
        // A fragment of the expected message, so the wording around it is free to change.
        const char* fault;
    };
    const Case cases[] = {
        {"empty", [](Bytes& b) { b.clear(); }, "too short"},
        {"cut inside the directory", [](Bytes& b) { b.resize(40); }, "directory is cut short"},
        {"cut after the directory", [](Bytes& b) { b.resize(2000); }, "lies outside the file"},
        {"cut in half", [](Bytes& b) { b.resize(b.size() / 2); }, "lies outside the file"},
        {"table offset past the end", [](Bytes& b) { Write(b, Find(b, "glyf").record + 8, 4, 0xFFFFFF00u); },
         "lies outside the file"},
        {"not a font", [](Bytes& b) { Write(b, 0, 4, 0x4F54544Fu); }, "not a TrueType font"},
        {"more glyphs than the index holds", [](Bytes& b) { Write(b, Find(b, "maxp").offset + 4, 2, 0xFFFF); },
         "\"loca\" table is cut short"},
        {"glyph beyond its table",
         [](Bytes& b) {
             // The patch has to match the entry width of the index. In the short form 0xFFF0
             // stands for byte 131040 of glyf.
             const bool longOffsets = Read(b, Find(b, "head").offset + 50, 2) == 1;
             const std::size_t loca = Find(b, "loca").offset;
             if (longOffsets)
                 Write(b, loca + 4 * 40, 4, 0x7FFFFFF0u);
             else
                 Write(b, loca + 2 * 40, 2, 0xFFF0u);
         },
         "lies outside the \"glyf\" table"},
        {"zero units per em", [](Bytes& b) { Write(b, Find(b, "head").offset + 18, 2, 0); }, "units per em"},
        {"no horizontal metrics", [](Bytes& b) { Write(b, Find(b, "hhea").offset + 34, 2, 0); }, "\"hmtx\""},
        {"character map past its table",
         [](Bytes& b) {
             const TableAt cmap = Find(b, "cmap");
             // The table opens with a 4-byte header, and the first encoding record keeps its
             // subtable offset in its last 4 bytes, hence 4 + 4. That offset counts from the start
             // of the table.
             Write(b, cmap.offset + 4 + 4, 4, static_cast<std::uint32_t>(cmap.length + 100));
         },
         "character map"},
        {"glyph with a huge point count",
         [](Bytes& b) {
             const std::size_t glyf = Find(b, "glyf").offset;
             // Equal neighbouring offsets mean a glyph without an outline, which has no header to
             // read. The search relies on the font having a glyph with exactly one contour.
             for (std::size_t g = 1;; ++g)
                 if (GlyphAt(b, g + 1) > GlyphAt(b, g) && Read(b, glyf + GlyphAt(b, g), 2) == 1) {
                     // The glyph header takes 10 bytes, and the contour end points follow it
                     // directly.
                     Write(b, glyf + GlyphAt(b, g) + 10, 2, 0xFFF0);  // the only contour ends at point 65520
                     return;
                 }
         },
         "cut short"},
        {"glyph box inside out",
         [](Bytes& b) {
             const std::size_t glyf = Find(b, "glyf").offset;
             for (std::size_t g = 1;; ++g)
                 if (GlyphAt(b, g + 1) > GlyphAt(b, g) && Read(b, glyf + GlyphAt(b, g), 2) == 1) {
                     Write(b, glyf + GlyphAt(b, g) + 2, 2, 0x7000);  // xMin far right of xMax
                     return;
                 }
         },
         "box is inside out"},
        {"compound glyph that contains itself",
         [](Bytes& b) {
             const std::size_t glyf = Find(b, "glyf").offset;
             // A contour count of 0xFFFF is -1 as a signed number and marks a compound glyph; the
             // font must have one for this loop to end.
             for (std::size_t g = 1;; ++g)
                 if (GlyphAt(b, g + 1) > GlyphAt(b, g) && Read(b, glyf + GlyphAt(b, g), 2) == 0xFFFF) {
                     // After the 10-byte header come the first component's 2 bytes of flags, then
                     // the index of the glyph it refers to.
                     Write(b, glyf + GlyphAt(b, g) + 12, 2, static_cast<std::uint32_t>(g));
                     return;
                 }
         },
         "contains itself"},
    };
    for (const Case& c : cases) {
        Bytes broken = font;
        c.damage(broken);
        std::string error;
        EXPECT_FALSE(FontAtlas::FromData(broken, "Broken.ttf", error)) << c.name;
        // Searching backwards from position 0 can match only at the start, so the message must
        // open with the name.
        EXPECT_EQ(error.rfind("Broken.ttf: ", 0), 0u) << c.name << ": " << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << c.name << ": " << error;
    }
}

TEST(FontFileTest, ABadFontIsNamedAndTheNextOneIsUsed) {
    const std::filesystem::path bad = std::filesystem::temp_directory_path() / "brigade-bad-font.ttf";
    {
        Bytes cut = ShippedFont();
        cut.resize(5000);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before LoadFirst opens it.
        std::ofstream(bad, std::ios::binary)
            .write(reinterpret_cast<const char*>(cut.data()), static_cast<std::streamsize>(cut.size()));
    }
    std::vector<std::string> said;
    Log::SetSink([&](LogLevel, std::string_view line) { said.emplace_back(line); });
    std::string error;
    std::optional<FontAtlas> atlas = FontAtlas::LoadFirst({bad, FontAtlas::REGULAR_FONT}, error);
    std::optional<FontAtlas> none = FontAtlas::LoadFirst({bad}, error);
    // The sink holds a reference to said, so it is detached before the test can end.
    Log::SetSink({});
    std::filesystem::remove(bad);
    EXPECT_TRUE(atlas);
    // Both loads ran with the sink in place, yet only the one that found a replacement logged; the
    // failed one reports through error.
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(bad.string()), std::string::npos) << said[0];
    EXPECT_NE(said[0].find(FontAtlas::REGULAR_FONT), std::string::npos) << said[0];
    EXPECT_FALSE(none);
    EXPECT_NE(error.find(bad.string()), std::string::npos) << error;
}

}  // namespace
}  // namespace brigade::test
