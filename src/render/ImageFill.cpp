#include "render/ImageFill.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Mathf.h"

namespace brigade {

namespace {

// Where a ray from the centre at `degrees` leaves the square.
Vector2 Edge(float degrees) {
    const float a = degrees * Mathf::Deg2Rad;
    const float c = std::cos(a), s = std::sin(a);
    const float m = std::max(std::fabs(c), std::fabs(s));
    return {0.5f + 0.5f * c / m, 0.5f + 0.5f * s / m};
}

float StartAngle(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Right: return 0;
        case FillOrigin::Top: return 90;
        case FillOrigin::Left: return 180;
        case FillOrigin::Bottom: return 270;
    }
    return 90;
}

void Box(float x0, float y0, float x1, float y1, std::vector<Vector2>& out) {
    out.insert(out.end(), {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

}  // namespace

void ImageFill::Polygon(FillMethod method, FillOrigin origin, bool clockwise, float amount, std::vector<Vector2>& out) {
    out.clear();
    const float a = Mathf::Clamp01(amount);
    if (method == FillMethod::None) return Box(0, 0, 1, 1, out);
    if (a <= 0) return;
    switch (method) {
        case FillMethod::Horizontal:
            return origin == FillOrigin::Right ? Box(1 - a, 0, 1, 1, out) : Box(0, 0, a, 1, out);
        case FillMethod::Vertical: return origin == FillOrigin::Top ? Box(0, 1 - a, 1, 1, out) : Box(0, 0, 1, a, out);
        case FillMethod::Radial360: break;
        case FillMethod::None: break;
    }
    // Angles grow anticlockwise (y is up); a clockwise fill sweeps back.
    const float start = StartAngle(origin);
    const float sweep = a * 360 * (clockwise ? -1.0f : 1.0f);
    out.push_back({0.5f, 0.5f});
    out.push_back(Edge(start));
    // The square's corners lie at 45 + 90k degrees; each one inside the
    // sweep becomes a point so the slice keeps the square's outline.
    const float step = clockwise ? -90.0f : 90.0f;
    float corner = 45 + 90 * (clockwise ? std::ceil((start - 45) / 90 - 1) : std::floor((start - 45) / 90 + 1));
    for (; clockwise ? corner > start + sweep : corner < start + sweep; corner += step) out.push_back(Edge(corner));
    out.push_back(Edge(start + sweep));
}

}  // namespace brigade
