/*
 * Converts graphics, labels and sprites into triangles for the shared quad batch. Every path works
 * out a local shape, maps its corners through the object's transform and picks a texture from the
 * fonts or the sprite cache. The batch receives things in the order they are painted. The glyph,
 * polygon and graphics lists are members reused between calls to save allocations, so each is
 * refilled before use.
 */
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

Vector3 OnCanvas(const Canvas& canvas, Vector2 p) { return canvas.CanvasToWorld(p); }

}  // namespace

// A weighted brightness in which green counts most: white gives 1 and pure green 0.72, so both get
// the rim, while pure red gives 0.21 and does not. Alpha plays no part.
bool UiPainter::NeedsOutline(const Color& color) {
    return 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b > 0.55f;
}

// `place` maps a point of the layout to its final position, which lets canvas text and world
// labels share this code. Corners go round from the lower left.
template <class Place>
void UiPainter::PaintGlyphs(const Fonts::Face& face, const Color& color, const Place& place) {
    const GLuint texture = NeedsOutline(color) ? face.outlined.id() : face.texture.id();
    for (const GlyphQuad& g : _glyphs)
        _batch.Quad(texture, place({g.min.x, g.min.y}), place({g.max.x, g.min.y}), place({g.max.x, g.max.y}),
                    place({g.min.x, g.max.y}), g.uvMin, g.uvMax, color);
}

void UiPainter::PaintCanvas(const Canvas& canvas) {
    // The two lists run in parallel: entry i of the alphas belongs to graphic i.
    _graphics.clear();
    _groupAlphas.clear();
    canvas.CollectGraphics(_graphics, &_groupAlphas);
    for (std::size_t i = 0; i < _graphics.size(); ++i) PaintGraphic(*_graphics[i], canvas, _groupAlphas[i]);
}

void UiPainter::PaintGraphic(const Graphic& graphic, const Canvas& canvas, float groupAlpha) {
    if (!graphic.drawsGeometry()) return;
    const RectTransform* rect = graphic.rectTransform();
    if (!rect) return;
    const Rect local = rect->localRect();
    // Points take two steps, from the rectangle to the canvas and from there to the canvas's
    // output space.
    const Affine2D toCanvas = rect->localToCanvas();
    auto place = [&](Vector2 p) { return OnCanvas(canvas, toCanvas.Apply(p)); };
    // Group alpha multiplies the graphic's own: 0.5 inside a group at 0.5 draws at 0.25.
    const Color color = graphic.color().WithAlpha(graphic.color().a * groupAlpha);

    if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
        // The polygon comes in unit coordinates of the rectangle. With fewer than three corners
        // there is no area to draw.
        ImageFill::Polygon(image->fillMethod, image->fillOrigin, image->fillClockwise, image->fillAmount(), _polygon);
        if (_polygon.size() < 3) return;
        const GLuint texture = _sprites.Get(image->sprite);
        // Pictures are stored top row first.
        auto vertex = [&](Vector2 unit) {
            // The same unit point gives both position and texture coordinate, so a partly filled
            // image is cut off, not squeezed.
            const Vector2 p{local.x + unit.x * local.width, local.y + unit.y * local.height};
            return QuadBatch::At(place(p), {unit.x, 1 - unit.y}, color);
        };
        // The polygon is drawn as a fan around its first corner: five corners make three
        // triangles.
        const QuadBatch::Vertex first = vertex(_polygon[0]);
        for (std::size_t i = 1; i + 1 < _polygon.size(); ++i)
            _batch.Triangle(texture, first, vertex(_polygon[i]), vertex(_polygon[i + 1]));
    } else if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
        const Fonts::Face& face = _fonts.face(text->bold);
        // Layout appends, so the glyphs of the previous text must go first.
        _glyphs.clear();
        const float lineHeight = static_cast<float>(text->fontSize);
        TextLayout::Layout(face.atlas, text->text(), lineHeight, text->alignment, local, _glyphs);
        PaintGlyphs(face, color, place);
    }
}

void UiPainter::PaintLabel(const TextMesh& label) {
    const Transform& t = label.transform();
    const Matrix4 world = Matrix4::TRS(t.position(), t.rotation(), t.lossyScale());
    const Fonts::Face& face = _fonts.face(label.bold);
    _glyphs.clear();
    // In an empty rectangle at the origin the alignment acts as an anchor: the text sits around
    // the object's own position.
    TextLayout::Layout(face.atlas, label.text(), label.lineHeight, label.anchor, Rect{}, _glyphs);
    PaintGlyphs(face, label.color(), [&](Vector2 p) { return world.MultiplyPoint({p.x, p.y, 0}); });
}

void UiPainter::PaintSprite(const SpriteRenderer& sprite) {
    const Transform& t = sprite.transform();
    const Matrix4 world = Matrix4::TRS(t.position(), t.rotation(), t.lossyScale());
    // Half sizes centre the picture on the object. The v coordinates below run from 1 to 0 because
    // the top row is stored first.
    const float w = sprite.size.x * 0.5f, h = sprite.size.y * 0.5f;
    _batch.Quad(_sprites.Get(sprite.sprite), world.MultiplyPoint({-w, -h, 0}), world.MultiplyPoint({w, -h, 0}),
                world.MultiplyPoint({w, h, 0}), world.MultiplyPoint({-w, h, 0}), {0, 1}, {1, 0}, sprite.color());
}

}  // namespace brigade
