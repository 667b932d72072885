/*
 * Takes six inward planes from a view-projection matrix and tests bounding balls against them;
 * boxes go through the same ball test.
 */
#include "render/Frustum.h"

#include <cmath>

namespace brigade {

Frustum Frustum::FromMatrix(const Matrix4& m) {
    // Each plane is the last row plus or minus one of the others.
    Frustum f;
    for (int i = 0; i < 6; ++i) {
        const int row = i / 2;
        const float sign = i % 2 == 0 ? 1.0f : -1.0f;
        std::array<float, 4>& p = f.planes[static_cast<std::size_t>(i)];
        for (int col = 0; col < 4; ++col) p[static_cast<std::size_t>(col)] = m.at(3, col) + sign * m.at(row, col);
        const float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        // A plane without a direction is left unscaled, which avoids dividing by zero.
        if (length > 0)
            for (float& v : p) v /= length;
    }
    return f;
}

bool Frustum::SphereVisible(const Vector3& c, float radius) const {
    for (const auto& p : planes)
        if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -radius) return false;
    return true;
}

bool Frustum::BoxVisible(const Matrix4& model) const {
    // The squared column lengths add up to the squared diagonal: sides 2, 3 and 6 give 49, so the
    // radius is 3.5.
    float squared = 0;
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) squared += model.at(row, col) * model.at(row, col);
    return SphereVisible({model.at(0, 3), model.at(1, 3), model.at(2, 3)}, 0.5f * std::sqrt(squared));
}

}  // namespace brigade
