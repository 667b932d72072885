#include "render/EffectPainter.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/effects/LineRenderer.h"
#include "platform/effects/ParticleSystem.h"
#include "render/QuadBatch.h"
#include "render/RenderView.h"

namespace brigade {

void EffectPainter::PaintParticles(QuadBatch& batch, GLuint disc, const ParticleSystem& effect, const RenderView& view) {
    const bool local = effect.simulationSpace == ParticleSimulationSpace::Local;
    const Transform& t = effect.transform();
    const float scale = local ? std::fabs(t.lossyScale().x) : 1.0f;
    for (const Particle& p : effect.particles()) {
        const Vector3 centre = local ? t.TransformPoint(p.position) : p.position;
        const float half = p.size * scale * 0.5f;
        const Vector3 r = view.right * half, u = view.up * half;
        batch.Quad(disc, centre - r - u, centre + r - u, centre + r + u, centre - r + u, {0, 0}, {1, 1}, p.color);
    }
}

void EffectPainter::PaintLine(QuadBatch& batch, GLuint white, const LineRenderer& line, const RenderView& view) {
    const std::vector<Vector3>& points = line.positions();
    const std::size_t n = points.size();
    if (n < 2) return;
    const Transform& t = line.transform();
    auto at = [&](std::size_t i) { return line.useWorldSpace ? points[i] : t.TransformPoint(points[i]); };

    // Each point's edge pair lies across the line's direction there, in the
    // plane that faces the camera.
    auto edges = [&](std::size_t i, Vector3& left, Vector3& right) {
        const Vector3 p = at(i);
        const Vector3 along = (at(i + 1 < n ? i + 1 : i) - at(i > 0 ? i - 1 : i)).normalized();
        Vector3 side = Vector3::Cross(along, p - view.position).normalized();
        if (side == Vector3::zero()) side = view.right;
        const float f = static_cast<float>(i) / static_cast<float>(n - 1);
        const float half = (line.startWidth + (line.endWidth - line.startWidth) * f) * 0.5f;
        left = p - side * half;
        right = p + side * half;
    };
    Vector3 l0, r0, l1, r1;
    edges(0, l0, r0);
    for (std::size_t i = 1; i < n; ++i) {
        edges(i, l1, r1);
        batch.Quad(white, l0, r0, r1, l1, {0, 0}, {1, 1}, line.color);
        l0 = l1;
        r0 = r1;
    }
}

}  // namespace brigade
