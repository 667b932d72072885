/*
 * Sizes a capsule for both its world box and its Bullet shape through ScaledSize, so the two
 * agree. Setters store only a changed value, then call ShapeChanged to have the world rebuild the
 * shape.
 */
#include "platform/physics/CapsuleCollider.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace brigade {

void CapsuleCollider::SetRadius(float value) {
    // Negative input becomes 0, and so does NaN, since std::max keeps its first argument when the
    // comparison fails.
    value = std::max(0.0f, value);
    if (_radius == value) return;
    _radius = value;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    value = std::max(0.0f, value);
    if (_height == value) return;
    _height = value;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Direction value) {
    if (_direction == value) return;
    _direction = value;
    ShapeChanged();
}

CapsuleCollider::Scaled CapsuleCollider::ScaledSize(const Vector3& scale) const {
    const float s[3] = {scale.x, scale.y, scale.z};
    const int axis = static_cast<int>(_direction);
    // Uneven scale keeps the caps round by taking the larger cross-axis factor; for Y the indices
    // wrap to 2 and 0.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float radius = _radius * across;
    // Keeps halfSegment from going negative: radius 0.5 and height 2 along Y at scale (3, 1, 1)
    // give max(1, 1.5), so the segment is 0, a ball.
    const float halfHeight = std::max(_height * s[axis] * 0.5f, radius);
    return {radius, halfHeight - radius};
}

Bounds CapsuleCollider::bounds() const {
    const Scaled size = ScaledSize(worldScale());
    const float h = size.halfSegment;
    const Vector3 axis = _direction == Direction::X   ? Vector3(h, 0, 0)
                         : _direction == Direction::Y ? Vector3(0, h, 0)
                                                      : Vector3(0, 0, h);
    const Vector3 tip = transform().rotation() * axis;
    // The segment between the cap centres, widened by the radius.
    const Vector3 reach{std::fabs(tip.x) + size.radius, std::fabs(tip.y) + size.radius, std::fabs(tip.z) + size.radius};
    return Bounds(worldCenter(), reach * 2.0f);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale) const {
    const Scaled size = ScaledSize(scale);
    // Bullet's capsule height runs between the cap centres, caps excluded.
    const float segment = size.halfSegment * 2.0f;
    switch (_direction) {
        case Direction::X: return std::make_unique<btCapsuleShapeX>(size.radius, segment);
        case Direction::Z: return std::make_unique<btCapsuleShapeZ>(size.radius, segment);
        case Direction::Y: break;
    }
    return std::make_unique<btCapsuleShape>(size.radius, segment);
}

}  // namespace brigade
