/*
 * Sizes a ball's world bounds and its Bullet shape through the same ScaledRadius, so the two agree
 * for a given scale.
 */
#include "platform/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>

namespace brigade {

void SphereCollider::SetRadius(float value) {
    // Negative and NaN input both become 0, and an unchanged radius then returns before
    // ShapeChanged.
    value = std::max(0.0f, value);
    if (_radius == value) return;
    _radius = value;
    ShapeChanged();
}

float SphereCollider::ScaledRadius(const Vector3& scale) const {
    return _radius * std::max({scale.x, scale.y, scale.z});
}

Bounds SphereCollider::bounds() const {
    const float r = ScaledRadius(worldScale());
    return Bounds(worldCenter(), Vector3(r, r, r) * 2.0f);
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale) const {
    return std::make_unique<btSphereShape>(ScaledRadius(scale));
}

}  // namespace brigade
