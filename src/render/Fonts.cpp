/*
 * Loads the bold and regular faces, pairing each atlas with textures of its plain and outlined
 * pixels. Bold has to load or the whole load fails.
 */
#include "render/Fonts.h"

#include "platform/core/Log.h"

namespace brigade {

namespace {
std::unique_ptr<Fonts::Face> MakeFace(FontAtlas atlas) {
    // Both textures read the atlas's pixels, so they are made before the atlas is moved into the
    // face.
    Texture texture = Texture::FromPixels(atlas.width(), atlas.height(), atlas.pixels(), true);
    Texture outlined = Texture::FromPixels(atlas.width(), atlas.height(), atlas.outlinedPixels(), true);
    return std::make_unique<Fonts::Face>(Fonts::Face{std::move(atlas), std::move(texture), std::move(outlined)});
}
}  // namespace

std::unique_ptr<Fonts> Fonts::Load(std::string& error) {
    std::unique_ptr<Fonts> fonts(new Fonts());
    // The regular font is the second candidate for the bold face.
    std::optional<FontAtlas> bold = FontAtlas::LoadFirst({FontAtlas::BOLD_FONT, FontAtlas::REGULAR_FONT}, error);
    if (!bold) return nullptr;
    fonts->_bold = MakeFace(std::move(*bold));
    std::string regularError;
    if (std::optional<FontAtlas> regular = FontAtlas::Load(FontAtlas::REGULAR_FONT, regularError))
        fonts->_regular = MakeFace(std::move(*regular));
    else
        Log::Warning("{}; regular text is drawn bold", regularError);
    return fonts;
}

}  // namespace brigade
