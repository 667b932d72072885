/*
 * Wraps one Bullet rigid body that exists from construction, whether or not it has joined a
 * physics world. Setters store the engine-side value and then derive Bullet's settings from it
 * through the Apply functions, so those can be run again whenever an input changes. Enabling hands
 * the body to the current world and disabling takes it out. Code that reads or changes velocities
 * first brings a parked body's up to date, while requested moves wait in pending fields for the
 * physics step.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace brigade {

using bullet::FromBt;
using bullet::ToBt;

namespace {
// Lightest body Bullet is given; a zero mass would make it static.
constexpr float kLeastMass = 1e-4f;

// Drag d slows a body by the factor 1 / (1 + d * step) each step; Bullet
// wants the fraction of velocity lost per second instead.
float DampingFor(float drag) {
    const float step = Time::fixedDeltaTime();
    // Bullet scales velocity by (1 - damping)^step, so the per-step factor is raised to 1/step
    // here. With drag 1 and a step of 0.02, 1/1.02 is kept per step, about 0.37 over 50 steps,
    // giving a damping of about 0.63. The step must not be zero.
    const float keptPerSecond = std::pow(1.0f / (1.0f + std::max(0.0f, drag) * step), 1.0f / step);
    return std::clamp(1.0f - keptPerSecond, 0.0f, 1.0f);
}

btVector3 Factor(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
    return {HasConstraint(c, x) ? 0.0f : 1.0f, HasConstraint(c, y) ? 0.0f : 1.0f, HasConstraint(c, z) ? 0.0f : 1.0f};
}
}  // namespace

Rigidbody::Rigidbody() : _ownShape(std::make_unique<btEmptyShape>()) {
    btRigidBody::btRigidBodyConstructionInfo info(_mass, nullptr, _ownShape.get());
    _body = std::make_unique<btRigidBody>(info);
    _body->setSleepingThresholds(0.1f, 0.1f);
    ApplyMassAndGravity();
    ApplyFactors();
    ApplyDamping();
}

Rigidbody::~Rigidbody() {
    if (_world) _world->RemoveBody(*this, false);
}

void Rigidbody::OnEnabled() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddBody(*this);
}

void Rigidbody::OnDisabled() {
    if (_world) _world->RemoveBody(*this);
}

Vector3 Rigidbody::velocity() const {
    CatchUpVelocity();
    return FromBt(_body->getLinearVelocity());
}

void Rigidbody::SetVelocity(const Vector3& value) {
    // Catching up comes before the write, so that the parked body's worked-out velocity does not
    // replace the new one.
    CatchUpVelocity();
    // The factor is 0 on frozen axes: with Y frozen, (3, 2, 0) is stored as (3, 0, 0).
    _body->setLinearVelocity(ToBt(value) * _body->getLinearFactor());
    _body->activate();
}

Vector3 Rigidbody::angularVelocity() const {
    CatchUpVelocity();
    return FromBt(_body->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const Vector3& value) {
    CatchUpVelocity();
    _body->setAngularVelocity(ToBt(value) * _body->getAngularFactor());
    _body->activate();
}

void Rigidbody::SetMass(float value) {
    _mass = std::max(kLeastMass, value);
    ApplyMassAndGravity();
}

void Rigidbody::SetDrag(float value) {
    _drag = std::max(0.0f, value);
    ApplyDamping();
}

void Rigidbody::SetAngularDrag(float value) {
    _angularDrag = std::max(0.0f, value);
    ApplyDamping();
}

void Rigidbody::SetUseGravity(bool value) {
    _useGravity = value;
    ApplyMassAndGravity();
    _body->activate();
}

void Rigidbody::SetIsKinematic(bool value) {
    if (_isKinematic == value) return;
    _isKinematic = value;
    // Bullet sorts bodies into static and moving ones when they are added.
    if (_world) {
        _world->RebuildBody(*this);
    } else {
        ApplyMassAndGravity();
    }
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
    _constraints = value;
    ApplyFactors();
}

// Read from the transform, so a pending move does not show here until it has been applied.
Vector3 Rigidbody::position() const { return transform().position(); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!_world || _isKinematic) return;
    _body->activate();
    // An impulse changes velocity at once (10 on mass 2 adds 5), while a force accumulates until
    // Bullet's next step.
    if (mode == ForceMode::Impulse) {
        _body->applyCentralImpulse(ToBt(force));
    } else {
        _body->applyCentralForce(ToBt(force));
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!_world || _isKinematic) return;
    _body->activate();
    if (mode == ForceMode::Impulse) {
        _body->applyTorqueImpulse(ToBt(torque));
    } else {
        _body->applyTorque(ToBt(torque));
    }
}

// A second request before the step replaces the first.
void Rigidbody::MoveRotation(const Quaternion& value) { _pendingRotation = value.normalized(); }
void Rigidbody::MovePosition(const Vector3& value) { _pendingPosition = value; }

void Rigidbody::ApplyMassAndGravity() {
    int flags = _body->getCollisionFlags();
    if (_isKinematic) {
        _body->setMassProps(0.0f, btVector3(0, 0, 0));
        // Kinematic, not static: Bullet then works out its velocity from
        // how code moves it, and it pushes dynamic bodies aside.
        flags = (flags | btCollisionObject::CF_KINEMATIC_OBJECT) & ~btCollisionObject::CF_STATIC_OBJECT;
    } else {
        btVector3 inertia(0, 0, 0);
        btCollisionShape* shape = _body->getCollisionShape();
        // A solid ball's inertia is 0.4 * m * r^2, which for r = 0.5 is 0.1 * m. Bullet's empty
        // shape cannot work out an inertia itself.
        if (shape->getShapeType() == EMPTY_SHAPE_PROXYTYPE) {
            // A body without colliders turns like a ball of half a unit.
            inertia.setValue(0.1f * _mass, 0.1f * _mass, 0.1f * _mass);
        } else {
            shape->calculateLocalInertia(_mass, inertia);
        }
        _body->setMassProps(_mass, inertia);
        flags &= ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    }
    // Must follow setMassProps, which marks a body of zero mass as static; writing the flags
    // afterwards leaves a kinematic body kinematic only.
    _body->setCollisionFlags(flags);
    _body->updateInertiaTensor();
    // No gyroscopic term (Bullet's default): it would turn a body about axes
    // its constraints freeze.
    _body->setFlags(_useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
    const Vector3 g = _useGravity && _world ? _world->gravity() : Vector3::zero();
    // Bullet turns this acceleration into a force using the current mass, so it has to come after
    // setMassProps. Outside a world it is zero.
    _body->setGravity(ToBt(g));
}

void Rigidbody::ApplyFactors() {
    using C = RigidbodyConstraints;
    const btVector3 linear = Factor(_constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ);
    const btVector3 angular = Factor(_constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ);
    CatchUpVelocity();
    _body->setLinearFactor(linear);
    _body->setAngularFactor(angular);
    // Removes motion already under way along axes that have just been frozen.
    _body->setLinearVelocity(_body->getLinearVelocity() * linear);
    _body->setAngularVelocity(_body->getAngularVelocity() * angular);
    _body->activate();
}

void Rigidbody::ApplyDamping() { _body->setDamping(DampingFor(_drag), DampingFor(_angularDrag)); }

void Rigidbody::CatchUpVelocity() const {
    // Relies on a parked body having a world.
    if (_parked) _world->CatchUpVelocity(*this);
}

Collider* Rigidbody::ColliderAt(int childIndex) const {
    // A lone collider answers to any index, including the negative one of a single shape.
    // Otherwise the list must keep the compound's child order, and an index outside it gives null.
    if (_colliders.size() == 1) return _colliders.front();
    if (childIndex < 0 || childIndex >= static_cast<int>(_colliders.size())) return nullptr;
    return _colliders[static_cast<std::size_t>(childIndex)];
}

}  // namespace brigade
