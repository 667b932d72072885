/*
 * Walks a font's bytes before a parser that follows offsets unchecked sees them, and returns the
 * first problem as text, or an empty string when it finds none. The checks go from the outside in:
 * header and table directory, then the needed tables, character maps, metrics and glyph offsets,
 * and last the outline of each glyph. That order matters, because Reader's number reads test
 * nothing and lean on ranges proven by an earlier step. The glyph checks share one Font, which
 * remembers how deep and how far each walked glyph reaches, so compound glyphs build on the
 * results of their parts.
 */
#include "render/FontFileCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace brigade {

namespace {

// Deeper compound glyphs than this are refused: the reader follows them by
// recursion, and no real font nests more than a few levels.
constexpr int MAX_COMPOUND_DEPTH = 8;

// Held in 64 bits so that adding two 32-bit values from the file cannot wrap around.
struct Table {
    std::uint64_t offset = 0, length = 0;
    bool found = false;
};

class Reader {
public:
    explicit Reader(const std::vector<unsigned char>& data) : _data(data) {}

    // Subtracts instead of adding, so a huge `bytes` cannot wrap: with 100 bytes of data, Has(90,
    // 20) compares 20 with the 10 left and fails.
    bool Has(std::uint64_t at, std::uint64_t bytes) const { return at <= _data.size() && bytes <= _data.size() - at; }
    // These reads do no range check, so the caller must have proven the bytes first. Numbers are
    // big-endian: the bytes 1 and 2 make 258.
    unsigned U8(std::uint64_t at) const { return _data[at]; }
    unsigned U16(std::uint64_t at) const { return (unsigned(_data[at]) << 8) | _data[at + 1]; }
    int I16(std::uint64_t at) const { return static_cast<std::int16_t>(U16(at)); }
    std::uint32_t U32(std::uint64_t at) const { return (std::uint32_t(U16(at)) << 16) | U16(at + 2); }

