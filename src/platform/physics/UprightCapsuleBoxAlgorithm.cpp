#include "platform/physics/UprightCapsuleBoxAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>
#include <new>

namespace brigade {

namespace {

// The dispatcher keeps its algorithms in a pool of blocks sized for the
// largest of Bullet's own, which it does not check in a release build.
static_assert(sizeof(UprightCapsuleBoxAlgorithm) <= sizeof(btConvexConvexAlgorithm));

// How far off the box's up axis a capsule may lean and still be taken for
// upright: a capsule turned about the vertical only is not off it at all,
// and at this lean a capsule of a metre's core moves its ends a micrometre.
constexpr btScalar kMaxLean = btScalar(1e-6);

// Where the core of a capsule standing in a box's frame is nearest the box's
// core, and how far apart they are: negative when they overlap.
struct CoreContact {
    btVector3 onBox;   // on the box's core
    btVector3 normal;  // from the box towards the capsule
    btScalar distance;
};

CoreContact NearestCores(const btVector3& centre, btScalar halfHeight, const btVector3& half) {
    const btScalar low = centre.y() - halfHeight;
    const btScalar high = centre.y() + halfHeight;
    if (low > half.y() || high < -half.y()) {
        // Above or below the box: the end nearest it, as a ball.
        const btVector3 end(centre.x(), low > half.y() ? low : high, centre.z());
        const btVector3 onBox(std::clamp(end.x(), -half.x(), half.x()), std::clamp(end.y(), -half.y(), half.y()),
                              std::clamp(end.z(), -half.z(), half.z()));
        const btVector3 gap = end - onBox;
        const btScalar distance = gap.length();
        return {onBox, gap / distance, distance};
    }
    // The core spans part of the box's height: a circle against a rectangle,
    // met at the height of the capsule's centre as near as the box allows.
    const btScalar y = std::clamp(centre.y(), -half.y(), half.y());
    const btScalar dx = centre.x() - std::clamp(centre.x(), -half.x(), half.x());
    const btScalar dz = centre.z() - std::clamp(centre.z(), -half.z(), half.z());
    if (dx != 0 || dz != 0) {
        const btScalar distance = std::sqrt(dx * dx + dz * dz);
        return {{centre.x() - dx, y, centre.z() - dz}, {dx / distance, 0, dz / distance}, distance};
    }
    // The cores overlap: out by the face that needs the shortest way.
    const btScalar sx = centre.x() < 0 ? -1 : 1;
    const btScalar sz = centre.z() < 0 ? -1 : 1;
    const btScalar outX = half.x() - std::fabs(centre.x());
    const btScalar outZ = half.z() - std::fabs(centre.z());
    const btScalar outUp = half.y() - low;
    const btScalar outDown = high + half.y();
    const btScalar least = std::min({outX, outZ, outUp, outDown});
    if (least == outX) return {{sx * half.x(), y, centre.z()}, {sx, 0, 0}, -outX};
    if (least == outZ) return {{centre.x(), y, sz * half.z()}, {0, 0, sz}, -outZ};
    if (least == outUp) return {{centre.x(), half.y(), centre.z()}, {0, 1, 0}, -outUp};
    return {{centre.x(), -half.y(), centre.z()}, {0, -1, 0}, -outDown};
}

}  // namespace

UprightCapsuleBoxAlgorithm::CreateFunc::CreateFunc(btCollisionAlgorithmCreateFunc& fallback, bool boxFirst)
    : fallback(fallback) {
    m_swapped = boxFirst;
}

btCollisionAlgorithm* UprightCapsuleBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0Wrap,
    const btCollisionObjectWrapper* body1Wrap) {
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(UprightCapsuleBoxAlgorithm));
    return new (memory) UprightCapsuleBoxAlgorithm(ci, body0Wrap, body1Wrap, m_swapped, fallback);
}

UprightCapsuleBoxAlgorithm::UprightCapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0Wrap,
                                                       const btCollisionObjectWrapper* body1Wrap, bool boxFirst,
                                                       btCollisionAlgorithmCreateFunc& fallback)
    : btActivatingCollisionAlgorithm(ci, body0Wrap, body1Wrap),
      _manifold(ci.m_manifold),
      _boxFirst(boxFirst),
      _fallbackMaker(fallback) {}

