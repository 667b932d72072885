#pragma once
// Used inside the physics layer only: it is a Bullet type through and through.
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

class btPersistentManifold;

namespace brigade {

// Contacts of a capsule standing along a box's up axis, worked out directly.
// Characters are upright capsules that only turn about the vertical and the
// city is boxes turned about it at most, so in the box's frame the capsule's
// core is a vertical segment: against a wall it is a circle against a
// rectangle, on a floor a ball against a box. Bullet's general path (GJK,
// and EPA once the cores overlap) costs several thousand instructions a
// call for the same point. Distances are those GJK gives: between the
// capsule's core with its radius and the box's core with its margin, so a
// point arrives and leaves at the same distance. Any other pose, and any
// pair with a trigger, is handed to Bullet's own convex algorithm on the
// same manifold.
class UprightCapsuleBoxAlgorithm : public btActivatingCollisionAlgorithm {
public:
    struct CreateFunc : public btCollisionAlgorithmCreateFunc {
        // `fallback` makes the algorithm for poses other than upright.
        CreateFunc(btCollisionAlgorithmCreateFunc& fallback, bool boxFirst);
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0Wrap,
                                                       const btCollisionObjectWrapper* body1Wrap) override;
        btCollisionAlgorithmCreateFunc& fallback;
    };

    UprightCapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                               const btCollisionObjectWrapper* body0Wrap, const btCollisionObjectWrapper* body1Wrap,
                               bool boxFirst, btCollisionAlgorithmCreateFunc& fallback);
    ~UprightCapsuleBoxAlgorithm() override;
    UprightCapsuleBoxAlgorithm(const UprightCapsuleBoxAlgorithm&) = delete;
    UprightCapsuleBoxAlgorithm& operator=(const UprightCapsuleBoxAlgorithm&) = delete;

    void processCollision(const btCollisionObjectWrapper* body0Wrap, const btCollisionObjectWrapper* body1Wrap,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override;
    // The world steps discretely; nothing asks for a time of impact.
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

private:
    // False when the capsule does not stand along the box's up axis.
    bool AddUprightContact(const btCollisionObjectWrapper& capsuleWrap, const btCollisionObjectWrapper& boxWrap,
                           btManifoldResult& result) const;
    btCollisionAlgorithm& Fallback(const btCollisionObjectWrapper* body0Wrap,
                                   const btCollisionObjectWrapper* body1Wrap);

    btPersistentManifold* _manifold;
    bool _ownManifold = false;
    bool _boxFirst;
    btCollisionAlgorithmCreateFunc& _fallbackMaker;
    btCollisionAlgorithm* _fallback = nullptr;
};

}  // namespace brigade
