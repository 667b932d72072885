/*
 * Decides overlap from squared distances and projections, without building any contact points.
 * Test sends two boxes to the separating axis check; otherwise it puts the pair's sphere first and
 * picks a helper by the other shape's type. The box and capsule helpers move the sphere's centre
 * into the other shape's frame, where the nearest point is found by clamping.
 */
#include "platform/physics/TriggerOverlap.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace brigade::TriggerOverlap {

namespace {

// The point of a box centred on the origin that is nearest to v; a v inside the box comes back
// unchanged.
btVector3 Clamped(const btVector3& v, const btVector3& half) {
    return {std::clamp(v.x(), -half.x(), half.x()), std::clamp(v.y(), -half.y(), half.y()),
            std::clamp(v.z(), -half.z(), half.z())};
}

bool SphereSphere(const btVector3& at, btScalar radius, const btSphereShape& other, const btTransform& frame) {
    // Comparing squares spares a root. Radii 1 and 2 with centres 3 apart give 9 < 9, so touching
    // spheres do not count.
    const btScalar reach = radius + other.getRadius();
    return at.distance2(frame.getOrigin()) < reach * reach;
}

bool SphereBox(const btVector3& at, btScalar radius, const btBoxShape& box, const btTransform& frame) {
    const btVector3 local = frame.invXform(at);
    // A centre inside the box is at distance 0 from its clamped self, so any radius above zero
    // overlaps.
    return local.distance2(Clamped(local, box.getHalfExtentsWithMargin())) < radius * radius;
}

bool SphereCapsule(const btVector3& at, btScalar radius, const btCapsuleShape& capsule, const btTransform& frame) {
    const btVector3 local = frame.invXform(at);
    const int axis = capsule.getUpAxis();
    btVector3 nearest(0, 0, 0);
    // The half height covers the core segment without the round caps, which is why the capsule's
    // radius is added to the reach below.
    nearest[axis] = std::clamp(local[axis], -capsule.getHalfHeight(), capsule.getHalfHeight());
    const btScalar reach = radius + capsule.getRadius();
    return local.distance2(nearest) < reach * reach;
}

// Two boxes overlap unless one of their fifteen separating axes parts them:
// the three face normals of each and the nine crossings of their edges,
// each judged as Bullet's box detector judges it: a crossing of nearly
// parallel edges is nearly of no length, so it parts them only by more
// than rounding.
bool BoxBox(const btBoxShape& a, const btTransform& frameA, const btBoxShape& b, const btTransform& frameB) {
    const btVector3 ha = a.getHalfExtentsWithMargin();
    const btVector3 hb = b.getHalfExtentsWithMargin();
    // Row i, column j: A's axis i against B's axis j; and B's centre in A's frame.
    const btMatrix3x3 r = frameA.getBasis().transposeTimes(frameB.getBasis());
    // Absolute entries turn one box's half extents into its greatest reach along an axis of the
    // other.
    const btMatrix3x3 absR = r.absolute();
    const btVector3 t = frameA.invXform(frameB.getOrigin());
    // Aligned boxes with half widths 1 and 2 and centres 3 apart give 3 - 1 - 2 = 0, which parts
    // them: touching is no overlap.
    for (int i = 0; i < 3; ++i)
        if (std::fabs(t[i]) - ha[i] - absR[i].dot(hb) >= 0) return false;
    for (int j = 0; j < 3; ++j)
        if (std::fabs(t.dot(r.getColumn(j))) - absR.getColumn(j).dot(ha) - hb[j] >= 0) return false;
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // Each box reaches along the crossing only through its two other axes, as its own
            // crossed edge is perpendicular to it.
            const btScalar reach =
                ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j] + hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
            // For aligned boxes with i equal to j both sides are 0, so a test for >= 0 here would
            // part boxes that do overlap.
            if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) - reach > SIMD_EPSILON) return false;
        }
    }
    return true;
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
    if (a.getShapeType() == BOX_SHAPE_PROXYTYPE && b.getShapeType() == BOX_SHAPE_PROXYTYPE)
        return BoxBox(static_cast<const btBoxShape&>(a), frameA, static_cast<const btBoxShape&>(b), frameB);
    // Overlap is symmetric, so the order may change, but each frame has to move with its shape.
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
