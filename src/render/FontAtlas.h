#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace brigade {

// A TrueType font rendered once into two RGBA pictures with the metrics to
// lay text out: plain (white, the glyph shapes in alpha) and outlined (the
// same glyphs in white inside a dark rim), so outlined text costs one quad
// per glyph like plain text. Covers Latin with its accents, Greek and
// Cyrillic, enough for every rival name; other characters fall back to '?'.
class FontAtlas {
public:
    // Pixel size the glyphs are drawn at; text at other sizes is scaled.
    static constexpr float BAKE_SIZE = 64;

    // Width of the outlined picture's rim, in atlas pixels.
    static constexpr int OUTLINE_PIXELS = 4;

    // Sizes are in atlas pixels at BAKE_SIZE; offsets are from the pen on
    // the baseline, y up. The box takes in the rim of the outlined picture.
    struct Glyph {
        float left, bottom, right, top;
        float u0, v0, u1, v1;
        float advance;
    };

    static constexpr const char* BOLD_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr const char* REGULAR_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // Nullopt with a message naming the file when it cannot be read or is
    // not a font.
    static std::optional<FontAtlas> Load(const std::filesystem::path& file, std::string& error);
    // The first of the files that is a usable font; each one before it is
    // named in an error message. Nullopt with every file's fault when none is.
    static std::optional<FontAtlas> LoadFirst(const std::vector<std::filesystem::path>& files, std::string& error);
    // The same from the file's bytes; `name` heads the message.
    static std::optional<FontAtlas> FromData(const std::vector<unsigned char>& data, const std::string& name,
                                             std::string& error);
    // The shipped faces are under 1 MB.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 64u << 20;

    // The glyph of a code point, or the fallback's.
    const Glyph& Find(char32_t codePoint) const;
    // Baseline to baseline at BAKE_SIZE.
    float lineHeight() const { return _ascent - _descent + _lineGap; }
    float ascent() const { return _ascent; }
    float descent() const { return _descent; }

    int width() const { return _width; }
    int height() const { return _height; }
    const std::vector<std::uint8_t>& pixels() const { return _pixels; }
    const std::vector<std::uint8_t>& outlinedPixels() const { return _outlined; }

private:
    std::unordered_map<char32_t, Glyph> _glyphs;
    Glyph _fallback{};
    float _ascent = 0, _descent = 0, _lineGap = 0;
    int _width = 0, _height = 0;
    std::vector<std::uint8_t> _pixels;
    std::vector<std::uint8_t> _outlined;
};

}  // namespace brigade
