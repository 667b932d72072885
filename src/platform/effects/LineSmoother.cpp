/*
 * Rounds a line by adding points on cubic Hermite curves between the given points, which stay in
 * the output unchanged.
 */
#include "platform/effects/LineSmoother.h"

#include <cmath>

namespace brigade {

namespace {

// Both spans that meet at an inner point use the same tangent, so the curve passes through it
// without a kink.
Vector3 Tangent(std::span<const Vector3> p, std::size_t i) {
    const std::size_t n = p.size();
    if (n < 2) return Vector3::zero();
    if (i == 0) return p[1] - p[0];
    if (i == n - 1) return p[n - 1] - p[n - 2];
    return (p[i + 1] - p[i - 1]) * 0.5f;
}

Vector3 Hermite(const Vector3& p0, const Vector3& m0, const Vector3& p1, const Vector3& m1, float s) {
    const float s2 = s * s;
    const float s3 = s2 * s;
    return p0 * (2 * s3 - 3 * s2 + 1) + m0 * (s3 - 2 * s2 + s) + p1 * (-2 * s3 + 3 * s2) + m1 * (s3 - s2);
}

// A span of length 1 with segments of 0.25 gives 4 parts, so 3 points are added.
int SamplesOfSpan(const Vector3& a, const Vector3& b, float segmentLength) {
    if (!(segmentLength > 0.0f)) return 0;
    const float k = Vector3::Distance(a, b) / segmentLength;
    if (!(k >= 2.0f)) return 0;  // also NaN
    // The limit is tested before the cast, since converting a float too large for int is
    // undefined.
    return k >= static_cast<float>(LineSmoother::kMaxSamplesPerSpan) ? LineSmoother::kMaxSamplesPerSpan
                                                                     : static_cast<int>(k);
}

}  // namespace

void LineSmoother::SmoothLine(std::span<const Vector3> in, float segmentLength, std::vector<Vector3>& out) {
    // The input must not view out, which is emptied first.
    out.clear();
    const std::size_t n = in.size();
    for (std::size_t i = 0; i < n; ++i) {
        out.push_back(in[i]);
        if (i + 1 == n) break;
        const int k = SamplesOfSpan(in[i], in[i + 1], segmentLength);
        if (k < 2) continue;
        const Vector3 m0 = Tangent(in, i);
        const Vector3 m1 = Tangent(in, i + 1);
        // s leaves out 0 and k, because the outer loop adds the end points itself.
        for (int s = 1; s < k; ++s)
            out.push_back(Hermite(in[i], m0, in[i + 1], m1, static_cast<float>(s) / static_cast<float>(k)));
    }
}

}  // namespace brigade
