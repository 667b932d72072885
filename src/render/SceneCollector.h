#pragma once
#include <span>

#include "platform/core/Vector3.h"

namespace brigade {

class Scene;
class MeshRenderer;
class CharacterFigure;
struct DrawList;
struct RenderView;
class OcclusionFade;

// Reads the visual components of a scene into a draw list. Only live
// components (enabled, on active objects) are drawn, and with a view given,
// only shapes at least partly inside it. With a fade and points of focus
// given too, solid shapes at least a unit tall that stand between the eye
// and a point of focus go to the faded sets.
class SceneCollector {
public:
    // Lower shapes (benches, hydrants, keys) never hide a character.
    static constexpr float OCCLUDER_MIN_HEIGHT = 1.0f;

    // The sun: the direction light comes from (towards the light).
    static constexpr float LIGHT_X = -0.45f, LIGHT_Y = 1.0f, LIGHT_Z = -0.6f;

    static void Collect(const Scene& scene, float time, DrawList& out, const RenderView* view = nullptr,
                        OcclusionFade* fade = nullptr, std::span<const Vector3> focus = {});
};

}  // namespace brigade
