#include "render/Fonts.h"

#include "platform/core/Log.h"

namespace brigade {

namespace {
std::unique_ptr<Fonts::Face> LoadFace(const char* file, std::string& error) {
    std::optional<FontAtlas> atlas = FontAtlas::Load(file, error);
    if (!atlas) return nullptr;
    Texture texture = Texture::FromPixels(atlas->width(), atlas->height(), atlas->pixels(), true);
    Texture outlined = Texture::FromPixels(atlas->width(), atlas->height(), atlas->outlinedPixels(), true);
    return std::make_unique<Fonts::Face>(Fonts::Face{std::move(*atlas), std::move(texture), std::move(outlined)});
}
}  // namespace

std::unique_ptr<Fonts> Fonts::Load(std::string& error) {
    std::unique_ptr<Fonts> fonts(new Fonts());
    fonts->_bold = LoadFace(FontAtlas::BOLD_FONT, error);
    if (!fonts->_bold) return nullptr;
    std::string regularError;
    fonts->_regular = LoadFace(FontAtlas::REGULAR_FONT, regularError);
    if (!fonts->_regular) Log::Warning("{}; regular text is drawn bold", regularError);
    return fonts;
}

}  // namespace brigade