UprightCapsuleBoxAlgorithm::~UprightCapsuleBoxAlgorithm() {
    if (_fallback) {
        _fallback->~btCollisionAlgorithm();
        m_dispatcher->freeCollisionAlgorithm(_fallback);
    }
    if (_ownManifold) m_dispatcher->releaseManifold(_manifold);
}

void UprightCapsuleBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0Wrap,
                                                  const btCollisionObjectWrapper* body1Wrap,
                                                  const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) {
    // Made the way Bullet's convex algorithm makes it, bodies in the pair's
    // order and at the first test, so that manifolds line up for the solver
    // as they would have.
    if (!_manifold) {
        _manifold = m_dispatcher->getNewManifold(body0Wrap->getCollisionObject(), body1Wrap->getCollisionObject());
        _ownManifold = true;
    }
    resultOut->setPersistentManifold(_manifold);
    const btCollisionObjectWrapper& capsule = _boxFirst ? *body1Wrap : *body0Wrap;
    const btCollisionObjectWrapper& box = _boxFirst ? *body0Wrap : *body1Wrap;
    // A trigger's contacts say who touches whom: they stay exactly Bullet's.
    const bool solids =
        capsule.getCollisionObject()->hasContactResponse() && box.getCollisionObject()->hasContactResponse();
    if (!solids || !AddUprightContact(capsule, box, *resultOut))
        Fallback(body0Wrap, body1Wrap).processCollision(body0Wrap, body1Wrap, dispatchInfo, resultOut);
    if (_ownManifold) resultOut->refreshContactPoints();
}

void UprightCapsuleBoxAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (_ownManifold) manifolds.push_back(_manifold);
}

bool UprightCapsuleBoxAlgorithm::AddUprightContact(const btCollisionObjectWrapper& capsuleWrap,
                                                   const btCollisionObjectWrapper& boxWrap,
                                                   btManifoldResult& result) const {
    const auto& capsule = static_cast<const btCapsuleShape&>(*capsuleWrap.getCollisionShape());
    const auto& box = static_cast<const btBoxShape&>(*boxWrap.getCollisionShape());
    const btTransform& boxFrame = boxWrap.getWorldTransform();
    const btTransform& capsuleFrame = capsuleWrap.getWorldTransform();
    // v * M is M transposed times v: the capsule's axis in the box's frame.
    const btVector3 axis = capsuleFrame.getBasis().getColumn(capsule.getUpAxis()) * boxFrame.getBasis();
    if (axis.x() * axis.x() + axis.z() * axis.z() > kMaxLean * kMaxLean) return false;

    const CoreContact core = NearestCores(boxFrame.invXform(capsuleFrame.getOrigin()), capsule.getHalfHeight(),
                                          box.getHalfExtentsWithoutMargin());
    // A capsule's core is its segment, its whole radius the margin; a box's
    // margin lies inside its extents, rounding its edges.
    const btScalar depth = core.distance - capsule.getRadius() - box.getMargin();
    if (depth > _manifold->getContactBreakingThreshold()) return true;
    const btVector3 normal = boxFrame.getBasis() * core.normal;
    const btVector3 onBox = boxFrame(core.onBox + core.normal * box.getMargin());
    // Bullet wants the normal and the point on the pair's second object.
    if (_boxFirst)
        result.addContactPoint(-normal, onBox + normal * depth, depth);
    else
        result.addContactPoint(normal, onBox, depth);
    return true;
}

btCollisionAlgorithm& UprightCapsuleBoxAlgorithm::Fallback(const btCollisionObjectWrapper* body0Wrap,
                                                           const btCollisionObjectWrapper* body1Wrap) {
    if (!_fallback) {
        btCollisionAlgorithmConstructionInfo ci;
        ci.m_dispatcher1 = m_dispatcher;
        ci.m_manifold = _manifold;
        _fallback = _fallbackMaker.CreateCollisionAlgorithm(ci, body0Wrap, body1Wrap);
    }
    return *_fallback;
}

}  // namespace brigade
