#include "render/Texture.h"

#include <utility>

namespace brigade {

Texture::~Texture() {
    if (_id) glDeleteTextures(1, &_id);
}

Texture::Texture(Texture&& o) noexcept : _id(o._id), _width(o._width), _height(o._height) { o._id = 0; }

Texture& Texture::operator=(Texture&& o) noexcept {
    std::swap(_id, o._id);
    std::swap(_width, o._width);
    std::swap(_height, o._height);
    return *this;
}

Texture Texture::FromPixels(int width, int height, const std::vector<std::uint8_t>& pixels, bool mipmaps) {
    Texture t;
    t._width = width;
    t._height = height;
    glGenTextures(1, &t._id);
    glBindTexture(GL_TEXTURE_2D, t._id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        // Bilinear from the copy nearest the drawn size, not a blend of two: on the
        // software rasteriser a blend samples twice, and text, icons and soft
        // shadows are drawn near one copy's size, where the two hardly differ.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return t;
}

}  // namespace brigade
