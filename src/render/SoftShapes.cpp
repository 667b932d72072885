/*
 * Computes small RGBA pictures pixel by pixel from formulas. The white shapes give a function of
 * position to one shared loop, which turns its value into a soft alpha; the droplet has its own
 * loop because its grey level varies too. Coordinates run from -1 to 1 with v growing upwards by
 * row.
 */
#include "render/SoftShapes.h"

#include <algorithm>
#include <cmath>

namespace brigade {

namespace {

// The function passed in returns 1 or more where the shape is solid and 0 or less where it is
// clear; values outside that range are clamped.
template <class Distance>
std::vector<std::uint8_t> Shape(int size, Distance edgeDistance) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size * size * 4), 255);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Centre of the pixel in -1..1.
            const float u = (x + 0.5f) / size * 2 - 1;
            const float v = (y + 0.5f) / size * 2 - 1;
            const float t = std::clamp(edgeDistance(u, v), 0.0f, 1.0f);
            // The smoothstep curve flattens both ends of the fade, so no edge shows: 0.25 becomes
            // 0.156, stored as 40.
            const float alpha = t * t * (3 - 2 * t);
            px[static_cast<std::size_t>((y * size + x) * 4 + 3)] = static_cast<std::uint8_t>(std::lround(alpha * 255));
        }
    return px;
}

// The two edges must differ, since their distance is the divisor.
float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// 1 at the lobe's centre, 0 at distance r and negative beyond it.
float Lobe(float u, float v, float cu, float cv, float r) {
    return 1 - std::sqrt((u - cu) * (u - cu) + (v - cv) * (v - cv)) / r;
}

}  // namespace

std::vector<std::uint8_t> SoftShapes::Disc(int size) {
    return Shape(size, [](float u, float v) { return 1 - std::sqrt(u * u + v * v); });
}

std::vector<std::uint8_t> SoftShapes::RoundedSquare(int size) {
    return Shape(size, [](float u, float v) {
        // Distance inside a square of half side 0.75 with corners rounded by 0.25,
        // fading over the outer quarter.
        const float qx = std::max(std::fabs(u) - 0.5f, 0.0f), qy = std::max(std::fabs(v) - 0.5f, 0.0f);
        const float outside = std::sqrt(qx * qx + qy * qy);
        // On the axis at u = 0.75, `outside` is 0.25 and the result 0.5; at the picture's edge it
        // is 0.
        return (0.5f - outside) / 0.5f;
    });
}

std::vector<std::uint8_t> SoftShapes::Flame(int size) {
    return Shape(size, [](float u, float v) {
        // Half width at height v: a round belly low down, then a curved taper
        // to the tip just under the top.
        constexpr float BELLY = -0.4f, RADIUS = 0.58f, TIP = 0.95f;
        // Both formulas give RADIUS at v = BELLY, so the outline has no step where the belly meets
        // the taper.
        const float half = v < BELLY ? std::sqrt(std::max(RADIUS * RADIUS - (v - BELLY) * (v - BELLY), 0.0f))
                                     : RADIUS * std::pow(std::max(1 - (v - BELLY) / (TIP - BELLY), 0.0f), 0.7f);
        // Rows beyond the tip or below the belly have no width, and the division below needs one.
        if (half <= 0) return 0.0f;
        const float across = 1 - std::fabs(u) / half;
        const float heightFade = 1 - 0.55f * Smooth(-0.6f, 0.9f, v);
        // The factor 1.6 makes the inner part solid, from `across` 0.625 upwards, and confines the
        // fade to the sides.
        return std::min(across * 1.6f, 1.0f) * heightFade;
    });
}

std::vector<std::uint8_t> SoftShapes::Puff(int size) {
    return Shape(size, [](float u, float v) {
        // Taking the largest lobe instead of the sum keeps overlaps from growing denser than a
        // single lobe.
        const float lobes = std::max(
            {Lobe(u, v, -0.3f, -0.15f, 0.6f), Lobe(u, v, 0.32f, -0.1f, 0.55f), Lobe(u, v, 0.0f, 0.28f, 0.62f)});
        return std::min(lobes * 1.8f, 1.0f) * 0.9f;
    });
}

std::vector<std::uint8_t> SoftShapes::Droplet(int size) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size * size * 4), 255);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (x + 0.5f) / size * 2 - 1;
            const float v = (y + 0.5f) / size * 2 - 1;
            const float r = std::sqrt(u * u + v * v);
            const float body = 1 - Smooth(0.78f, 0.95f, r);
            const float rim = Smooth(0.55f, 0.8f, r);
            const float highlight =
                1 - Smooth(0.1f, 0.28f, std::sqrt((u + 0.3f) * (u + 0.3f) + (v - 0.32f) * (v - 0.32f)));
            // Grey is 0.86 in the middle and 0.64 towards the rim; the highlight adds up to 1 and
            // is clamped to white.
            const float grey = std::clamp(0.86f - 0.22f * rim + highlight, 0.0f, 1.0f);
            const float alpha = body;
            const auto i = static_cast<std::size_t>((y * size + x) * 4);
            for (int c = 0; c < 3; ++c)
                px[i + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(std::lround(grey * 255));
            px[i + 3] = static_cast<std::uint8_t>(std::lround(alpha * 255));
        }
    return px;
}

}  // namespace brigade
