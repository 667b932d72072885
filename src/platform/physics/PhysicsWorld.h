#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/FrameSystem.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/physics/TriggerContacts.h"

class btCollisionObject;
class btTransform;

namespace brigade {

class Collider;
class Rigidbody;

// The Bullet world of the running scene, as an engine system. Each physics
// step it pushes transforms moved by code into the world, steps Bullet once
// by exactly the fixed step, writes dynamic bodies back to their transforms
// and then reports trigger contacts. The world is rebuilt when a scene is
// unloaded, so a reload starts from a clean, repeatable state; the layer
// matrix is a setting and stays.
class PhysicsWorld : public FrameSystem {
public:
    static constexpr int kLayerCount = 32;

    PhysicsWorld();
    ~PhysicsWorld() override;

    // The world of the running engine, or null when none was added.
    static PhysicsWorld* Current();

    void PhysicsStep(float fixedDeltaTime) override;
    void SceneUnloaded() override;

    // Which layers meet. Every pair meets until told otherwise.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    bool LayersMeet(int layerA, int layerB) const;
    // Solids on this layer are only ever stood on from above, as the ground
    // is: a body held at its height needs no pairs with them (see ObjectsMeet).
    void SetFloorLayer(int layer, bool floor = true);
    bool IsFloorLayer(int layer) const {
        return layer >= 0 && layer < kLayerCount && (_floorLayers & (1u << layer)) != 0;
    }

    Vector3 gravity() const { return _gravity; }

    // Pairs of objects whose boxes overlap and that the pair filter let
    // through, as of the last step.
    int pairCount() const;
    // Bodies kept out of Bullet because nothing in it could pair with them.
    int parkedBodyCount() const;
    // Trigger contacts now open (enter delivered, no exit yet).
    int triggerContactCount() const { return _contacts.Count(); }
    // Wall time of Bullet's own step inside the last PhysicsStep, so a
    // benchmark can tell Bullet's share from our bookkeeping.
    double lastBulletSeconds() const { return _lastBulletSeconds; }

    // Asserts that every slot of the collider and body lists points back at
    // its own index (the swap-removes depend on it) and that a solid part of
    // a body is listed by that body and is never also an object of its own in
    // Bullet. Debug and asan builds run it after each add and remove; release
    // builds compile it to nothing.
    void Validate() const;

private:
    friend class Collider;
    friend class Rigidbody;
    struct Bullet;
    class PairFilter;
    class Dispatcher;
    class SteppedWorld;

    void AddCollider(Collider& c);
    // Destructors pass false: a half-destroyed collider is never handed to handlers.
    void RemoveCollider(Collider& c, bool callHandlers = true);
    void RebuildColliderShape(Collider& c);
    void AddBody(Rigidbody& b);
    void RemoveBody(Rigidbody& b, bool callHandlers = true);
    // Also after a change of kind (kinematic or not): open contacts carry on.
    void RebuildBody(Rigidbody& b);
    void AddToBullet(Rigidbody& b);
    // The body's object changed its scale: every part is made anew.
    void RescaleBody(Rigidbody& b);

    // A kinematic body that nothing in Bullet could pair with waits outside
    // it, so that Bullet neither boxes it nor works out its velocity every
    // step; ParkBodies says when, and brings it back the step that changes.
    void ParkBodies(std::uint64_t partnerLayers, std::uint64_t riderLayers);
    void Park(Rigidbody& b);
    void Unpark(Rigidbody& b);
    // What Bullet's step works out for a kinematic body from its last two
    // frames, done for a parked one when its velocity is read.
    void CatchUpVelocity(const Rigidbody& b) const;
    // Layers as bits: 0 to 31, and bit 32 for any layer out of range.
    static std::uint64_t LayerBit(int layer);
    std::uint64_t MeetingLayers(int layer) const;

    // Where a collider's shape sits in the world: its object's pose moved to `center`.
    static Vector3 ColliderCentre(const Collider& c, const Vector3& position);
    static btTransform ColliderFrame(const Collider& c, const Vector3& position, const Quaternion& rotation);
    void PushTransforms();
    void PullTransforms();
    void CollectContacts();
    bool ObjectsMeet(const btCollisionObject& a, const btCollisionObject& b) const;
    // A trigger riding on a body that is a ball meets only shapes the overlap
    // test knows (balls, boxes, capsules, compounds of them), so its contacts
    // are settled here rather than by Bullet, which would otherwise re-box
    // it in its tree every step.
    static bool SettledOutsideBullet(const Collider& c);
    // Keeps the rider's ball (centre and radius) beside its other synced values.
    static void NoteRiderBall(Collider& c);
    // Inside Bullet's step, once every object in it has its box: the riders'
    // pairs, by the same rules as Bullet's (ObjectsMeet, needsCollision).
    void SettleRiders();
    void SettleRiderPair(const btCollisionObject& rider, const btCollisionObject& other);
    // A trigger pair whose shapes the overlap test knows: the contact is
    // settled here and Bullet makes no manifold. False for any other pair.
    bool SettledAsTrigger(const btCollisionObject& a, const btCollisionObject& b);
    void FoundTouching(Collider& a, Collider& b);
    static int PairKindOf(const Rigidbody& b);
    Collider* ColliderOf(const btCollisionObject& o, int childIndex) const;
    void CreateBulletWorld();
    // The riders' broadphase keeps its own copy of the layer matrix.
    void PassLayerMatrixToRiders();
    void DetachEverything();

    std::unique_ptr<Bullet> _bullet;
    std::vector<Collider*> _colliders;  // every collider in the world
    // Of those, the ones with their own object (not parts of a body's
    // shape): the only ones the step syncs, kept apart so it never visits
    // the others.
    std::vector<Collider*> _ownObjects;
    std::vector<Rigidbody*> _bodies;
    std::vector<Collider*> _removedParts;  // RemoveBody's copy of the body's parts
    TriggerContacts _contacts;
    std::array<std::uint32_t, kLayerCount> _layerMasks;
    std::uint32_t _floorLayers = 0;
    bool _layersChanged = false;
    // Bullet steps taken, and the length of the last one.
    long _stepsDone = 0;
    float _stepSeconds = 0;
    // What parking was last decided from; a body's change of layer or kind,
    // a new body or a new matrix asks for a new decision.
    std::uint64_t _parkedAgainst = 0, _parkedAgainstRiders = 0;
    bool _parkingStale = true;
    double _lastBulletSeconds = 0;
    const Vector3 _gravity{0.0f, -9.81f, 0.0f};
    PhysicsWorld* _previous = nullptr;
};

}  // namespace brigade
