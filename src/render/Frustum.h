#pragma once
#include <array>

#include "platform/core/Vector3.h"
#include "render/Matrix4.h"

namespace brigade {

// The six planes of what a view-projection matrix shows, for leaving out
// shapes that are wholly off screen before the GPU ever sees them.
struct Frustum {
    // a, b, c, d with (a, b, c) of unit length pointing inwards.
    std::array<std::array<float, 4>, 6> planes{};

    static Frustum FromMatrix(const Matrix4& viewProjection);
    bool SphereVisible(const Vector3& centre, float radius) const;
    // The ball around a shape of the unit box placed by `model`.
    bool BoxVisible(const Matrix4& model) const;
};

}  // namespace brigade
