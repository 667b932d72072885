#include "platform/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/physics/BulletMath.h"

namespace brigade {

namespace {
// Bullet cannot work with a flat box; keep every side a hair thick.
constexpr float kThinnestHalfSide = 1e-4f;
}  // namespace

void BoxCollider::SetSize(const Vector3& value) {
    const Vector3 size{std::fabs(value.x), std::fabs(value.y), std::fabs(value.z)};
    if (_size == size) return;
    _size = size;
    ShapeChanged();
}

Vector3 BoxCollider::HalfExtents(const Vector3& scale) const {
    const Vector3 h = Vector3::Scale(_size, scale) * 0.5f;
    return {std::max(h.x, kThinnestHalfSide), std::max(h.y, kThinnestHalfSide), std::max(h.z, kThinnestHalfSide)};
}

Bounds BoxCollider::bounds() const {
    const Vector3 h = HalfExtents(worldScale());
    const Quaternion q = transform().rotation();
    // Each world axis reaches as far as the box's turned axes project onto it.
    const Vector3 ax = q * Vector3(h.x, 0, 0), ay = q * Vector3(0, h.y, 0), az = q * Vector3(0, 0, h.z);
    const Vector3 reach{std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x),
                        std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
                        std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
    return Bounds(worldCenter(), reach * 2.0f);
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale) const {
    return std::make_unique<btBoxShape>(bullet::ToBt(HalfExtents(scale)));
}

}  // namespace brigade
