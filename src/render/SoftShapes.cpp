#include "render/SoftShapes.h"

#include <algorithm>
#include <cmath>

namespace brigade {

namespace {

template <class Distance>
std::vector<std::uint8_t> Shape(int size, Distance edgeDistance) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size * size * 4), 255);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Centre of the pixel in -1..1.
            const float u = (x + 0.5f) / size * 2 - 1;
            const float v = (y + 0.5f) / size * 2 - 1;
            const float t = std::clamp(edgeDistance(u, v), 0.0f, 1.0f);
            const float alpha = t * t * (3 - 2 * t);
            px[static_cast<std::size_t>((y * size + x) * 4 + 3)] = static_cast<std::uint8_t>(std::lround(alpha * 255));
        }
    return px;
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
        return (0.5f - outside) / 0.5f;
    });
}

}  // namespace brigade
