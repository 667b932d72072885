#pragma once

namespace brigade {

class Scene;
class MeshRenderer;
class CharacterFigure;
struct DrawList;
struct RenderView;

// Reads the visual components of a scene into a draw list. Only live
// components (enabled, on active objects) are drawn, and with a view given,
// only shapes at least partly inside it.
class SceneCollector {
public:
    // The sun: the direction light comes from (towards the light).
    static constexpr float LIGHT_X = -0.45f, LIGHT_Y = 1.0f, LIGHT_Z = -0.6f;

    static void Collect(const Scene& scene, float time, DrawList& out, const RenderView* view = nullptr);
};

}  // namespace brigade
