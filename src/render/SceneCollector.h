#pragma once

namespace brigade {

class Scene;
class MeshRenderer;
class CharacterFigure;
struct DrawList;

// Reads the visual components of a scene into a draw list. Only live
// components (enabled, on active objects) are drawn.
class SceneCollector {
public:
    // The sun: the direction light comes from (towards the light).
    static constexpr float LIGHT_X = -0.45f, LIGHT_Y = 1.0f, LIGHT_Z = -0.6f;

    static void Collect(const Scene& scene, float time, DrawList& out);
    static void AddMesh(const MeshRenderer& mesh, DrawList& out);
    static void AddFigure(const CharacterFigure& figure, float time, DrawList& out);
};

}  // namespace brigade
