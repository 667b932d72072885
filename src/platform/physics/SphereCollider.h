#pragma once
#include "platform/physics/Collider.h"

namespace brigade {

// A ball; its world radius follows the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    float radius() const { return _radius; }
    void SetRadius(float value);

    Bounds bounds() const override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;

private:
    float ScaledRadius(const Vector3& scale) const;
    float _radius = 0.5f;
};

}  // namespace brigade