    // Needs the directory to have been proven in range. When a tag occurs twice, the first record
    // wins.
    Table Find(const char* tag) const {
        const unsigned count = U16(4);
        for (unsigned i = 0; i < count; ++i) {
            const std::uint64_t record = 12 + 16ull * i;
            if (_data[record] == tag[0] && _data[record + 1] == tag[1] && _data[record + 2] == tag[2] &&
                _data[record + 3] == tag[3])
                return {U32(record + 8), U32(record + 12), true};
        }
        return {};
    }

private:
    const std::vector<unsigned char>& _data;
};

struct Font {
    const Reader& r;
    Table glyf;
    std::vector<std::uint64_t> loca;  // numGlyphs + 1 offsets into glyf
    std::vector<int> depth;           // -1 unknown, -2 being walked
    // Holds a glyph's final value once its depth is 0 or more, which is when compound glyphs read
    // it.
    std::vector<double> extent;       // the largest coordinate of each glyph's points
};

// `end` closes the whole character map table, not this one map, so `room` can exceed the map's own
// length.
std::string CheckCmapSubtable(const Reader& r, std::uint64_t at, std::uint64_t end) {
    if (!r.Has(at, 4) || at + 4 > end) return "a character map lies outside its table";
    const std::uint64_t room = end - at;
    const unsigned format = r.U16(at);
    switch (format) {
        case 0:
            // A 6-byte header and 256 one-byte glyph numbers make 262.
            if (room < 262 || r.U16(at + 2) > room) return "a character map (format 0) is cut short";
            return {};
        case 4: {
            if (room < 16) return "a character map (format 4) is cut short";
            const unsigned segX2 = r.U16(at + 6), segments = segX2 / 2;
            // Four arrays of segX2 bytes follow a 14-byte header, with 2 bytes of padding between
            // the first two. Three segments give segX2 = 6 and need 16 + 24 = 40 bytes.
            if (segments == 0 || segX2 % 2 || 16ull + 4ull * segX2 > room)
                return "a character map (format 4) is cut short";
            // The reader's binary search trusts these three.
            unsigned range = 1, selector = 0;
            while (range * 2 <= segments) range *= 2, ++selector;
            // `range` is now the largest power of two not above the segment count. Five segments
            // give range 4 and selector 2, so the header must hold 8, 2 and 10 - 8 = 2.
            if (r.U16(at + 8) != 2 * range || r.U16(at + 10) != selector || r.U16(at + 12) != segX2 - 2 * range)
                return "a character map (format 4) has a broken search header";
            for (unsigned s = 0; s < segments; ++s) {
                const unsigned last = r.U16(at + 14 + 2 * s), first = r.U16(at + 16 + segX2 + 2 * s);
                const std::uint64_t rangeAt = at + 16 + 3ull * segX2 + 2 * s;
                const unsigned rangeOffset = r.U16(rangeAt);
                // With a zero offset the glyph is computed from the code without a lookup, and a
                // reversed segment matches no code, so neither has entries to check.
                if (rangeOffset == 0 || first > last) continue;
                // The offset counts from its own place in the array. With rangeAt 100, offset 10
                // and codes 65 to 70, the last entry starts at 120 and the table must reach 122.
                if (rangeAt + rangeOffset + 2ull * (last - first) + 2 > end)
                    return "a character map (format 4) points outside its table";
            }
            return {};
        }
        case 6:
            if (room < 10 || 10ull + 2ull * r.U16(at + 8) > room) return "a character map (format 6) is cut short";
            return {};
        case 12:
        case 13:
            // A 16-byte header and 12 bytes per group: 5 groups need 76 bytes. The 64-bit sum
            // keeps a huge group count from wrapping.
            if (room < 16 || 16ull + 12ull * r.U32(at + 12) > room)
                return fmt::format("a character map (format {}) is cut short", format);
            return {};
        default: return {};  // the reader does not use other formats
    }
}

std::string CheckCmap(const Reader& r, const Table& cmap) {
    const std::uint64_t end = cmap.offset + cmap.length;
    const unsigned count = r.U16(cmap.offset + 2);
    if (4ull + 8ull * count > cmap.length) return "the character map table is cut short";
    // Each listed map is checked, whichever one the reader will pick. Their offsets count from the
    // start of the character map table.
    for (unsigned i = 0; i < count; ++i) {
        const std::uint64_t record = cmap.offset + 4 + 8ull * i;
        if (std::string problem = CheckCmapSubtable(r, cmap.offset + r.U32(record + 4), end); !problem.empty())
            return problem;
    }
    return {};
}

// A simple outline: contour ends, instructions, then flags and coordinates,
// all inside the glyph's own bytes. Sets the largest coordinate, as the
// reader keeps them (16 bits).
std::string CheckSimpleGlyph(const Reader& r, std::uint64_t at, std::uint64_t end, unsigned contours, double& extent) {
    // Skips the contour count and box, 10 bytes that CheckGlyph has already found present.
    std::uint64_t p = at + 10;
    if (p + 2ull * contours + 2 > end) return "cut short";
    unsigned points = 0, lastStart = 0;
    for (unsigned c = 0; c < contours; ++c) {
        // The file stores the index of each contour's last point, so ends 3 and 7 make `points` 4
        // and then 8. Ends must rise strictly, which leaves no contour empty.
        const unsigned last = r.U16(p + 2 * c) + 1u;
        if (last <= points) return "its contours are out of order";
        lastStart = points;
        points = last;
    }
    // A contour that starts off the curve makes the reader look at its next
    // point, which for a last contour of one point is past the glyph's end.
    const bool lastAlone = contours > 0 && points - lastStart == 1;
    p += 2ull * contours;
    // Skips the instructions by their stored length. This may land past `end`, so each read below
    // tests `p` first.
    p += 2 + r.U16(p);
    std::vector<unsigned char> flags;
    flags.reserve(points);
    while (flags.size() < points) {
        if (p >= end) return "its points are cut short";
        const unsigned f = r.U8(p++);
        unsigned repeat = 1;
        if (f & 8) {
            if (p >= end) return "its points are cut short";
            repeat += r.U8(p++);
        }
        // A repeat that runs past the last point is cut off: with 8 of 10 flags known, a repeat of
        // 5 adds 2.
        flags.insert(flags.end(), std::min<std::size_t>(repeat, points - flags.size()), static_cast<unsigned char>(f));
    }
    // A lone last contour means at least one point, so flags.back() exists here.
    if (lastAlone && !(flags.back() & 1)) return "its last contour is one point off the curve";
    // x then y, each a byte with its sign in the flags, a repeat, or two bytes.
    for (const unsigned shortBit : {2u, 4u}) {
        const unsigned sameBit = shortBit << 3;
        // Coordinates are stored as steps from the previous point. At most 65536 points, each
        // moving by at most 32768, keep the sum within 32 bits.
        std::int32_t v = 0;
        for (const unsigned char f : flags) {
            if (f & shortBit) {
                if (p + 1 > end) return "its points are cut short";
                v += f & sameBit ? r.U8(p) : -static_cast<std::int32_t>(r.U8(p));
                ++p;
            } else if (!(f & sameBit)) {
                if (p + 2 > end) return "its points are cut short";
                v += r.I16(p);
                p += 2;
            }
            // A sum of 40000 wraps to -25536 and so counts as 25536. Both axes share the one
            // extent.
            extent = std::max(extent, std::fabs(static_cast<double>(static_cast<std::int16_t>(v))));
        }
    }
    return {};
}

std::string CheckGlyph(Font& font, unsigned glyph, int level);

// A compound glyph: a list of other glyphs, each moved and scaled. Sets how
// deep the glyphs below it nest.
std::string CheckCompoundGlyph(Font& font, std::uint64_t at, std::uint64_t end, int level, int& height,
                               double& extent) {
    const Reader& r = font.r;
    std::uint64_t p = at + 10;
    for (;;) {
        if (p + 4 > end) return "cut short";
        const unsigned flags = r.U16(p), part = r.U16(p + 2);
        // The reader places parts by offset only (it skips no point-matching arguments).
        if (!(flags & 2)) return "a part is placed by matching points";
        // Offsets take two words or two bytes, and the scale none, one, two or four words. Flags
        // 0x0B mean 4 + 2 bytes, so the next part starts 10 bytes after this one.
        const std::uint64_t args = p + 4, scales = args + (flags & 1 ? 4 : 2);
        p = scales + (flags & 8 ? 2 : flags & 0x40 ? 4 : flags & 0x80 ? 8 : 0);
        if (p > end) return "cut short";
        if (part >= font.depth.size()) return fmt::format("it uses glyph {}, which the font does not have", part);
        // The part is walked before its depth and extent are used below. The index test above has
        // to come first, since CheckGlyph indexes its arrays unchecked.
        if (std::string problem = CheckGlyph(font, part, level + 1); !problem.empty()) return problem;
        height = std::max(height, font.depth[part] + 1);
        // Where the moved and scaled part can reach, as the reader computes it
        // (then kept in 16 bits, which a float beyond them would overflow).
        const double dx = flags & 1 ? r.I16(args) : static_cast<std::int8_t>(r.U8(args));
        const double dy = flags & 1 ? r.I16(args + 2) : static_cast<std::int8_t>(r.U8(args + 1));
        double m[4] = {1, 0, 0, 1};
        if (flags & 8) {
            // Scales are fixed-point with 14 fraction bits: 8192 is 0.5.
            m[0] = m[3] = r.I16(scales) / 16384.0;
        } else if (flags & 0x40) {
            m[0] = r.I16(scales) / 16384.0;
            m[3] = r.I16(scales + 2) / 16384.0;
        } else if (flags & 0x80) {
            for (int i = 0; i < 4; ++i) m[i] = r.I16(scales + 2 * i) / 16384.0;
        }
        const double e = font.extent[part];
        // An upper bound that puts both coordinates of the part at its extent. For e = 1000, a
        // plain scale of 0.5 and dx = 100, it gives 0.5 * (0.5 * 1000 + 100) = 300.
        const double reachX = std::hypot(m[0], m[1]) * ((std::fabs(m[0]) + std::fabs(m[2])) * e + std::fabs(dx));
        const double reachY = std::hypot(m[2], m[3]) * ((std::fabs(m[1]) + std::fabs(m[3])) * e + std::fabs(dy));
        if (reachX > 32767 || reachY > 32767) return "a part is moved or scaled beyond the glyph's range";
        extent = std::max({extent, reachX, reachY});
        // Bit 0x20 says another part follows; without it the list ends.
        if (!(flags & 0x20)) return {};
    }
}

// Checks a glyph met `level` compound glyphs deep, and keeps in depth[] how
// deep the glyphs below it nest, so each glyph is walked once.
std::string CheckGlyph(Font& font, unsigned glyph, int level) {
    if (font.depth[glyph] == -2) return fmt::format("glyph {}: a compound glyph contains itself", glyph);
    // A glyph already walked is judged from its stored depth: met at level 6 with depth 3, it
    // reaches 9 and is refused.
    if (font.depth[glyph] >= 0)
        return level + font.depth[glyph] > MAX_COMPOUND_DEPTH ? "its compound glyphs nest too deep" : std::string();
    // Stops the descent itself, so a long chain of parts cannot use up the stack before its depth
    // is known.
    if (level > MAX_COMPOUND_DEPTH) return "its compound glyphs nest too deep";
    const std::uint64_t at = font.glyf.offset + font.loca[glyph], end = font.glyf.offset + font.loca[glyph + 1];
    // Marked before its parts are walked, so coming back to this glyph further down is recognised
    // as a cycle.
    font.depth[glyph] = -2;
    int height = 0;
    std::string problem;
    // Equal offsets mean a blank glyph, which passes with depth 0 and extent 0.
    if (end > at) {
        if (end - at < 10) {
            problem = "cut short";
        } else {
            const int contours = font.r.I16(at);
            // The glyph's box sizes its picture; one turned inside out made
            // the rasterizer clear a negative number of bytes.
            if (font.r.I16(at + 2) > font.r.I16(at + 6) || font.r.I16(at + 4) > font.r.I16(at + 8))
                problem = "its box is inside out";
            else
                problem = contours >= 0
                              ? CheckSimpleGlyph(font.r, at, end, static_cast<unsigned>(contours), font.extent[glyph])
                              : CheckCompoundGlyph(font, at, end, level, height, font.extent[glyph]);
        }
    }
    font.depth[glyph] = height;
    if (problem.empty() && level + height > MAX_COMPOUND_DEPTH) problem = "its compound glyphs nest too deep";
    // A message that already names a glyph passes up unchanged, so a fault in glyph 7 met through
    // glyph 12 is reported as glyph 7's.
    return problem.empty() || problem.rfind("glyph ", 0) == 0 ? problem : fmt::format("glyph {}: {}", glyph, problem);
}

}  // namespace

