/*
 * Turns live particles and lines into textured quads for a batch, facing the camera except for the
 * glow, which lies flat. PaintParticles brings each particle into world space and hands it to the
 * painter for its effect's look. A looping droplet effect is a jet and takes extra steps: the
 * walls are searched for a stop distance first, because the water band, the cut-off of drops and
 * the closing splash all depend on it. Nothing is kept between calls; flicker and wander come from
 * the time passed in and a seed worked out from each particle.
 */
#include "render/EffectPainter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/core/Transform.h"
#include "platform/effects/LineRenderer.h"
#include "platform/effects/ParticleSystem.h"
#include "render/QuadBatch.h"
#include "render/RenderView.h"
#include "render/SightLine.h"

namespace brigade {

namespace {

// 0..1, fixed for a particle's life: its start size and lifetime were drawn
// at random when it was born.
float Seed(const Particle& p) {
    // The lifetime's bits are multiplied before the XOR, so that a start size equal to the
    // lifetime does not cancel to zero. The shifts and multiplications below spread small
    // differences over the whole word, giving particles born alike unrelated seeds.
    std::uint32_t h =
        std::bit_cast<std::uint32_t>(p.startSize) ^ (std::bit_cast<std::uint32_t>(p.lifetime) * 0x9E3779B1u);
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    // 24 bits fit a float exactly, so the result can reach 0 but stays below 1.
    return static_cast<float>(h & 0xFFFFFFu) / 16777216.0f;
}

// A quad round `centre` spanned by `along` and `across` (half extents).
void Sprite(QuadBatch& batch, GLuint texture, const Vector3& centre, const Vector3& across, const Vector3& along,
            const Color& color) {
    // The corners go round the quad in order, starting at minus across, minus along. Both spans
    // are half extents, so a span of length 0.5 gives a side of 1.
    batch.Quad(texture, centre - across - along, centre + across - along, centre + across + along,
               centre - across + along, {0, 0}, {1, 1}, color);
}

// `direction` as seen on screen: without its part along the view.
Vector3 OnScreen(const Vector3& direction, const RenderView& view) {
    // Relies on view.forward having length 1. A direction straight along the view leaves nothing
    // on screen, and view.up stands in for it.
    const Vector3 d = direction - view.forward * Vector3::Dot(direction, view.forward);
    const Vector3 n = d.normalized();
    return n == Vector3::zero() ? view.up : n;
}

constexpr Color FLAME_CORE{1.0f, 0.95f, 0.7f, 1.0f};
constexpr Color FOAM{0.86f, 0.95f, 1.0f, 0.85f};
constexpr Color STREAM{0.78f, 0.92f, 1.0f, 1.0f};
constexpr int SPLASH_DROPS = 10;
// Applied to a jet's drops only: a drop of half size 0.1 is drawn at 0.045.
constexpr float JET_DROP = 0.45f;

void PaintFlame(QuadBatch& batch, const EffectTextures& tx, const Particle& p, const Vector3& centre, float half,
                const RenderView& view, float time) {
    const float seed = Seed(p), life = p.age / std::max(p.lifetime, 1e-4f);
    // Swings between 0.64 and 1.04. The two waves run at different speeds and are shifted by the
    // seed, so neighbouring flames do not pulse together.
    const float flicker =
        0.84f + 0.12f * std::sin(time * 11.0f + seed * 40.0f) + 0.08f * std::sin(time * 23.0f + seed * 17.0f);
    const Vector3 up = OnScreen(Vector3::up(), view);
    const float w = half * flicker * 1.2f, h = w * 1.45f;
    // Tongues lean a little as they climb, each its own way.
    const Vector3 lean = view.right * (std::sin(time * 6.0f + seed * 30.0f) * 0.25f * w * life);
    // The flame grows up from where the particle is.
    const Vector3 base = centre + lean + up * (h * 0.4f);
    // The base is raised by 0.4 h and the quad reaches h either way, so the flame spans from 0.6 h
    // below the particle to 1.4 h above it.
    Sprite(batch, tx.flame, base, view.right * w, up * h, p.color);
    // Young tongues carry a white-hot core: the foot of the fire.
    if (life < 0.3f) {
        // Fades from 1 at birth to 0 at 30% of the lifetime: at 15% it is 0.5, which gives the
        // core an alpha of 0.2.
        const float core = 1 - life / 0.3f;
        Sprite(batch, tx.flame, base - up * (h * 0.25f), view.right * (w * 0.5f), up * (h * 0.6f),
               FLAME_CORE.WithAlpha(0.4f * core));
    }
}

void PaintSpark(QuadBatch& batch, const EffectTextures& tx, const Particle& p, const Vector3& centre,
                const Vector3& velocity, float half, const RenderView& view, float time) {
    const float seed = Seed(p), life = p.age / std::max(p.lifetime, 1e-4f);
    // Embers wander as they rise and twinkle.
    const Vector3 at = centre + view.right * (std::sin(time * 4.0f + seed * 20.0f) * 0.35f * life);
    // Ranges from 0.2 to 1, so an ember dims but does not go out between twinkles.
    const float twinkle = 0.6f + 0.4f * std::sin(time * 19.0f + seed * 50.0f);
    // Speed lengthens the spark up to a limit: 5 units a second add 0.1, and from 12.5 on the
    // addition stays at 0.25.
    const float length = half * 1.4f + std::min(velocity.magnitude() * 0.02f, 0.25f);
    Sprite(batch, tx.disc, at, OnScreen(Vector3::Cross(velocity, view.forward), view) * (half * 0.9f),
           OnScreen(velocity, view) * length, p.color.WithAlpha(p.color.a * twinkle));
}

// The particle gives only x and z; its own height is ignored in favour of the one passed in, which
// is the effect's origin.
void PaintGlow(QuadBatch& batch, const EffectTextures& tx, const Particle& p, const Vector3& centre, float height,
               float half, float time) {
    const float seed = Seed(p);
    const float pulse = 0.85f + 0.15f * std::sin(time * 3.0f + seed * 10.0f);
    // Just above the roof, so it never fights with it in depth.
    const Vector3 at{centre.x, height + 0.06f, centre.z};
    Sprite(batch, tx.disc, at, Vector3::right() * (half * pulse), Vector3::forward() * (half * pulse), p.color);
}

void PaintSmoke(QuadBatch& batch, const EffectTextures& tx, const Particle& p, const Vector3& centre, float half,
                const RenderView& view) {
    // The seed picks a starting angle anywhere in the full circle, and age turns the puff by 0.6
    // radians a second. Both spans below turn by the same angle, so the puff stays square and
    // facing the camera.
    const float turn = Seed(p) * 6.2832f + p.age * 0.6f;
    const Vector3 across = (view.right * std::cos(turn) + view.up * std::sin(turn)) * half;
    const Vector3 along = (view.up * std::cos(turn) - view.right * std::sin(turn)) * half;
    Sprite(batch, tx.puff, centre, across, along, p.color);
}

void PaintDroplet(QuadBatch& batch, const EffectTextures& tx, const Particle& p, const Vector3& centre,
                  const Vector3& velocity, float half, const RenderView& view) {
    // A drop at 10 units a second is 1.2 times as long as it is wide; the stretch stops at 1.7,
    // from 35 units a second on.
    const float stretch = 1.0f + std::min(velocity.magnitude() * 0.02f, 0.7f);
    Sprite(batch, tx.droplet, centre, OnScreen(Vector3::Cross(velocity, view.forward), view) * half,
           OnScreen(velocity, view) * (half * stretch), p.color);
}

// Water thrown back off a wall where a jet meets it, in cycles of its own,
// so a jet held on a building splashes for as long as it is held there.
void PaintSplash(QuadBatch& batch, const EffectTextures& tx, const Vector3& at, const Vector3& jet, float scale,
                 const Color& color, const RenderView& view, float time) {
    // Only the level part of the jet is reversed. A jet straight up or down has none, so its
    // splash is thrown towards the camera.
    Vector3 back = Vector3(-jet.x, 0, -jet.z).normalized();
    if (back == Vector3::zero()) back = -view.forward;
    const Vector3 side = Vector3::Cross(Vector3::up(), back).normalized();
    const float foam = scale * (0.45f + 0.06f * std::sin(time * 17.0f));
    Sprite(batch, tx.disc, at + back * 0.15f, view.right * foam, view.up * foam, FOAM);
    for (int i = 0; i < SPLASH_DROPS; ++i) {
        const float k = static_cast<float>(i);
        // Each drop repeats 2.8 times a second, shifted against the others: at time 0 the first
        // three are at phases 0, 0.618 and 0.236, so the drops do not all restart at once.
        const float phase = std::fmod(time * 2.8f + k * 0.618034f, 1.0f);
        const float angle = k * 2.39996f;
        const Vector3 out =
            back * 0.9f + side * (std::cos(angle) * 0.9f) + Vector3::up() * (0.5f + 0.4f * std::sin(angle));
        // Used only to orient and stretch the drop; its place comes from the formula below, not
        // from adding up velocity.
        const Vector3 velocity = out * (3.2f * scale) - Vector3::up() * (9.81f * phase * 0.5f);
        // At phase 0.5 and scale 1 a drop has moved 0.4 along its outward direction and fallen
        // 0.25.
        const Vector3 p = at + out * (phase * 0.8f * scale) - Vector3::up() * (1.0f * phase * phase * scale);
        // Only the colour is filled in, as PaintDroplet reads nothing else from the particle.
        Particle drop;
        drop.color = color.WithAlpha(color.a * (1 - phase * phase));
        PaintDroplet(batch, tx, drop, p, velocity, 0.08f * scale * (1 - 0.4f * phase), view);
    }
}

// The body of a jet: a soft band through the middle of its drops, from the
// nozzle to where the drops end (or meet a wall), bending as they fall.
void PaintStream(QuadBatch& batch, const EffectTextures& tx, const ParticleSystem& jet, const Vector3& origin,
                 const Vector3& direction, std::optional<float> stop, float scale, const RenderView& view) {
    constexpr int BINS = 5;
    const bool local = jet.simulationSpace == ParticleSimulationSpace::Local;
    const Transform& t = jet.transform();
    float reach = 0;
    for (const Particle& p : jet.particles())
        reach = std::max(reach, Vector3::Dot((local ? t.TransformPoint(p.position) : p.position) - origin, direction));
    if (stop) reach = std::min(reach, *stop);
    // Too short for a band, and the division by reach below needs it above zero.
    if (reach < 0.2f) return;
    std::array<Vector3, BINS> sum{};
    std::array<int, BINS> count{};
    for (const Particle& p : jet.particles()) {
        const Vector3 at = local ? t.TransformPoint(p.position) : p.position;
        const float along = Vector3::Dot(at - origin, direction) / reach;
        if (along < 0 || along > 1) continue;
        // The minimum keeps a drop exactly at the end in the last bin. With a reach of 10, a drop
        // 3.9 along gives 1.95 and lands in bin 1.
        const auto bin = static_cast<std::size_t>(std::min(along * BINS, BINS - 1.0f));
        sum[bin] += at;
        ++count[bin];
    }
    Vector3 from = origin;
    float fromWidth = 0.09f * scale;
    for (std::size_t i = 0; i < BINS; ++i) {
        // An empty bin is bridged: the next filled one is joined to the last point drawn.
        if (count[i] == 0) continue;
        const Vector3 to = sum[i] / static_cast<float>(count[i]);
        const float f = static_cast<float>(i + 1) / BINS;
        // The half width grows from 0.09 at the nozzle to 0.19 at the last bin, times scale, while
        // the alpha falls to 0.55.
        const float toWidth = (0.09f + 0.1f * f) * scale;
        const Vector3 side = OnScreen(Vector3::Cross(to - from, view.forward), view);
        const Color colour = STREAM.WithAlpha(0.9f - 0.35f * f);
        // The first texture coordinate is held at the disc's middle, so the picture varies across
        // the band but not along it.
        batch.Quad(tx.disc, from - side * fromWidth, to - side * toWidth, to + side * toWidth, from + side * fromWidth,
                   {0.5f, 0}, {0.5f, 1}, colour);
        // Starting the next section at this point and width keeps the band continuous.
        from = to;
        fromWidth = toWidth;
    }
}

// How far the jet of droplets reaches before the first wall, if it meets one.
std::optional<float> JetStop(const ParticleSystem& jet, const Vector3& origin, const Vector3& direction,
                             std::span<const Matrix4> walls) {
    const bool local = jet.simulationSpace == ParticleSimulationSpace::Local;
    const Transform& t = jet.transform();
    // The search goes only as far as the furthest drop, so a jet that has just started does not
    // splash on a wall its water has yet to reach.
    float reach = 0;
    for (const Particle& p : jet.particles())
        reach = std::max(reach, Vector3::Dot((local ? t.TransformPoint(p.position) : p.position) - origin, direction));
    std::optional<float> stop;
    for (const Matrix4& wall : walls)
        if (auto d = SightLine::Enter(wall, origin, direction, stop ? *stop : reach)) stop = *d;
    return stop;
}

}  // namespace

bool EffectPainter::IsAdditive(ParticleLook look) { return look == ParticleLook::Flame || look == ParticleLook::Spark; }

void EffectPainter::PaintParticles(QuadBatch& batch, const EffectTextures& textures, const ParticleSystem& effect,
                                   const RenderView& view, float time, std::span<const Matrix4> walls) {
    const bool local = effect.simulationSpace == ParticleSimulationSpace::Local;
    const Transform& t = effect.transform();
    // World-space particles ignore the transform's scale. For local ones x alone counts, made
    // positive so that a mirrored effect keeps its size.
    const float scale = local ? std::fabs(t.lossyScale().x) : 1.0f;
    const Vector3 origin = t.position();
    const Vector3 forward = t.forward();
    // A looping effect of droplets is a jet: a band of water under its drops.
    const bool jet = effect.look == ParticleLook::Droplet && effect.looping;
    // Stays empty for anything but a jet, so a one-off burst of droplets is neither cut off at
    // walls nor followed by a splash.
    std::optional<float> stop;
    if (jet) {
        stop = JetStop(effect, origin, forward, walls);
        // The floor of 0.6 keeps the band, and the splash below, visible on a small effect.
        PaintStream(batch, textures, effect, origin, forward, stop, std::max(scale, 0.6f), view);
    }
    for (const Particle& p : effect.particles()) {
        const Vector3 centre = local ? t.TransformPoint(p.position) : p.position;
        const Vector3 velocity = local ? t.rotation() * p.velocity * scale : p.velocity;
        const float half = p.size * scale * 0.5f;
        switch (effect.look) {
            case ParticleLook::Soft:
                Sprite(batch, textures.disc, centre, view.right * half, view.up * half, p.color);
                break;
            case ParticleLook::Flame: PaintFlame(batch, textures, p, centre, half, view, time); break;
            case ParticleLook::Spark: PaintSpark(batch, textures, p, centre, velocity, half, view, time); break;
            case ParticleLook::Glow: PaintGlow(batch, textures, p, centre, origin.y, half, time); break;
            case ParticleLook::Smoke: PaintSmoke(batch, textures, p, centre, half, view); break;
            case ParticleLook::Droplet:
                // Drops beyond the wall are skipped; this leaves the switch, and the loop goes on
                // with the next particle.
                if (stop && Vector3::Dot(centre - origin, forward) > *stop) break;
                // A jet's drops are drawn smaller than they are, so they read
                // as separate drops along the band rather than as a mist.
                PaintDroplet(batch, textures, p, centre, velocity, jet ? half * JET_DROP : half, view);
                break;
        }
    }
    if (stop)
        PaintSplash(batch, textures, origin + forward * *stop, forward, std::max(scale, 0.6f), effect.startColor, view,
                    time);
}

void EffectPainter::PaintLine(QuadBatch& batch, GLuint white, const LineRenderer& line, const RenderView& view) {
    const std::vector<Vector3>& points = line.positions();
    const std::size_t n = points.size();
    // A single point has no direction, and n - 1 is a divisor below.
    if (n < 2) return;
    const Transform& t = line.transform();
    auto at = [&](std::size_t i) { return line.useWorldSpace ? points[i] : t.TransformPoint(points[i]); };

    // Each point's edge pair lies across the line's direction there, in the
    // plane that faces the camera.
    auto edges = [&](std::size_t i, Vector3& left, Vector3& right) {
        const Vector3 p = at(i);
        // An inner point takes its direction from both neighbours, an end from its only one. At a
        // right-angled corner with equal arms the edge therefore lies along the diagonal, shared
        // evenly by both sections.
        const Vector3 along = (at(i + 1 < n ? i + 1 : i) - at(i > 0 ? i - 1 : i)).normalized();
        Vector3 side = Vector3::Cross(along, p - view.position).normalized();
        // Happens where the line runs straight at the camera or the neighbours coincide.
        if (side == Vector3::zero()) side = view.right;
        // Width follows the point's index, not the distance covered: from 0.2 to 0.6 over three
        // points, the middle one is 0.4 wide wherever it lies.
        const float f = static_cast<float>(i) / static_cast<float>(n - 1);
        const float half = (line.startWidth + (line.endWidth - line.startWidth) * f) * 0.5f;
        left = p - side * half;
        right = p + side * half;
    };
    Vector3 l0, r0, l1, r1;
    edges(0, l0, r0);
    for (std::size_t i = 1; i < n; ++i) {
        edges(i, l1, r1);
        // Neighbouring quads share an edge pair, so bends show no gap.
        batch.Quad(white, l0, r0, r1, l1, {0, 0}, {1, 1}, line.color);
        l0 = l1;
        r0 = r1;
    }
}

}  // namespace brigade
