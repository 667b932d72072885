#pragma once
#include "platform/physics/Collider.h"

namespace brigade {

// A pill along one local axis: `height` is its whole length, end caps
// included, and never less than the diameter.
class CapsuleCollider : public Collider {
public:
    enum class Direction { X = 0, Y = 1, Z = 2 };

    float radius() const { return _radius; }
    void SetRadius(float value);
    float height() const { return _height; }
    void SetHeight(float value);
    Direction direction() const { return _direction; }
    void SetDirection(Direction value);

    Bounds bounds() const override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;

private:
    struct Scaled {
        float radius;
        float halfSegment;  // from the centre to the centre of either cap
    };
    Scaled ScaledSize(const Vector3& scale) const;
    float _radius = 0.5f;
    float _height = 2.0f;
    Direction _direction = Direction::Y;
};

}  // namespace brigade
