#pragma once
#include "platform/physics/Collider.h"

namespace brigade {

// A box of `size` in the object's local space, turned with the object.
class BoxCollider : public Collider {
public:
    Vector3 size() const { return _size; }
    void SetSize(const Vector3& value);

    Bounds bounds() const override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;

private:
    Vector3 HalfExtents(const Vector3& scale) const;
    Vector3 _size = Vector3::one();
};

}  // namespace brigade
