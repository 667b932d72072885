#pragma once
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "render/DrawList.h"
#include "render/EffectPainter.h"
#include "render/Fonts.h"
#include "render/MeshPass.h"
#include "render/OcclusionFade.h"
#include "render/QuadBatch.h"
#include "render/RenderView.h"
#include "render/SpriteTextures.h"
#include "render/Texture.h"
#include "render/UiPainter.h"

namespace brigade {

class Scene;

// Draws a scene as its components describe it: the city and its people,
// shadows, effects, labels, then the UI canvases on top. It reads
// components and the clock and never writes game state, so skipping a
// frame's drawing changes nothing in the game.
class Renderer {
public:
    // Needs a current GL 3.3 context. Null with the reason on failure.
    static std::unique_ptr<Renderer> Create(std::string& error);

    void Render(const Scene& scene, const RenderView& view);
    // What must stay in sight from the next frames on: whatever stands
    // between the eye and these points is drawn see-through.
    void SetFocus(std::span<const Vector3> points) { _focus.assign(points.begin(), points.end()); }
    // The level viewer looks at the city without the game's screens.
    void SetDrawScreenUi(bool value) { _drawScreenUi = value; }
    const DrawList& lastDrawList() const { return _list; }

private:
    Renderer() = default;
    void DrawBlobs(const RenderView& view);
    void DrawWorldOverlays(const RenderView& view);
    // Labels, sprites and world canvases, either those drawn into the city or
    // those drawn over it.
    void DrawWorldWidgets(bool overWorld);
    void DrawEffects(const RenderView& view, bool additive);
    void DrawScreenUi(const RenderView& view);

    MeshPass _meshes;
    QuadBatch _quads;
    Texture _white;
    Texture _disc;
    Texture _roundedSquare;
    Texture _flame;
    Texture _puff;
    Texture _droplet;
    EffectTextures _effectTextures;
    OcclusionFade _fade;
    std::vector<Vector3> _focus;
    std::optional<float> _lastDrawn;  // unscaled time
    std::unique_ptr<Fonts> _fonts;
    std::unique_ptr<SpriteTextures> _sprites;
    std::unique_ptr<UiPainter> _painter;
    DrawList _list;
    bool _drawScreenUi = true;
};

}  // namespace brigade
