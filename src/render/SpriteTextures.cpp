/*
 * Looks up a sprite's texture by name and, on the first request, resolves, checks, decodes and
 * uploads its file. Failures are stored as well, as textures with id 0, so a bad file is neither
 * read nor logged again. Callers get the fallback texture in that case.
 */
#include "render/SpriteTextures.h"

#include <stb_image.h>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace brigade {

namespace {
// The largest side a sprite may have: the shipped pictures are 512 at most,
// and a 4096 square already takes 64 MB of memory before its mipmaps.
constexpr int MAX_SIDE = 4096;
}  // namespace

GLuint SpriteTextures::Get(const Sprite& sprite) {
    if (!sprite) return _fallback;
    auto it = _loaded.find(sprite.name);
    // An entry with id 0 is an earlier failure.
    if (it != _loaded.end()) return it->second.id() ? it->second.id() : _fallback;

    Texture texture;
    std::string error;
    if (auto file = Resources::Resolve(sprite.name, &error)) {
        int w = 0, h = 0, channels = 0;
        // stbi_info reads the size without decoding, so an oversized picture is turned away before
        // its pixels take memory.
        if (stbi_info(file->string().c_str(), &w, &h, &channels) && (w > MAX_SIDE || h > MAX_SIDE)) {
            Log::Error("sprite {}: {} is {}x{} pixels; a picture may be at most {} on each side", sprite.name,
                       file->string(), w, h, MAX_SIDE);
        } else if (stbi_uc* data = stbi_load(file->string().c_str(), &w, &h, &channels, 4)) {
            std::vector<std::uint8_t> pixels(data, data + static_cast<std::size_t>(w) * h * 4);
            stbi_image_free(data);
            texture = Texture::FromPixels(w, h, pixels, true);
        } else {
            Log::Error("sprite {}: {} is not a picture we can read ({})", sprite.name, file->string(),
                       stbi_failure_reason());
        }
    } else {
        Log::Error("sprite {}: {}", sprite.name, error);
    }
    // The id is taken before the move, which leaves `texture` with 0.
    const GLuint id = texture.id();
    _loaded.emplace(sprite.name, std::move(texture));
    return id ? id : _fallback;
}

}  // namespace brigade
