#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/InstanceId.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/physics/Bounds.h"

class btCollisionShape;
class btCollisionObject;

namespace brigade {

class Collider;
using ColliderId = InstanceId<Collider>;

class PhysicsWorld;
class Rigidbody;
class Transform;

// A volume of the physics world. A solid collider belongs to the body of the
// nearest Rigidbody on its object or a parent and moves with it; without one
// it is static. A trigger never pushes anything: it follows its object's
// transform and reports overlaps through OnTriggerEnter/Stay/Exit on the
// components of both objects. As in the usual engines, a pair only meets
// when at least one of the two belongs to a Rigidbody, their layers meet
// (PhysicsWorld's layer matrix) and they do not share a body.
//
// Sizes are in the object's local space and follow its world scale. The
// body a collider belongs to is chosen when the collider is enabled.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool value);
    // Centre of the volume in the object's local space.
    Vector3 center() const { return _center; }
    void SetCenter(const Vector3& value);

    // World-space box around the volume, from the object's current transform.
    virtual Bounds bounds() const = 0;
    // The body this collider belongs to (a trigger follows it without being
    // part of it), or null.
    Rigidbody* attachedRigidbody() const { return _attachedRigidbody.get(); }

    void OnEnabled() override;
    void OnDisabled() override;

protected:
    // Setters of the shape's size call it so that the world picks it up.
    void ShapeChanged();
    // The Bullet shape for the given absolute world scale, centred on its origin.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const = 0;
    // World position of `center` and the absolute world scale.
    Vector3 worldCenter() const;
    Vector3 worldScale() const;

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    // What every physics step reads of a collider with its own object comes
    // first, together, so that it takes few cache lines.
    bool _isTrigger = false;
    // A trigger riding on a body whose every pair the world settles itself
    // (PhysicsWorld::SettleRiders): its object never enters Bullet.
    bool _rider = false;
    int _syncedLayer = 0;
    // The object's transform, kept so that the step's read of it need not
    // wait for the object's own.
    Transform* _syncedTransform = nullptr;
    // Own collision object of a trigger or a static collider; solid
    // colliders of a body live in the body's shape instead.
    std::unique_ptr<btCollisionObject> _object;
    Vector3 _syncedPosition{};
    Quaternion _syncedRotation{};
    Vector3 _shapeScale{};
    Vector3 _center{};
    // A rider's ball as its object holds it, read without the object and
    // the shape.
    Vector3 _riderCentre{};
    float _riderRadius = 0;

    // Kept by the world while the collider is in it.
    PhysicsWorld* _world = nullptr;
    std::unique_ptr<btCollisionShape> _shape;
    Ref<Rigidbody> _attachedRigidbody;
    bool _inBody = false;  // a solid part of the attached body's shape
    int _worldIndex = -1;
    int _objectIndex = -1;  // slot among the world's colliders with their own object
};

}  // namespace brigade
