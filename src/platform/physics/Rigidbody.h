#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/RigidbodyConstraints.h"

class btRigidBody;
class btCollisionShape;

namespace brigade {

class Collider;
class PhysicsWorld;
class Transform;

// A body moved by the physics world. Its shape is made of the solid
// colliders on its object and on children that have no Rigidbody of their
// own. The world keeps body and transform in step both ways: moving the
// transform by code moves the body at the next physics step, and each step
// writes the simulated pose back to the transform.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    // World-space, units per second.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& value);
    // World-space, radians per second.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& value);

    float mass() const { return _mass; }
    void SetMass(float value);
    // Linear and angular slowing down, per second (0: none).
    float drag() const { return _drag; }
    void SetDrag(float value);
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float value);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool value);
    // A kinematic body is moved only by code and pushes dynamic ones aside.
    bool isKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool value);
    RigidbodyConstraints constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints value);

    // Pose of the body, which is the pose of its object.
    Vector3 position() const;
    Quaternion rotation() const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // Turns or places the body at the next physics step.
    void MoveRotation(const Quaternion& rotation);
    void MovePosition(const Vector3& position);

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class PhysicsWorld;

    void ApplyMassAndGravity();
    void ApplyFactors();
    void ApplyDamping();
    // The collider a contact point names: `childIndex` is its place in a
    // compound shape, or negative for a single shape.
    Collider* ColliderAt(int childIndex) const;
    // A parked body's velocities as Bullet's last step would have left them.
    void CatchUpVelocity() const;

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
    std::optional<Quaternion> _pendingRotation;
    std::optional<Vector3> _pendingPosition;

    // The Bullet body exists for the component's whole life, so its
    // settings can be made before it joins the world.
    std::unique_ptr<btRigidBody> _body;
    std::unique_ptr<btCollisionShape> _ownShape;  // empty or compound shape
    std::vector<Collider*> _colliders;            // in compound order
    // From the object's pose to the Bullet body's pose.
    Vector3 _offsetPosition{};
    Quaternion _offsetRotation{};
    Vector3 _shapeScale{};

    PhysicsWorld* _world = nullptr;
    int _worldIndex = -1;
    // The object's transform, kept so that the step's read of it need not
    // wait for the object's own.
    Transform* _syncedTransform = nullptr;
    Vector3 _syncedPosition{};
    Quaternion _syncedRotation{};
    int _syncedLayer = 0;
    int _syncedKind = -1;  // PhysicsWorld's pair kind when the body's pairs were made
    // Out of Bullet's world while nothing in it could pair with the body
    // (PhysicsWorld::Parkable).
    bool _parked = false;
    // The step a kinematic body's two frames (Bullet's interpolation frame
    // and its world frame) span, the one whose velocity they give.
    long _movedAtStep = -1;
    // The step a parked body's velocities were last worked out for.
    mutable long _velocityAtStep = -1;
};

}  // namespace brigade
