#include "platform/physics/TriggerOverlap.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <utility>

namespace brigade::TriggerOverlap {

namespace {

btVector3 Clamped(const btVector3& v, const btVector3& half) {
    return {std::clamp(v.x(), -half.x(), half.x()), std::clamp(v.y(), -half.y(), half.y()),
            std::clamp(v.z(), -half.z(), half.z())};
}

bool SphereSphere(const btVector3& at, btScalar radius, const btCollisionObject& other) {
    const btScalar reach = radius + static_cast<const btSphereShape*>(other.getCollisionShape())->getRadius();
    return at.distance2(other.getWorldTransform().getOrigin()) < reach * reach;
}

bool SphereBox(const btVector3& at, btScalar radius, const btCollisionObject& box) {
    const auto& shape = *static_cast<const btBoxShape*>(box.getCollisionShape());
    const btVector3 local = box.getWorldTransform().invXform(at);
    return local.distance2(Clamped(local, shape.getHalfExtentsWithMargin())) < radius * radius;
}

bool SphereCapsule(const btVector3& at, btScalar radius, const btCollisionObject& capsule) {
    const auto& shape = *static_cast<const btCapsuleShape*>(capsule.getCollisionShape());
    const btVector3 local = capsule.getWorldTransform().invXform(at);
    const int axis = shape.getUpAxis();
    btVector3 nearest(0, 0, 0);
    nearest[axis] = std::clamp(local[axis], -shape.getHalfHeight(), shape.getHalfHeight());
    const btScalar reach = radius + shape.getRadius();
    return local.distance2(nearest) < reach * reach;
}

}  // namespace

std::optional<bool> Test(const btCollisionObject& a, const btCollisionObject& b) {
    const btCollisionObject* sphere = &a;
    const btCollisionObject* other = &b;
    if (sphere->getCollisionShape()->getShapeType() != SPHERE_SHAPE_PROXYTYPE) std::swap(sphere, other);
    if (sphere->getCollisionShape()->getShapeType() != SPHERE_SHAPE_PROXYTYPE) return std::nullopt;
    const btVector3 at = sphere->getWorldTransform().getOrigin();
    const btScalar radius = static_cast<const btSphereShape*>(sphere->getCollisionShape())->getRadius();
    switch (other->getCollisionShape()->getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: return SphereSphere(at, radius, *other);
        case BOX_SHAPE_PROXYTYPE: return SphereBox(at, radius, *other);
        case CAPSULE_SHAPE_PROXYTYPE: return SphereCapsule(at, radius, *other);
        default: return std::nullopt;
    }
}

}  // namespace brigade::TriggerOverlap
