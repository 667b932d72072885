#pragma once
#include <span>

#include "platform/effects/ParticleLook.h"
#include "render/Gl.h"
#include "render/Matrix4.h"

namespace brigade {

class LineRenderer;
class ParticleSystem;
class QuadBatch;
struct RenderView;

// The pictures particles are drawn with (see ParticleLook).
struct EffectTextures {
    GLuint disc = 0;
    GLuint flame = 0;
    GLuint puff = 0;
    GLuint droplet = 0;
};

// Particles as sprites turned to the camera in their effect's look, and
// lines as flat ribbons turned to it along their length. The flicker of a
// flame, the sway of an ember and the splash of a jet on a wall are worked
// out from the clock and each particle's own start values, so painting
// keeps no state and never touches the effect.
class EffectPainter {
public:
    // Looks drawn by adding light, in a pass after the blended ones.
    static bool IsAdditive(ParticleLook look);
    // `walls` are the boxes that stop a looping jet of droplets.
    static void PaintParticles(QuadBatch& batch, const EffectTextures& textures, const ParticleSystem& effect,
                               const RenderView& view, float time, std::span<const Matrix4> walls);
    static void PaintLine(QuadBatch& batch, GLuint white, const LineRenderer& line, const RenderView& view);
};

}  // namespace brigade
