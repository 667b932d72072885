#include "platform/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"

namespace brigade {

Collider::Collider() = default;

Collider::~Collider() {
    if (_world) _world->RemoveCollider(*this, false);
}

void Collider::SetIsTrigger(bool value) {
    if (_isTrigger == value) return;
    _isTrigger = value;
    // A trigger has its own object, a solid collider may be part of a body:
    // leave the world and come back as the other kind.
    if (PhysicsWorld* world = _world) {
        world->RemoveCollider(*this);
        world->AddCollider(*this);
    }
}

void Collider::SetCenter(const Vector3& value) {
    if (_center == value) return;
    _center = value;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (_world) _world->RebuildColliderShape(*this);
}

Vector3 Collider::worldCenter() const { return transform().TransformPoint(_center); }

Vector3 Collider::worldScale() const {
    const Vector3 s = transform().lossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

void Collider::OnEnabled() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddCollider(*this);
}

void Collider::OnDisabled() {
    if (_world) _world->RemoveCollider(*this);
}

}  // namespace brigade
