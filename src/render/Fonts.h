#pragma once
#include <memory>
#include <string>

#include "render/FontAtlas.h"
#include "render/Texture.h"

namespace brigade {

// The game's two faces of DejaVu Sans, bold (the default everywhere) and
// regular, with their pictures on the GPU.
class Fonts {
public:
    struct Face {
        FontAtlas atlas;
        Texture texture;
        Texture outlined;
    };
    // Null with the reason when the bold face is missing; a missing regular
    // face falls back to bold.
    static std::unique_ptr<Fonts> Load(std::string& error);
    const Face& face(bool bold) const { return bold || !_regular ? *_bold : *_regular; }

private:
    std::unique_ptr<Face> _bold;
    std::unique_ptr<Face> _regular;
};

}  // namespace brigade
