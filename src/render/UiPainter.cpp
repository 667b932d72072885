#include "render/UiPainter.h"

#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"
#include "render/Fonts.h"
#include "render/QuadBatch.h"
#include "render/SpriteTextures.h"

namespace brigade {

namespace {

constexpr Color OUTLINE = Color(0.07f, 0.08f, 0.12f, 1);
// Rim width as a share of the line height, and the directions it is drawn in.
constexpr float OUTLINE_WIDTH = 0.05f;
constexpr Vector2 OUTLINE_DIRECTIONS[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};

Vector3 OnCanvas(const Canvas& canvas, Vector2 p) { return canvas.CanvasToWorld(p); }

}  // namespace

bool UiPainter::NeedsOutline(const Color& color) { return 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b > 0.55f; }

template <class Place>
void UiPainter::PaintGlyphs(GLuint texture, const Color& color, float lineHeight, const Place& place) {
    auto quads = [&](Vector2 shift, const Color& c) {
        for (const GlyphQuad& g : _glyphs) {
            const Vector2 a = g.min + shift, b = g.max + shift;
            _batch.Quad(texture, place({a.x, a.y}), place({b.x, a.y}), place({b.x, b.y}), place({a.x, b.y}), g.uvMin,
                        g.uvMax, c);
        }
    };
    if (NeedsOutline(color)) {
        const Color rim = OUTLINE.WithAlpha(color.a * 0.9f);
        for (Vector2 d : OUTLINE_DIRECTIONS) quads(d * (lineHeight * OUTLINE_WIDTH), rim);
    }
    quads({0, 0}, color);
}

void UiPainter::PaintCanvas(const Canvas& canvas) {
    _graphics.clear();
    canvas.CollectGraphics(_graphics);
    for (const Graphic* g : _graphics) PaintGraphic(*g, canvas);
}

void UiPainter::PaintGraphic(const Graphic& graphic, const Canvas& canvas) {
    if (!graphic.drawsGeometry()) return;
    const RectTransform* rect = graphic.rectTransform();
    if (!rect) return;
    const Rect local = rect->localRect();
    const Affine2D toCanvas = rect->localToCanvas();
    auto place = [&](Vector2 p) { return OnCanvas(canvas, toCanvas.Apply(p)); };

    if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
        ImageFill::Polygon(image->fillMethod, image->fillOrigin, image->fillClockwise, image->fillAmount(), _polygon);
        if (_polygon.size() < 3) return;
        const GLuint texture = _sprites.Get(image->sprite);
        const Color color = graphic.color();
        // Pictures are stored top row first.
        auto vertex = [&](Vector2 unit) {
            const Vector2 p{local.x + unit.x * local.width, local.y + unit.y * local.height};
            return QuadBatch::At(place(p), {unit.x, 1 - unit.y}, color);
        };
        const QuadBatch::Vertex first = vertex(_polygon[0]);
        for (std::size_t i = 1; i + 1 < _polygon.size(); ++i)
            _batch.Triangle(texture, first, vertex(_polygon[i]), vertex(_polygon[i + 1]));
    } else if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
        const Fonts::Face& face = _fonts.face(text->bold);
        _glyphs.clear();
        const float lineHeight = static_cast<float>(text->fontSize);
        TextLayout::Layout(face.atlas, text->text(), lineHeight, text->alignment, local, _glyphs);
        PaintGlyphs(face.texture.id(), graphic.color(), lineHeight, place);
    }
}

void UiPainter::PaintLabel(const TextMesh& label) {
    const Transform& t = label.transform();
    const Matrix4 world = Matrix4::TRS(t.position(), t.rotation(), t.lossyScale());
    const Fonts::Face& face = _fonts.face(label.bold);
    _glyphs.clear();
    TextLayout::Layout(face.atlas, label.text(), label.lineHeight, label.anchor, Rect{}, _glyphs);
    PaintGlyphs(face.texture.id(), label.color(), label.lineHeight,
                [&](Vector2 p) { return world.MultiplyPoint({p.x, p.y, 0}); });
}

void UiPainter::PaintSprite(const SpriteRenderer& sprite) {
    const Transform& t = sprite.transform();
    const Matrix4 world = Matrix4::TRS(t.position(), t.rotation(), t.lossyScale());
    const float w = sprite.size.x * 0.5f, h = sprite.size.y * 0.5f;
    _batch.Quad(_sprites.Get(sprite.sprite), world.MultiplyPoint({-w, -h, 0}), world.MultiplyPoint({w, -h, 0}),
                world.MultiplyPoint({w, h, 0}), world.MultiplyPoint({-w, h, 0}), {0, 1}, {1, 0}, sprite.color());
}

}  // namespace brigade
