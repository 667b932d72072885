#include "render/FontAtlas.h"

#include <fmt/format.h>
#include <stb_truetype.h>

#include "platform/core/Log.h"
#include "render/FontFileCheck.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <utility>

namespace brigade {

namespace {

struct Range {
    int first;
    int count;
};
// Basic Latin, Latin-1, Latin Extended-A, Greek, Cyrillic, and the
// dashes, quotes and ellipsis of General Punctuation.
constexpr std::array<Range, 6> RANGES{{{32, 95}, {160, 96}, {256, 128}, {880, 144}, {1024, 256}, {0x2010, 24}}};
// Room around each glyph for its rim, and so the smaller copies of the
// picture do not bleed into the neighbours.
constexpr int PADDING = FontAtlas::OUTLINE_PIXELS * 2 + 2;

// Alpha spread by `radius` pixels in every direction (a round brush): the
// rim drawn around each glyph.
std::vector<unsigned char> Dilate(const std::vector<unsigned char>& alpha, int side, int radius) {
    std::vector<std::pair<int, int>> brush;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (dx * dx + dy * dy <= radius * radius + radius) brush.emplace_back(dx, dy);
    std::vector<unsigned char> out(alpha.size(), 0);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const unsigned char a = alpha[static_cast<std::size_t>(y * side + x)];
            if (a == 0) continue;
            for (auto [dx, dy] : brush) {
                const int px = x + dx, py = y + dy;
                if (px < 0 || py < 0 || px >= side || py >= side) continue;
                unsigned char& o = out[static_cast<std::size_t>(py * side + px)];
                if (o < a) o = a;
            }
        }
    return out;
}

}  // namespace

std::optional<FontAtlas> FontAtlas::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = fmt::format("{}: cannot be read", file.string());
        return std::nullopt;
    }
    std::error_code ec;
    if (const std::uintmax_t size = std::filesystem::file_size(file, ec); !ec && size > MAX_FILE_BYTES) {
        error = fmt::format("{}: {} bytes is too large for a font (at most {})", file.string(), size, MAX_FILE_BYTES);
        return std::nullopt;
    }
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromData(data, file.string(), error);
}

std::optional<FontAtlas> FontAtlas::LoadFirst(const std::vector<std::filesystem::path>& files, std::string& error) {
    error.clear();
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::string problem;
        if (std::optional<FontAtlas> atlas = Load(files[i], problem)) return atlas;
        if (i + 1 < files.size()) Log::Error("{}; using {} instead", problem, files[i + 1].string());
        error += (error.empty() ? "" : "; ") + problem;
    }
    return std::nullopt;
}

std::optional<FontAtlas> FontAtlas::FromData(const std::vector<unsigned char>& data, const std::string& name,
                                             std::string& error) {
    // The font reader follows the file's offsets without checking them.
    if (std::string problem = FontFileCheck::Problem(data); !problem.empty()) {
        error = fmt::format("{}: not a usable TrueType font ({})", name, problem);
        return std::nullopt;
    }
    stbtt_fontinfo info;
    if (stbtt_GetFontOffsetForIndex(data.data(), 0) != 0 || !stbtt_InitFont(&info, data.data(), 0)) {
        error = fmt::format("{}: not a TrueType font", name);
        return std::nullopt;
    }

    // Only what the font has goes in: runs of consecutive code points it
    // draws, one pack range each, so the pack fails only when it is full.
    struct Run {
        int first;
        int count;
    };
    std::vector<Run> runs;
    for (const Range& r : RANGES)
        for (int cp = r.first; cp < r.first + r.count; ++cp) {
            // The character map may name a glyph the font does not have,
            // and the reader would then read its metrics past the table.
            const int glyph = stbtt_FindGlyphIndex(&info, cp);
            if (glyph <= 0 || glyph >= info.numGlyphs) continue;
            if (!runs.empty() && runs.back().first + runs.back().count == cp)
                ++runs.back().count;
            else
                runs.push_back({cp, 1});
        }
    int total = 0;
    for (const Run& r : runs) total += r.count;
    std::vector<stbtt_packedchar> packed(static_cast<std::size_t>(total));
    std::vector<stbtt_pack_range> ranges;
    int offset = 0;
    for (const Run& r : runs) {
        ranges.push_back({BAKE_SIZE, r.first, nullptr, r.count, packed.data() + offset, 0, 0});
        offset += r.count;
    }

    FontAtlas atlas;
    std::vector<unsigned char> alpha;
    bool fitted = false;
    for (int side : {1024, 2048}) {
        atlas._width = atlas._height = side;
        alpha.assign(static_cast<std::size_t>(side * side), 0);
        stbtt_pack_context pack;
        if (!stbtt_PackBegin(&pack, alpha.data(), side, side, 0, PADDING, nullptr)) break;
        fitted = stbtt_PackFontRanges(&pack, data.data(), 0, ranges.data(), static_cast<int>(ranges.size())) != 0;
        stbtt_PackEnd(&pack);
        if (fitted) break;
    }
    if (!fitted) {
        error = fmt::format("{}: its glyphs do not fit a 2048 x 2048 atlas", name);
        return std::nullopt;
    }

    const float scale = stbtt_ScaleForPixelHeight(&info, BAKE_SIZE);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    atlas._ascent = static_cast<float>(ascent) * scale;
    atlas._descent = static_cast<float>(descent) * scale;
    atlas._lineGap = static_cast<float>(gap) * scale;

    const float w = static_cast<float>(atlas._width), h = static_cast<float>(atlas._height);
    offset = 0;
    for (const Run& r : runs)
        for (int i = 0; i < r.count; ++i, ++offset) {
            const stbtt_packedchar& p = packed[static_cast<std::size_t>(offset)];
            // Blank glyphs (the space) keep an empty box and are never drawn.
            const float m = p.x1 > p.x0 && p.y1 > p.y0 ? static_cast<float>(OUTLINE_PIXELS) : 0.0f;
            atlas._glyphs[static_cast<char32_t>(r.first + i)] = {p.xoff - m,     -p.yoff2 - m,   p.xoff2 + m,
                                                                 -p.yoff + m,    (p.x0 - m) / w, (p.y0 - m) / h,
                                                                 (p.x1 + m) / w, (p.y1 + m) / h, p.xadvance};
        }
    atlas._fallback = atlas._glyphs.count(U'?') ? atlas._glyphs[U'?'] : Glyph{};

    const std::vector<unsigned char> rim = Dilate(alpha, atlas._width, OUTLINE_PIXELS);
    atlas._pixels.resize(alpha.size() * 4);
    atlas._outlined.resize(alpha.size() * 4);
    for (std::size_t i = 0; i < alpha.size(); ++i) {
        std::uint8_t* plain = &atlas._pixels[i * 4];
        plain[0] = plain[1] = plain[2] = 255;
        plain[3] = alpha[i];
        // White where the glyph is, black in the rim around it; tinting
        // colours the glyph and leaves the rim dark.
        std::uint8_t* outlined = &atlas._outlined[i * 4];
        outlined[0] = outlined[1] = outlined[2] = alpha[i];
        outlined[3] = std::max(alpha[i], rim[i]);
    }
    return atlas;
}

const FontAtlas::Glyph& FontAtlas::Find(char32_t codePoint) const {
    auto it = _glyphs.find(codePoint);
    return it != _glyphs.end() ? it->second : _fallback;
}

}  // namespace brigade
