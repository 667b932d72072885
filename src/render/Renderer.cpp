#include "render/Renderer.h"

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/TextMesh.h"
#include "render/EffectPainter.h"
#include "render/SceneCollector.h"
#include "render/SoftShapes.h"

namespace brigade {

namespace {
constexpr Color SKY = Color::FromBytes(168, 210, 236);
constexpr int SOFT_SHAPE_SIZE = 64;

// A canvas inside another is drawn as part of the outer one.
bool IsNested(const Canvas& canvas) {
    const Transform* parent = canvas.transform().parent();
    return parent && parent->gameObject().GetComponentInParent<Canvas>() != nullptr;
}
}  // namespace

std::unique_ptr<Renderer> Renderer::Create(std::string& error) {
    std::unique_ptr<Renderer> r(new Renderer());
    if (!r->_meshes.Init(error) || !r->_quads.Init(error)) return nullptr;
    r->_fonts = Fonts::Load(error);
    if (!r->_fonts) return nullptr;
    r->_white = Texture::FromPixels(1, 1, {255, 255, 255, 255}, false);
    r->_disc = Texture::FromPixels(SOFT_SHAPE_SIZE, SOFT_SHAPE_SIZE, SoftShapes::Disc(SOFT_SHAPE_SIZE), true);
    r->_roundedSquare =
        Texture::FromPixels(SOFT_SHAPE_SIZE, SOFT_SHAPE_SIZE, SoftShapes::RoundedSquare(SOFT_SHAPE_SIZE), true);
    r->_flame = Texture::FromPixels(SOFT_SHAPE_SIZE, SOFT_SHAPE_SIZE, SoftShapes::Flame(SOFT_SHAPE_SIZE), true);
    r->_puff = Texture::FromPixels(SOFT_SHAPE_SIZE, SOFT_SHAPE_SIZE, SoftShapes::Puff(SOFT_SHAPE_SIZE), true);
    r->_droplet = Texture::FromPixels(SOFT_SHAPE_SIZE, SOFT_SHAPE_SIZE, SoftShapes::Droplet(SOFT_SHAPE_SIZE), true);
    r->_effectTextures = {r->_disc.id(), r->_flame.id(), r->_puff.id(), r->_droplet.id()};
    r->_sprites = std::make_unique<SpriteTextures>(r->_white.id());
    r->_painter = std::make_unique<UiPainter>(r->_quads, *r->_sprites, *r->_fonts);
    return r;
}

void Renderer::Render(const Scene& scene, const RenderView& view) {
    const Matrix4 viewProjection = view.viewProjection();
    // Fades run on the real clock since the last drawn frame, so a picture
    // taken seconds after the last one shows every fade finished.
    const float now = Time::unscaledTime();
    _fade.BeginFrame(_lastDrawn ? now - *_lastDrawn : 1.0f);
    _lastDrawn = now;
    SceneCollector::Collect(scene, Time::time(), _list, &view, &_fade, _focus);
    _fade.EndFrame();

    glViewport(0, 0, view.width, view.height);
    glClearColor(SKY.r, SKY.g, SKY.b, 1);
    glClearDepth(1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // The world's view matrix mirrors z, so outward faces arrive clockwise.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    _meshes.DrawGround(_list.ground, viewProjection);

    // Shadows lie on whatever ground was drawn, however high it sits, and
    // what stands on them is drawn over them afterwards.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    DrawBlobs(view);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    _meshes.Draw(_list.solid, viewProjection);

    // See-through things test against the solid world but do not hide each
    // other. Faded shapes keep their back faces out, so a box is one layer
    // thick; they write no depth, so a fire on a faded roof stays bright.
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    _meshes.DrawFaded(_list.faded, viewProjection, view.position);
    glDisable(GL_CULL_FACE);
    _meshes.Draw(_list.translucent, viewProjection);
    DrawWorldOverlays(view);
    glDepthMask(GL_TRUE);

    glDisable(GL_DEPTH_TEST);
    if (_drawScreenUi) DrawScreenUi(view);
    glDisable(GL_BLEND);
}

void Renderer::DrawBlobs(const RenderView& view) {
    _quads.Begin(view.viewProjection());
    for (const GroundBlob& b : _list.blobs) {
        const Vector3 ax = b.axisX * b.halfWidth;
        const Vector3 az = Vector3::Cross(b.axisX, Vector3::up()) * b.halfDepth;
        const GLuint texture = b.round ? _disc.id() : _roundedSquare.id();
        _quads.Quad(texture, b.centre - ax - az, b.centre + ax - az, b.centre + ax + az, b.centre - ax + az, {0, 0},
                    {1, 1}, Color(0.05f, 0.07f, 0.12f, b.strength));
    }
    _quads.End();
}

void Renderer::DrawEffects(const RenderView& view, bool additive) {
    _quads.Begin(view.viewProjection());
    for (const ParticleSystem* effect : _list.effects)
        if (EffectPainter::IsAdditive(effect->look) == additive)
            EffectPainter::PaintParticles(_quads, _effectTextures, *effect, view, Time::time(), _list.walls);
    _quads.End();
}

void Renderer::DrawWorldOverlays(const RenderView& view) {
    DrawEffects(view, false);
    // Flames and embers add light, so where they crowd they burn white-hot.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    DrawEffects(view, true);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    _quads.Begin(view.viewProjection());
    for (const LineRenderer* line : _list.lines) EffectPainter::PaintLine(_quads, _white.id(), *line, view);
    DrawWorldWidgets(false);
    _quads.End();
    // What sits over the city goes last, untested against it, in the same
    // order among itself.
    glDisable(GL_DEPTH_TEST);
    _quads.Begin(view.viewProjection());
    DrawWorldWidgets(true);
    _quads.End();
    glEnable(GL_DEPTH_TEST);
}

void Renderer::DrawWorldWidgets(bool overWorld) {
    for (const TextMesh* label : _list.labelsUnder)
        if (label->overWorld == overWorld) _painter->PaintLabel(*label);
    for (const SpriteRenderer* sprite : _list.sprites)
        if (sprite->overWorld == overWorld) _painter->PaintSprite(*sprite);
    for (const TextMesh* label : _list.labels)
        if (label->overWorld == overWorld) _painter->PaintLabel(*label);
    for (const Canvas* canvas : Canvas::activeCanvases())
        if (canvas->renderMode == CanvasRenderMode::WorldSpace && canvas->overWorld == overWorld && !IsNested(*canvas))
            _painter->PaintCanvas(*canvas);
}

void Renderer::DrawScreenUi(const RenderView& view) {
    _quads.Begin(Matrix4::Orthographic(0, static_cast<float>(view.width), 0, static_cast<float>(view.height), -1, 1));
    for (const Canvas* canvas : Canvas::activeCanvases())
        if (canvas->renderMode == CanvasRenderMode::ScreenSpaceOverlay && !IsNested(*canvas))
            _painter->PaintCanvas(*canvas);
    _quads.End();
}

}  // namespace brigade