std::string FontFileCheck::Problem(const std::vector<unsigned char>& data) {
    const Reader r(data);
    if (!r.Has(0, 12)) return "too short to be a font";
    const std::uint32_t version = r.U32(0);
    if (version != 0x00010000 && version != 0x74727565)  // TrueType outlines ("true")
        return "not a TrueType font";
    const unsigned tables = r.U16(4);
    if (!r.Has(12, 16ull * tables)) return "its table directory is cut short";
    // Covers unneeded tables too. From here on, staying within a table's length also means staying
    // within the file.
    for (unsigned i = 0; i < tables; ++i) {
        const std::uint64_t record = 12 + 16ull * i;
        if (!r.Has(r.U32(record + 8), r.U32(record + 12))) return fmt::format("table {} lies outside the file", i);
    }
    struct Needed {
        const char* tag;
        std::uint64_t minimum;
    };
    Table found[7];
    // The order must match the references bound below. The minimum sizes cover the fixed fields
    // read from each table, and an empty "glyf" is allowed.
    const Needed needed[7] = {{"head", 54}, {"hhea", 36}, {"maxp", 6}, {"cmap", 4},
                              {"hmtx", 4},  {"loca", 2},  {"glyf", 0}};
    for (int i = 0; i < 7; ++i) {
        found[i] = r.Find(needed[i].tag);
        if (!found[i].found) return fmt::format("it has no \"{}\" table", needed[i].tag);
        if (found[i].length < needed[i].minimum) return fmt::format("its \"{}\" table is cut short", needed[i].tag);
    }
    const Table &head = found[0], &hhea = found[1], &maxp = found[2], &cmap = found[3], &hmtx = found[4],
                &loca = found[5], &glyf = found[6];

    const unsigned unitsPerEm = r.U16(head.offset + 18);
    const int locaFormat = r.I16(head.offset + 50);
    if (unitsPerEm < 16 || unitsPerEm > 16384) return fmt::format("its units per em ({}) are out of range", unitsPerEm);
    if (locaFormat != 0 && locaFormat != 1) return "its glyph index format is unknown";
    // The reader divides by this difference when it scales to a pixel height, so zero must not
    // pass.
    if (r.I16(hhea.offset + 4) - r.I16(hhea.offset + 6) <= 0) return "its ascent is not above its descent";
    const unsigned longMetrics = r.U16(hhea.offset + 34);
    if (longMetrics == 0 || 4ull * longMetrics > hmtx.length) return "its \"hmtx\" table is cut short";
    if (std::string problem = CheckCmap(r, cmap); !problem.empty()) return problem;

    const unsigned glyphs = r.U16(maxp.offset + 4);
    const std::uint64_t entry = locaFormat ? 4 : 2;
    // One entry more than there are glyphs, since each glyph ends where the next begins: 100
    // glyphs with 2-byte entries need 202 bytes.
    if (entry * (glyphs + 1ull) > loca.length) return "its \"loca\" table is cut short";
    // Glyphs past the long metrics keep only their left side bearing.
    if (glyphs > longMetrics && 4ull * longMetrics + 2ull * (glyphs - longMetrics) > hmtx.length)
        return "its \"hmtx\" table is cut short";
    Font font{r, glyf, {}, std::vector<int>(glyphs, -1), std::vector<double>(glyphs, 0.0)};
    font.loca.resize(glyphs + 1ull);
    for (unsigned g = 0; g <= glyphs; ++g) {
        const std::uint64_t at = loca.offset + entry * g;
        // The short form stores half the offset, so 50 means byte 100.
        font.loca[g] = locaFormat ? r.U32(at) : 2ull * r.U16(at);
        // Offsets that never fall and stay inside the table give CheckGlyph a valid range for each
        // glyph.
        if (font.loca[g] > glyf.length || (g > 0 && font.loca[g] < font.loca[g - 1]))
            return fmt::format("glyph {} lies outside the \"glyf\" table", g);
    }
    // Each glyph starts at level 0, and those already walked as parts are answered from depth[].
    for (unsigned g = 0; g < glyphs; ++g)
        if (std::string problem = CheckGlyph(font, g, 0); !problem.empty()) return problem;
    return {};
}

}  // namespace brigade
