#pragma once
#include <span>
#include <vector>

#include "platform/core/Vector3.h"

namespace brigade {

// Turns a polyline into a smooth one that still passes through every point.
struct LineSmoother {
    // Each coordinate follows a cubic Hermite spline over the point index,
    // with Catmull-Rom tangents (half the chord between a point's neighbours;
    // the end points take their single chord). `out` gets P0, then the spline
    // at i + s/k for s = 1..k-1 with k = |P(i+1) - P(i)| / segmentLength
    // truncated (nothing when k < 2), then P1, and so on up to the last point.
    // A segment length that is not positive keeps just the points; one span
    // takes at most kMaxSamplesPerSpan samples. `out` is cleared first and
    // reused, so a caller keeping it allocates nothing in steady state.
    static void SmoothLine(std::span<const Vector3> in, float segmentLength, std::vector<Vector3>& out);

    static constexpr int kMaxSamplesPerSpan = 4096;
};

}  // namespace brigade
