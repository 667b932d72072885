#pragma once
#include <vector>

#include "platform/core/Vector2.h"
#include "render/Fonts.h"
#include "render/Gl.h"
#include "render/ImageFill.h"
#include "render/Matrix4.h"
#include "render/TextLayout.h"

namespace brigade {

class Canvas;
class Graphic;
class QuadBatch;
class SpriteTextures;
class SpriteRenderer;
class TextMesh;
struct Color;

// Turns UI graphics and world labels into textured triangles. Overlay
// canvases come out in screen pixels, world canvases and labels in the world.
class UiPainter {
public:
    UiPainter(QuadBatch& batch, SpriteTextures& sprites, const Fonts& fonts)
        : _batch(batch), _sprites(sprites), _fonts(fonts) {}

    // Every graphic of the canvas (and of canvases inside it), in order.
    void PaintCanvas(const Canvas& canvas);
    void PaintLabel(const TextMesh& label);
    void PaintSprite(const SpriteRenderer& sprite);

    // Light text gets a dark rim so it reads over a bright city.
    static bool NeedsOutline(const Color& color);

private:
    void PaintGraphic(const Graphic& graphic, const Canvas& canvas, float groupAlpha);
    template <class Place>
    void PaintGlyphs(const Fonts::Face& face, const Color& color, const Place& place);

    QuadBatch& _batch;
    SpriteTextures& _sprites;
    const Fonts& _fonts;
    std::vector<Graphic*> _graphics;
    std::vector<float> _groupAlphas;
    std::vector<Vector2> _polygon;
    std::vector<GlyphQuad> _glyphs;
};

}  // namespace brigade
