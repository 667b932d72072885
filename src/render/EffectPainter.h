#pragma once
#include "render/Gl.h"

namespace brigade {

class LineRenderer;
class ParticleSystem;
class QuadBatch;
struct RenderView;

// Particles as round sprites turned to the camera, and lines as flat
// ribbons turned to it along their length.
class EffectPainter {
public:
    static void PaintParticles(QuadBatch& batch, GLuint disc, const ParticleSystem& effect, const RenderView& view);
    static void PaintLine(QuadBatch& batch, GLuint white, const LineRenderer& line, const RenderView& view);
};

}  // namespace brigade
