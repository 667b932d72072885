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

bool SphereSphere(const btVector3& at, btScalar radius, const btSphereShape& other, const btTransform& frame) {
    const btScalar reach = radius + other.getRadius();
    return at.distance2(frame.getOrigin()) < reach * reach;
}

bool SphereBox(const btVector3& at, btScalar radius, const btBoxShape& box, const btTransform& frame) {
    const btVector3 local = frame.invXform(at);
    return local.distance2(Clamped(local, box.getHalfExtentsWithMargin())) < radius * radius;
}

bool SphereCapsule(const btVector3& at, btScalar radius, const btCapsuleShape& capsule, const btTransform& frame) {
    const btVector3 local = frame.invXform(at);
    const int axis = capsule.getUpAxis();
    btVector3 nearest(0, 0, 0);
    nearest[axis] = std::clamp(local[axis], -capsule.getHalfHeight(), capsule.getHalfHeight());
    const btScalar reach = radius + capsule.getRadius();
    return local.distance2(nearest) < reach * reach;
}

}  // namespace

std::optional<bool> Test(const btCollisionObject& a, const btCollisionObject& b) {
    return Test(*a.getCollisionShape(), a.getWorldTransform(), *b.getCollisionShape(), b.getWorldTransform());
}

std::optional<bool> Test(const btCollisionShape& a, const btTransform& frameA, const btCollisionShape& b,
                         const btTransform& frameB) {
    const btCollisionShape* sphere = &a;
    const btCollisionShape* other = &b;
    const btTransform* sphereFrame = &frameA;
    const btTransform* otherFrame = &frameB;
    if (sphere->getShapeType() != SPHERE_SHAPE_PROXYTYPE) {
        std::swap(sphere, other);
        std::swap(sphereFrame, otherFrame);
    }
    if (sphere->getShapeType() != SPHERE_SHAPE_PROXYTYPE) return std::nullopt;
    const btVector3& at = sphereFrame->getOrigin();
    const btScalar radius = static_cast<const btSphereShape*>(sphere)->getRadius();
    switch (other->getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            return SphereSphere(at, radius, *static_cast<const btSphereShape*>(other), *otherFrame);
        case BOX_SHAPE_PROXYTYPE: return SphereBox(at, radius, *static_cast<const btBoxShape*>(other), *otherFrame);
        case CAPSULE_SHAPE_PROXYTYPE:
            return SphereCapsule(at, radius, *static_cast<const btCapsuleShape*>(other), *otherFrame);
        default: return std::nullopt;
    }
}

}  // namespace brigade::TriggerOverlap
