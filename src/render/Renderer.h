#pragma once
#include <memory>
#include <string>

#include "render/DrawList.h"
#include "render/Fonts.h"
#include "render/MeshPass.h"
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
    // The level viewer looks at the city without the game's screens.
    void SetDrawScreenUi(bool value) { _drawScreenUi = value; }
    const DrawList& lastDrawList() const { return _list; }

private:
    Renderer() = default;
    void DrawBlobs(const RenderView& view);
    void DrawWorldOverlays(const RenderView& view);
    void DrawScreenUi(const RenderView& view);

    MeshPass _meshes;
    QuadBatch _quads;
    Texture _white;
    Texture _disc;
    Texture _roundedSquare;
    std::unique_ptr<Fonts> _fonts;
    std::unique_ptr<SpriteTextures> _sprites;
    std::unique_ptr<UiPainter> _painter;
    DrawList _list;
    bool _drawScreenUi = true;
};

}  // namespace brigade
