#pragma once
#include <cstdint>
#include <vector>

#include "render/Gl.h"

namespace brigade {

// An RGBA texture on the GPU, owned.
class Texture {
public:
    Texture() = default;
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    Texture(Texture&& o) noexcept;
    Texture& operator=(Texture&& o) noexcept;

    // `pixels` is width * height RGBA bytes, first row at the top.
    static Texture FromPixels(int width, int height, const std::vector<std::uint8_t>& pixels, bool mipmaps);

    GLuint id() const { return _id; }
    int width() const { return _width; }
    int height() const { return _height; }

private:
    GLuint _id = 0;
    int _width = 0;
    int _height = 0;
};

}  // namespace brigade
