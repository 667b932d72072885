#pragma once
#include <optional>
#include <span>

#include "platform/core/Vector3.h"
#include "render/Matrix4.h"

namespace brigade {

// Lines of sight through the world's shapes. A shape is taken as the box
// its model places (the unit box, rotated, scaled and moved), which is
// exact for buildings and a little generous for round props.
class SightLine {
public:
    // How far short of a point of focus its line of sight stops, so that
    // what the leader carries or wears never counts as in the way.
    static constexpr float FOCUS_MARGIN = 0.8f;

    // Distance along the ray from `origin` in unit `direction` at which it
    // enters the box, if it does within `maxDistance`; 0 from inside.
    static std::optional<float> Enter(const Matrix4& box, const Vector3& origin, const Vector3& direction,
                                      float maxDistance);
    // The box stands between the eye and at least one of the points.
    static bool Covers(const Matrix4& box, const Vector3& eye, std::span<const Vector3> focus);
};

}  // namespace brigade
