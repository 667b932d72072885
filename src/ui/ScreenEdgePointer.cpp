#include "ui/ScreenEdgePointer.h"

#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/core/Mathf.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace brigade {

bool ScreenEdgePointer::IsShown(const Camera& camera, const Vector3& target) {
    const Vector3 s = camera.WorldToScreenPoint(target);
    const float w = static_cast<float>(camera.pixelWidth());
    const float h = static_cast<float>(camera.pixelHeight());
    // Written so that a point with no projection (NaN) counts as off screen.
    const bool inside = s.x > MARGIN && s.y > MARGIN && s.x < w - MARGIN && s.y < h - MARGIN;
    return !inside;
}

void ScreenEdgePointer::Place(RectTransform& pointer, const Vector3& from, const Vector3& target, float screenWidth,
                              float screenHeight) {
    const Vector3 d = target - from;
    const float theta = std::atan2(d.z, d.x);
    // A full screen size from the middle always lands outside, so the clamp
    // puts the point on the border, in a corner for the diagonals.
    const float x = Mathf::Clamp(screenWidth / 2 + screenWidth * std::cos(theta), 0.0f, screenWidth);
    const float y = Mathf::Clamp(screenHeight / 2 + screenHeight * std::sin(theta), 0.0f, screenHeight);
    pointer.SetCanvasPosition({x, y});
    Transform& t = pointer.transform();
    Vector3 local = t.localPosition();
    local.z = 0;
    t.SetLocalPosition(local);
    t.SetLocalEulerAngles({0, 0, std::fmod(theta * 57.29578f, 360.0f)});
}

}  // namespace brigade
