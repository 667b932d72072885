#pragma once
#include <string>
#include <unordered_map>

#include "platform/graphics/Sprite.h"
#include "render/Texture.h"

namespace brigade {

// Pictures of sprites, loaded from the resources folder the first time one
// is drawn. A sprite that cannot be loaded is reported once, by name, and
// drawn as a plain tinted rectangle.
class SpriteTextures {
public:
    explicit SpriteTextures(GLuint fallback) : _fallback(fallback) {}
    GLuint Get(const Sprite& sprite);

private:
    GLuint _fallback;
    std::unordered_map<std::string, Texture> _loaded;
};

}  // namespace brigade
