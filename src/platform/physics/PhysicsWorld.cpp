#include "platform/physics/PhysicsWorld.h"

#include <LinearMath/btTransformUtil.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <optional>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RiderBroadphase.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TriggerOverlap.h"
#include "platform/physics/UprightCapsuleBoxAlgorithm.h"

namespace brigade {

using bullet::FromBt;
using bullet::ToBt;

namespace {

PhysicsWorld* g_current = nullptr;

// What a Bullet object's user pointer points at.
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

// How an object takes part in pairs; ObjectsMeet says why it matters.
enum PairKind : int { kTrigger, kStaticSolid, kMovedByCode, kUpright, kFree };

constexpr std::uint32_t kAllLayers = ~0u;

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

bool ValidLayer(int layer) { return layer >= 0 && layer < PhysicsWorld::kLayerCount; }

bool IsTriggerObject(const btCollisionObject& o) {
    return (o.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// `frame` moved on by an offset in its own space, and back. Most bodies sit
// on one collider that is only moved off the object's origin: for them the
// same sums as the products, without turning by a turn of nothing.
btTransform Moved(const btTransform& frame, const Vector3& position, const Quaternion& rotation) {
    if (rotation != Quaternion::identity()) return frame * ToBt(position, rotation);
    return btTransform(frame.getBasis(), frame(ToBt(position)));
}

btTransform MovedBack(const btTransform& frame, const Vector3& position, const Quaternion& rotation) {
    if (rotation != Quaternion::identity()) return frame * ToBt(position, rotation).inverse();
    return btTransform(frame.getBasis(), frame(-ToBt(position)));
}

// Bullet sizes the solver's work arrays to exactly the busiest step so far,
// so each new record allocates again. Whenever one has grown, it gets twice
// that room, and after a few records steps stop allocating.
class HeadroomSolver : public btSequentialImpulseConstraintSolver {
public:
    void KeepHeadroom() {
        Double(m_tmpSolverBodyPool, _room[0]);
        Double(m_tmpSolverContactConstraintPool, _room[1]);
        Double(m_tmpSolverNonContactConstraintPool, _room[2]);
        Double(m_tmpSolverContactFrictionConstraintPool, _room[3]);
        Double(m_tmpSolverContactRollingFrictionConstraintPool, _room[4]);
        Double(m_orderTmpConstraintPool, _room[5]);
        Double(m_orderNonContactConstraintPool, _room[6]);
        Double(m_orderFrictionConstraintPool, _room[7]);
        Double(m_tmpConstraintSizesPool, _room[8]);
    }

private:
    template <class Array>
    static void Double(Array& array, int& room) {
        if (array.capacity() == room) return;
        array.reserve(array.capacity() * 2);
        room = array.capacity();
    }
    int _room[9] = {};
};

}  // namespace

class PhysicsWorld::PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorld& world) : _world(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return _world.ObjectsMeet(*static_cast<const btCollisionObject*>(p0->m_clientObject),
                                  *static_cast<const btCollisionObject*>(p1->m_clientObject));
    }

private:
    const PhysicsWorld& _world;
};

// Trigger pairs of simple shapes are settled by the world's own overlap
// test before Bullet would make a collision algorithm and a manifold for them.
class PhysicsWorld::Dispatcher : public btCollisionDispatcher {
public:
    Dispatcher(btCollisionConfiguration& configuration, PhysicsWorld& owner)
        : btCollisionDispatcher(&configuration), _owner(owner) {
        setNearCallback(&Near);
    }

private:
    static void Near(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
        const auto& a = *static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto& b = *static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if ((IsTriggerObject(a) || IsTriggerObject(b)) && dispatcher.needsCollision(&a, &b) &&
            static_cast<Dispatcher&>(dispatcher)._owner.SettledAsTrigger(a, b)) {
            if (pair.m_algorithm) {
                // Made while a shape was of another type: its manifold must not linger.
                pair.m_algorithm->~btCollisionAlgorithm();
                dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
                pair.m_algorithm = nullptr;
            }
            return;
        }
        if (dispatcher.needsCollision(&a, &b) && static_cast<Dispatcher&>(dispatcher).KnownApart(pair)) return;
        defaultNearCallback(pair, dispatcher, info);
    }
    // The broadphase keeps a pair while its stretched boxes overlap, and
    // Bullet then runs the narrow phase on it every step. When the objects'
    // own boxes are further apart than the distance within which a manifold
    // takes points, that finds none and only refreshes the points kept, so
    // the refresh is made here without it, and the manifolds, and so the
    // solver's order, stay as they were. Not for two balls, whose algorithm
    // empties its manifold instead, nor compounds, which keep pairs of parts.
    bool KnownApart(const btBroadphasePair& pair) {
        if (!pair.m_algorithm) return false;
        const btBroadphaseProxy& p0 = *pair.m_pProxy0;
        const btBroadphaseProxy& p1 = *pair.m_pProxy1;
        const btCollisionShape& s0 = *static_cast<const btCollisionObject*>(p0.m_clientObject)->getCollisionShape();
        const btCollisionShape& s1 = *static_cast<const btCollisionObject*>(p1.m_clientObject)->getCollisionShape();
        if (!s0.isConvex() || !s1.isConvex()) return false;
        if (s0.getShapeType() == SPHERE_SHAPE_PROXYTYPE && s1.getShapeType() == SPHERE_SHAPE_PROXYTYPE) return false;
        // Each proxy box holds its object's shape, margin included.
        btVector3 gap = p0.m_aabbMin - p1.m_aabbMax;
        gap.setMax(p1.m_aabbMin - p0.m_aabbMax);
        const btScalar apart = btMax(gap.x(), btMax(gap.y(), gap.z()));
        if (apart <= 0) return false;
        _manifolds.resize(0);
        pair.m_algorithm->getAllContactManifolds(_manifolds);
        if (_manifolds.size() == 0) return false;
        for (int i = 0; i < _manifolds.size(); ++i)
            if (_manifolds[i]->getContactBreakingThreshold() >= apart) return false;
        for (int i = 0; i < _manifolds.size(); ++i) {
            btPersistentManifold& m = *_manifolds[i];
            m.refreshContactPoints(m.getBody0()->getWorldTransform(), m.getBody1()->getWorldTransform());
        }
        return true;
    }
    // Triggers are asleep to Bullet, so that it leaves their boxes to us,
    // but they are always listening.
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (IsTriggerObject(*a) || IsTriggerObject(*b)) return a->checkCollideWith(b) && b->checkCollideWith(a);
        return btCollisionDispatcher::needsCollision(a, b);
    }
    PhysicsWorld& _owner;
    btManifoldArray _manifolds;  // room kept from pair to pair
};

// Bullet's world, which hands over to ours for the riders' pairs once it has
// boxed its own objects and settled their pairs.
class PhysicsWorld::SteppedWorld : public btDiscreteDynamicsWorld {
public:
    SteppedWorld(btDispatcher& dispatcher, btBroadphaseInterface& broadphase, btConstraintSolver& solver,
                 btCollisionConfiguration& configuration, PhysicsWorld& owner)
        : btDiscreteDynamicsWorld(&dispatcher, &broadphase, &solver, &configuration), _owner(owner) {}
    void performDiscreteCollisionDetection() override {
        btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
        _owner.SettleRiders();
    }
    // Bullet walks every object of its world for the kinematic bodies; they
    // are all among its moving bodies, since a body changes kind only by
    // leaving the world and coming back (PhysicsWorld::RebuildBody).
    void saveKinematicState(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody& body = *m_nonStaticRigidBodies[i];
            if (body.isKinematicObject() && body.getActivationState() != ISLAND_SLEEPING)
                body.saveKinematicState(timeStep);
        }
    }
    // Bullet predicts every awake body's next pose for continuous collision,
    // which only a body with a motion threshold for it takes part in. Ours
    // never get one (Rigidbody has no such setting); should one have it,
    // Bullet's own prediction runs.
    void createPredictiveContacts(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
            if (m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() != 0) {
                btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
                return;
            }
        releasePredictiveContacts();
    }

private:
    PhysicsWorld& _owner;
};

struct PhysicsWorld::Bullet {
    explicit Bullet(PhysicsWorld& owner)
        : filter(owner), dispatcher(configuration, owner), world(dispatcher, broadphase, solver, configuration, owner) {
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &capsuleBox);
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &boxCapsule);
        // A moving box is stretched by half its size the way it moves, so a
        // character walking along re-boxes in the tree every few steps
        // instead of nearly every step; pairs only get a little looser.
        broadphase.setVelocityPrediction(1);
        // Static colliders only change when code moves them, and then we
        // update their boxes ourselves.
        world.setForceUpdateAllAabbs(false);
    }
    PairFilter filter;
    btDefaultCollisionConfiguration configuration;
    // Characters against the city's boxes, the narrow phase's commonest pair.
    UprightCapsuleBoxAlgorithm::CreateFunc capsuleBox{
        *configuration.getCollisionAlgorithmCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE), false};
    UprightCapsuleBoxAlgorithm::CreateFunc boxCapsule{
        *configuration.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE), true};
    Dispatcher dispatcher;
    btDbvtBroadphase broadphase;
    HeadroomSolver solver;
    SteppedWorld world;
    RiderBroadphase riders;
};

PhysicsWorld::PhysicsWorld() : _previous(g_current) {
    _layerMasks.fill(kAllLayers);
    _colliders.reserve(2048);
    _ownObjects.reserve(2048);
    _bodies.reserve(1024);
    CreateBulletWorld();
    g_current = this;
}

PhysicsWorld::~PhysicsWorld() {
    DetachEverything();
    if (g_current == this) g_current = _previous;
}

PhysicsWorld* PhysicsWorld::Current() { return g_current; }

void PhysicsWorld::CreateBulletWorld() {
    _bullet.reset();
    _bullet = std::make_unique<Bullet>(*this);
    _bullet->world.setGravity(ToBt(_gravity));
    PassLayerMatrixToRiders();
}

void PhysicsWorld::PassLayerMatrixToRiders() {
    _bullet->riders.SetLayerMatrix([this](int a, int b) { return LayersMeet(a, b); });
}

void PhysicsWorld::SceneUnloaded() {
    // Every collider of the old scene has left already; anything that
    // lingers is let go without calls so the new scene starts clean.
    DetachEverything();
    _contacts.Clear();
    CreateBulletWorld();
}

void PhysicsWorld::DetachEverything() {
    btDiscreteDynamicsWorld& world = _bullet->world;
    for (Collider* c : _colliders) {
        if (c->_object && c->_worldIndex >= 0 && !c->_rider) world.removeCollisionObject(c->_object.get());
        if (Rigidbody* body = c->attachedRigidbody()) std::erase(body->_colliders, c);
        c->_world = nullptr;
        c->_worldIndex = -1;
        c->_objectIndex = -1;
        c->_inBody = false;
        c->_rider = false;
    }
    _colliders.clear();
    _ownObjects.clear();
    for (Rigidbody* b : _bodies) {
        if (b->_parked) {
            CatchUpVelocity(*b);
            b->_parked = false;
        } else {
            world.removeRigidBody(b->_body.get());
        }
        b->_world = nullptr;
        b->_worldIndex = -1;
        RebuildBody(*b);
    }
    _bodies.clear();
    Validate();
}

void PhysicsWorld::Validate() const {
#ifndef NDEBUG
    for (std::size_t i = 0; i < _colliders.size(); ++i) {
        const Collider& c = *_colliders[i];
        assert(c._world == this && c._worldIndex == static_cast<int>(i) && "a collider's slot and index disagree");
        const bool ownObjectInWorld = c._object && c._object->getBroadphaseHandle();
        assert(c._inBody + ownObjectInWorld + c._rider == 1 &&
               "a collider is a body part, an object of its own in Bullet or a rider settled outside it");
        assert(!(c._inBody && c._isTrigger) && "a trigger is never part of a body's shape");
        assert((c._inBody ? c._objectIndex == -1
                          : c._objectIndex >= 0 && static_cast<std::size_t>(c._objectIndex) < _ownObjects.size() &&
                                _ownObjects[static_cast<std::size_t>(c._objectIndex)] == &c) &&
               "a collider with its own object is listed once among them, a body part never");
        if (const Rigidbody* body = c._inBody ? c._attachedRigidbody.get() : nullptr)
            assert(std::find(body->_colliders.begin(), body->_colliders.end(), &c) != body->_colliders.end() &&
                   "a body part is missing from its body's list");
    }
    assert(static_cast<std::size_t>(
               std::count_if(_colliders.begin(), _colliders.end(), [](const Collider* c) { return !c->_inBody; })) ==
               _ownObjects.size() &&
           "every collider with its own object is listed among them");
    for (std::size_t i = 0; i < _bodies.size(); ++i) {
        const Rigidbody& b = *_bodies[i];
        assert(b._world == this && b._worldIndex == static_cast<int>(i) && "a body's slot and index disagree");
        assert(b._parked != (b._body->getBroadphaseHandle() != nullptr) && "a body is in Bullet unless parked");
        assert((!b._parked || b._isKinematic) && "only a body moved by code is parked");
        for (const Collider* part : b._colliders)
            assert(part->_inBody && part->_attachedRigidbody.get() == &b && "a body lists a collider not its part");
    }
#endif
}

// ---- layers ----

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        Log::Error("physics layers run from 0 to {}; cannot change the pair {} and {}", kLayerCount - 1, layerA,
                   layerB);
        return;
    }
    const std::uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
    if (ignore) {
        _layerMasks[layerA] &= ~bitB;
        _layerMasks[layerB] &= ~bitA;
    } else {
        _layerMasks[layerA] |= bitB;
        _layerMasks[layerB] |= bitA;
    }
    _layersChanged = true;
    _parkingStale = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const { return !LayersMeet(layerA, layerB); }

bool PhysicsWorld::LayersMeet(int layerA, int layerB) const {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return true;
    return (_layerMasks[layerA] & (1u << layerB)) != 0;
}

int PhysicsWorld::parkedBodyCount() const {
    return static_cast<int>(
        std::count_if(_bodies.begin(), _bodies.end(), [](const Rigidbody* b) { return b->_parked; }));
}

int PhysicsWorld::pairCount() const { return _bullet->broadphase.getOverlappingPairCache()->getNumOverlappingPairs(); }

void PhysicsWorld::SetFloorLayer(int layer, bool floor) {
    if (!ValidLayer(layer)) {
        Log::Error("physics layers run from 0 to {}; cannot make {} a floor", PhysicsWorld::kLayerCount - 1, layer);
        return;
    }
    if (floor) {
        _floorLayers |= 1u << layer;
    } else {
        _floorLayers &= ~(1u << layer);
    }
    _layersChanged = true;
}

// ---- colliders ----

void PhysicsWorld::AddCollider(Collider& c) {
    if (c._world) return;
    c._world = this;
    c._syncedTransform = &c.transform();
    c._attachedRigidbody = c.gameObject().GetComponentInParent<Rigidbody>();
    c._syncedLayer = c.gameObject().layer();
    c._shapeScale = c.worldScale();
    c._shape = c.CreateShape(c._shapeScale);
    c._worldIndex = static_cast<int>(_colliders.size());
    _colliders.push_back(&c);

    Rigidbody* body = c.attachedRigidbody();
    if (!c._isTrigger && body) {
        c._inBody = true;
        body->_colliders.push_back(&c);
        RebuildBody(*body);
        Validate();
        return;
    }
    c._objectIndex = static_cast<int>(_ownObjects.size());
    _ownObjects.push_back(&c);
    if (!c._object) c._object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *c._object;
    o.setCollisionShape(c._shape.get());
    o.setUserPointer(&c);
    o.setUserIndex(kColliderObject);
    if (c._isTrigger) {
        // A trigger is a ghost that follows its object. A ball riding on a
        // body never enters Bullet (SettledOutsideBullet); any other rider
        // stays awake, so Bullet re-boxes it every step and keeps it among
        // its moving boxes (a box going back and forth between Bullet's
        // moving and still trees costs an allocation each way). One standing
        // alone is asleep to Bullet, which then never re-boxes it; the sync
        // does when code moves it. Every pair with a trigger in it is still
        // checked each step (Dispatcher::needsCollision).
        o.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        o.forceActivationState(c.attachedRigidbody() ? DISABLE_DEACTIVATION : DISABLE_SIMULATION);
    } else {
        o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        o.forceActivationState(ISLAND_SLEEPING);
    }
    Transform& t = c.transform();
    c._syncedPosition = t.position();
    c._syncedRotation = t.rotation();
    o.setWorldTransform(ColliderFrame(c, c._syncedPosition, c._syncedRotation));
    c._rider = SettledOutsideBullet(c);
    if (c._rider) {
        NoteRiderBall(c);
    } else {
        _bullet->world.addCollisionObject(&o);
    }
    Validate();
}

void PhysicsWorld::RemoveCollider(Collider& c, bool callHandlers) {
    if (c._world != this) return;
    if (c._inBody) {
        if (Rigidbody* body = c.attachedRigidbody()) {
            std::erase(body->_colliders, &c);
            RebuildBody(*body);
        }
    } else if (!c._rider) {
        _bullet->world.removeCollisionObject(c._object.get());
    }
    const std::size_t index = static_cast<std::size_t>(c._worldIndex);
    assert(index < _colliders.size() && _colliders[index] == &c && "the collider's slot holds another collider");
    _colliders[index] = _colliders.back();
    _colliders[index]->_worldIndex = static_cast<int>(index);
    _colliders.pop_back();
    if (c._objectIndex >= 0) {
        const std::size_t slot = static_cast<std::size_t>(c._objectIndex);
        assert(slot < _ownObjects.size() && _ownObjects[slot] == &c && "the collider's object slot holds another");
        _ownObjects[slot] = _ownObjects.back();
        _ownObjects[slot]->_objectIndex = static_cast<int>(slot);
        _ownObjects.pop_back();
    }
    c._world = nullptr;
    c._worldIndex = -1;
    c._objectIndex = -1;
    c._inBody = false;
    c._rider = false;
    Validate();
    // Last, once the collider is fully out: an exit handler may switch it
    // straight back on.
    _contacts.Forget(c, callHandlers);
}

void PhysicsWorld::RebuildColliderShape(Collider& c) {
    c._shapeScale = c.worldScale();
    // The old shape lives until its users have been given the new one.
    std::unique_ptr<btCollisionShape> old = std::move(c._shape);
    c._shape = c.CreateShape(c._shapeScale);
    if (c._inBody) {
        if (Rigidbody* body = c.attachedRigidbody()) RebuildBody(*body);
        return;
    }
    btCollisionObject& o = *c._object;
    o.setCollisionShape(c._shape.get());
    Transform& t = c.transform();
    c._syncedPosition = t.position();
    c._syncedRotation = t.rotation();
    o.setWorldTransform(ColliderFrame(c, c._syncedPosition, c._syncedRotation));
    if (c._rider) {
        NoteRiderBall(c);
        return;
    }
    // Pairs keep collision algorithms made for the old shape.
    _bullet->world.getPairCache()->cleanProxyFromPairs(o.getBroadphaseHandle(), &_bullet->dispatcher);
    _bullet->world.updateSingleAabb(&o);
}

// ---- bodies ----

void PhysicsWorld::AddBody(Rigidbody& b) {
    if (b._world) return;
    b._world = this;
    b._syncedTransform = &b.transform();
    b._syncedLayer = b.gameObject().layer();
    // Colliders enabled before this body existed were made static; they
    // belong to it now.
    std::vector<Collider*> below;
    b.gameObject().GetComponentsInChildren<Collider>(below);
    for (Collider* c : below)
        if (c->_world == this && c->attachedRigidbody() != c->gameObject().GetComponentInParent<Rigidbody>()) {
            RemoveCollider(*c);
            AddCollider(*c);
        }
    RebuildBody(b);
    b.ApplyMassAndGravity();
    b._worldIndex = static_cast<int>(_bodies.size());
    _bodies.push_back(&b);
    b._body->setUserPointer(&b);
    b._body->setUserIndex(kBodyObject);
    AddToBullet(b);
    _parkingStale = true;
    Validate();
}

void PhysicsWorld::AddToBullet(Rigidbody& b) {
    b._syncedKind = PairKindOf(b);
    _bullet->world.addRigidBody(b._body.get());
    // Bullet puts bodies it takes for static to sleep; a kinematic one must
    // stay awake to be moved, a dynamic one starts awake.
    b._body->forceActivationState(b._isKinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
}

void PhysicsWorld::RemoveBody(Rigidbody& b, bool callHandlers) {
    if (b._world != this) return;
    if (b._parked) {
        CatchUpVelocity(b);
        b._parked = false;
    } else {
        _bullet->world.removeRigidBody(b._body.get());
    }
    const std::size_t index = static_cast<std::size_t>(b._worldIndex);
    assert(index < _bodies.size() && _bodies[index] == &b && "the body's slot holds another body");
    _bodies[index] = _bodies.back();
    _bodies[index]->_worldIndex = static_cast<int>(index);
    _bodies.pop_back();
    b._world = nullptr;
    b._worldIndex = -1;
    b._pendingPosition.reset();
    b._pendingRotation.reset();
    Validate();
    // A handler may switch colliders of this body off while we walk them,
    // so we walk a copy, in room kept from the last removal. A removal from
    // inside a handler finds the room taken and makes its own.
    std::vector<Collider*> parts = std::move(_removedParts);
    parts.assign(b._colliders.begin(), b._colliders.end());
    for (Collider* c : parts) _contacts.Forget(*c, callHandlers);
    parts.clear();
    _removedParts = std::move(parts);
}

void PhysicsWorld::RebuildBody(Rigidbody& b) {
    btRigidBody& body = *b._body;
    // Bullet sorts bodies into kinds as they come in: a parked body is
    // rebuilt in it, and the next step decides again.
    if (b._parked) Unpark(b);
    _parkingStale = true;
    const bool inWorld = b._worldIndex >= 0;
    if (inWorld) _bullet->world.removeRigidBody(&body);

    Transform& t = b.transform();
    const Vector3 position = t.position();
    const Quaternion rotation = t.rotation();
    const btTransform bodyFrame = ToBt(position, rotation);
    const btTransform toBody = bodyFrame.inverse();
    b._shapeScale = Abs(t.lossyScale());

    // One collider: the Bullet body sits on it, so its centre is the centre
    // of mass. Several: a compound around the object's origin.
    btTransform offset = btTransform::getIdentity();
    btCollisionShape* shape = nullptr;
    if (b._colliders.empty()) {
        if (!b._ownShape || b._ownShape->getShapeType() != EMPTY_SHAPE_PROXYTYPE)
            b._ownShape = std::make_unique<btEmptyShape>();
        shape = b._ownShape.get();
    } else if (b._colliders.size() == 1) {
        Collider& c = *b._colliders.front();
        offset = toBody * ToBt(c.worldCenter(), c.transform().rotation());
        shape = c._shape.get();
    } else {
        auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b._colliders.size()));
        for (Collider* c : b._colliders)
            compound->addChildShape(toBody * ToBt(c->worldCenter(), c->transform().rotation()), c->_shape.get());
        shape = compound.get();
        b._ownShape = std::move(compound);
    }
    body.setCollisionShape(shape);
    if (b._colliders.size() <= 1 && b._ownShape && b._ownShape.get() != shape) b._ownShape.reset();
    b._offsetPosition = FromBt(offset.getOrigin());
    b._offsetRotation = FromBt(offset.getRotation());
    b.ApplyMassAndGravity();
    body.setCenterOfMassTransform(bodyFrame * offset);
    // Which also spans a kinematic body's frames from the old one to this.
    b._movedAtStep = _stepsDone + 1;
    b._syncedPosition = position;
    b._syncedRotation = rotation;

    if (inWorld) AddToBullet(b);
}

void PhysicsWorld::RescaleBody(Rigidbody& b) {
    // Old shapes live until the body has been given the new ones.
    std::vector<std::unique_ptr<btCollisionShape>> old;
    for (Collider* c : b._colliders) {
        old.push_back(std::move(c->_shape));
        c->_shapeScale = c->worldScale();
        c->_shape = c->CreateShape(c->_shapeScale);
    }
    RebuildBody(b);
}

// ---- the step ----

void PhysicsWorld::PhysicsStep(float fixedDeltaTime) {
    PushTransforms();
    const auto bulletStart = std::chrono::steady_clock::now();
    // Exactly one Bullet step of exactly our step: no substeps, no interpolation.
    _bullet->world.stepSimulation(fixedDeltaTime, 0, fixedDeltaTime);
    // A step of no time is none to Bullet: kinematic velocities stay.
    if (!btFuzzyZero(fixedDeltaTime)) {
        ++_stepsDone;
        _stepSeconds = fixedDeltaTime;
    }
    _lastBulletSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - bulletStart).count();
    _bullet->solver.KeepHeadroom();
    PullTransforms();
    CollectContacts();
    _contacts.Deliver();
}

void PhysicsWorld::PushTransforms() {
    btDiscreteDynamicsWorld& world = _bullet->world;
    if (_layersChanged) {
        // The broadphase filters pairs when they form: make every pair again.
        _layersChanged = false;
        for (Collider* c : _colliders) c->_syncedLayer = -1;
        for (Rigidbody* b : _bodies) b->_syncedLayer = -1;
        PassLayerMatrixToRiders();
    }
    const long step = _stepsDone + 1;
    // Layers holding something a body moved by code could pair with (see ParkBodies).
    std::uint64_t partnerLayers = 0;
    for (Rigidbody* b : _bodies) {
        Transform& t = *b->_syncedTransform;
        const int layer = b->gameObject().layer(), kind = PairKindOf(*b);
        if (layer != b->_syncedLayer || kind != b->_syncedKind) {
            // The pair filter reads both: the body's pairs are made again.
            b->_syncedLayer = layer;
            b->_syncedKind = kind;
            _parkingStale = true;
            if (!b->_parked) {
                world.refreshBroadphaseProxy(b->_body.get());
                b->_body->activate();
            }
        }
        partnerLayers |= LayerBit(layer);
        Transform::WorldPose pose = t.worldPose();
        if (Abs(pose.scale) != b->_shapeScale) RescaleBody(*b);
        if (b->_pendingPosition || b->_pendingRotation) {
            if (b->_pendingPosition) t.SetPosition(*b->_pendingPosition);
            if (b->_pendingRotation) t.SetRotation(*b->_pendingRotation);
            b->_pendingPosition.reset();
            b->_pendingRotation.reset();
            pose = t.worldPose();
        }
        if (pose.position == b->_syncedPosition && pose.rotation == b->_syncedRotation) continue;
        b->_syncedPosition = pose.position;
        b->_syncedRotation = pose.rotation;
        const btTransform frame = Moved(ToBt(pose.position, pose.rotation), b->_offsetPosition, b->_offsetRotation);
        if (b->_isKinematic) {
            // Bullet reads the move as the kinematic body's velocity, from
            // the frame it kept at its last step: a parked body keeps that
            // frame itself, its first move after that step.
            if (b->_parked && b->_movedAtStep != step)
                b->_body->setInterpolationWorldTransform(b->_body->getWorldTransform());
            b->_body->setWorldTransform(frame);
            b->_movedAtStep = step;
        } else {
            b->_body->setCenterOfMassTransform(frame);
            b->_body->activate();
        }
    }
    RiderBroadphase& riders = _bullet->riders;
    riders.Clear();
    for (Collider* c : _ownObjects) {
        btCollisionObject& o = *c->_object;
        const int layer = c->gameObject().layer();
        if (layer != c->_syncedLayer) {
            c->_syncedLayer = layer;
            // A rider's pairs are made afresh every step anyway.
            if (!c->_rider) world.refreshBroadphaseProxy(&o);
        }
        if (c->_isTrigger && !c->_rider) partnerLayers |= LayerBit(layer);
        const Transform::WorldPose pose = c->_syncedTransform->worldPose();
        if (Abs(pose.scale) != c->_shapeScale) {
            RebuildColliderShape(*c);
        } else if (pose.position != c->_syncedPosition || pose.rotation != c->_syncedRotation) {
            c->_syncedPosition = pose.position;
            c->_syncedRotation = pose.rotation;
            if (c->_rider) {
                // How a ball is turned matters to none of its overlaps.
                c->_riderCentre = ColliderCentre(*c, pose.position);
                o.getWorldTransform().setOrigin(ToBt(c->_riderCentre));
            } else {
                o.setWorldTransform(ColliderFrame(*c, pose.position, pose.rotation));
                // Awake objects get their new boxes in the step.
                if (!o.isActive()) world.updateSingleAabb(&o);
            }
        }
        if (c->_rider) {
            // A ball: its box is its centre give or take its radius.
            const Vector3 at = c->_riderCentre;
            const float r = c->_riderRadius;
            riders.AddRider(o, layer, at - Vector3(r, r, r), at + Vector3(r, r, r));
        }
    }
    ParkBodies(partnerLayers, riders.wantedSlots());
}

void PhysicsWorld::ParkBodies(std::uint64_t partnerLayers, std::uint64_t riderLayers) {
    if (!_parkingStale && partnerLayers == _parkedAgainst && riderLayers == _parkedAgainstRiders) return;
    _parkingStale = false;
    _parkedAgainst = partnerLayers;
    _parkedAgainstRiders = riderLayers;
    for (Rigidbody* b : _bodies) {
        // A body moved by code never pairs with a static solid (ObjectsMeet),
        // so it could pair only with a body or a trigger in Bullet on a layer
        // its own meets, or be a partner of a rider settled outside Bullet.
        // With none of those, Bullet would box it every step for nothing.
        // `partnerLayers` holds every body's layer, this one's too: a layer
        // that meets itself keeps its bodies in.
        const bool parkable = b->_syncedKind == kMovedByCode && (MeetingLayers(b->_syncedLayer) & partnerLayers) == 0 &&
                              (riderLayers & LayerBit(b->_syncedLayer)) == 0;
        if (parkable && !b->_parked) Park(*b);
        if (!parkable && b->_parked) Unpark(*b);
    }
    Validate();
}

void PhysicsWorld::Park(Rigidbody& b) {
    // It has no pairs to lose: nothing it could pair with is in Bullet.
    _bullet->world.removeRigidBody(b._body.get());
    b._parked = true;
    // Bullet has worked out its velocities up to now.
    b._velocityAtStep = _stepsDone;
}

void PhysicsWorld::Unpark(Rigidbody& b) {
    CatchUpVelocity(b);
    // Bullet's next step reads the move since the frame of its last step.
    if (b._movedAtStep != _stepsDone + 1) b._body->setInterpolationWorldTransform(b._body->getWorldTransform());
    b._parked = false;
    AddToBullet(b);
}

void PhysicsWorld::CatchUpVelocity(const Rigidbody& b) const {
    if (b._velocityAtStep == _stepsDone) return;
    b._velocityAtStep = _stepsDone;
    // As Bullet's step does for each kinematic body (saveKinematicState):
    // from the frame of the step before to the frame of the last step, which
    // is the same frame when the body did not move in it.
    btRigidBody& body = *b._body;
    const btTransform& from =
        b._movedAtStep == _stepsDone ? body.getInterpolationWorldTransform() : body.getWorldTransform();
    btVector3 linear, angular;
    btTransformUtil::calculateVelocity(from, body.getWorldTransform(), _stepSeconds, linear, angular);
    body.setLinearVelocity(linear);
    body.setAngularVelocity(angular);
}

std::uint64_t PhysicsWorld::LayerBit(int layer) {
    return ValidLayer(layer) ? std::uint64_t{1} << layer : std::uint64_t{1} << kLayerCount;
}

std::uint64_t PhysicsWorld::MeetingLayers(int layer) const {
    // A layer out of range meets every layer, as LayersMeet says.
    if (!ValidLayer(layer)) return ~std::uint64_t{0};
    return _layerMasks[static_cast<std::size_t>(layer)] | LayerBit(-1);
}

void PhysicsWorld::PullTransforms() {
    for (Rigidbody* b : _bodies) {
        btRigidBody& body = *b->_body;
        if (b->_isKinematic || !body.isActive()) continue;
        const btTransform frame = MovedBack(body.getWorldTransform(), b->_offsetPosition, b->_offsetRotation);
        Transform& t = *b->_syncedTransform;
        t.SetPosition(FromBt(frame.getOrigin()));
        t.SetRotation(FromBt(frame.getRotation()));
        // Read back what the transform holds, so the next push sees no move.
        b->_syncedPosition = t.position();
        b->_syncedRotation = t.rotation();
    }
}

void PhysicsWorld::CollectContacts() {
    // Bullet's pairs come from bounding boxes; a manifold point of negative
    // distance is what says the shapes themselves overlap.
    btCollisionDispatcher& dispatcher = _bullet->dispatcher;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject& o0 = *m.getBody0();
        const btCollisionObject& o1 = *m.getBody1();
        if (!IsTriggerObject(o0) && !IsTriggerObject(o1)) continue;
        for (int p = 0; p < m.getNumContacts(); ++p) {
            const btManifoldPoint& point = m.getContactPoint(p);
            if (point.getDistance() >= 0.0f) continue;
            Collider* a = ColliderOf(o0, point.m_index0);
            Collider* b = ColliderOf(o1, point.m_index1);
            if (a && b) FoundTouching(*a, *b);
        }
    }
}

Vector3 PhysicsWorld::ColliderCentre(const Collider& c, const Vector3& position) {
    return c.center() == Vector3::zero() ? position : c.worldCenter();
}

btTransform PhysicsWorld::ColliderFrame(const Collider& c, const Vector3& position, const Quaternion& rotation) {
    return ToBt(ColliderCentre(c, position), rotation);
}

void PhysicsWorld::NoteRiderBall(Collider& c) {
    c._riderCentre = FromBt(c._object->getWorldTransform().getOrigin());
    c._riderRadius = static_cast<const btSphereShape*>(c._shape.get())->getRadius();
}

bool PhysicsWorld::SettledOutsideBullet(const Collider& c) {
    return c._isTrigger && c.attachedRigidbody() && c._shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
}

void PhysicsWorld::SettleRiders() {
    RiderBroadphase& riders = _bullet->riders;
    if (!riders.HasRiders()) return;
    // Everything else on a layer some rider meets, with the box Bullet has
    // just given it (or, asleep, kept from when it last moved).
    auto add = [&riders](const btCollisionObject& o, int layer) {
        if (!riders.Wanted(layer)) return;
        const btBroadphaseProxy& proxy = *o.getBroadphaseHandle();
        riders.Add(o, layer, FromBt(proxy.m_aabbMin), FromBt(proxy.m_aabbMax));
    };
    for (const Rigidbody* b : _bodies) add(*b->_body, b->_syncedLayer);
    for (const Collider* c : _ownObjects)
        if (!c->_rider) add(*c->_object, c->_syncedLayer);
    btDispatcher& dispatcher = _bullet->dispatcher;
    riders.ForEachPair([this, &dispatcher](const btCollisionObject& rider, const btCollisionObject& other) {
        if (ObjectsMeet(rider, other) && dispatcher.needsCollision(&rider, &other)) SettleRiderPair(rider, other);
    });
}

void PhysicsWorld::SettleRiderPair(const btCollisionObject& rider, const btCollisionObject& other) {
    Collider& ball = *ColliderOf(rider, -1);
    const btCollisionShape& shape = *other.getCollisionShape();
    if (shape.isCompound()) {
        // Each part of a body on its own, as Bullet's compound pairs do.
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            const btTransform frame = other.getWorldTransform() * compound.getChildTransform(i);
            if (TriggerOverlap::Test(*rider.getCollisionShape(), rider.getWorldTransform(), *compound.getChildShape(i),
                                     frame)
                    .value_or(false))
                if (Collider* part = ColliderOf(other, i)) FoundTouching(ball, *part);
        }
        return;
    }
    // A body without colliders has an empty shape, which touches nothing.
    if (TriggerOverlap::Test(rider, other).value_or(false))
        if (Collider* c = ColliderOf(other, -1)) FoundTouching(ball, *c);
}

bool PhysicsWorld::SettledAsTrigger(const btCollisionObject& a, const btCollisionObject& b) {
    const std::optional<bool> overlap = TriggerOverlap::Test(a, b);
    if (!overlap) return false;
    // Shapes the test knows are never compounds: each object is one collider.
    Collider* ca = ColliderOf(a, -1);
    Collider* cb = ColliderOf(b, -1);
    if (*overlap && ca && cb) FoundTouching(*ca, *cb);
    return true;
}

void PhysicsWorld::FoundTouching(Collider& a, Collider& b) {
    // Parts of one compound may sit on objects of different layers.
    if (LayersMeet(a.gameObject().layer(), b.gameObject().layer())) _contacts.Found(a, b);
}

int PhysicsWorld::PairKindOf(const Rigidbody& b) {
    using C = RigidbodyConstraints;
    if (b._isKinematic) return kMovedByCode;
    const bool upright = HasConstraint(b._constraints, C::FreezePositionY) &&
                         HasConstraint(b._constraints, C::FreezeRotationX) &&
                         HasConstraint(b._constraints, C::FreezeRotationZ);
    return upright && !b._useGravity ? kUpright : kFree;
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject& o, int childIndex) const {
    if (o.getUserIndex() == kBodyObject)
        return static_cast<const Rigidbody*>(o.getUserPointer())->ColliderAt(childIndex);
    return static_cast<Collider*>(o.getUserPointer());
}

bool PhysicsWorld::ObjectsMeet(const btCollisionObject& a, const btCollisionObject& b) const {
    struct Side {
        int layer;
        const Rigidbody* body;
        int kind;
    };
    auto side = [](const btCollisionObject& o) -> Side {
        if (o.getUserIndex() == kBodyObject) {
            const auto* body = static_cast<const Rigidbody*>(o.getUserPointer());
            return {body->_syncedLayer, body, body->_syncedKind};
        }
        const auto* c = static_cast<const Collider*>(o.getUserPointer());
        return {c->_syncedLayer, c->attachedRigidbody(), c->_isTrigger ? kTrigger : kStaticSolid};
    };
    Side sa = side(a), sb = side(b);
    // As in the usual engines: something in the pair must belong to a body,
    // and parts of one body never meet each other.
    if (!(sa.body || sb.body) || sa.body == sb.body || !LayersMeet(sa.layer, sb.layer)) return false;

    // Whatever the layers say, two kinds of pair could never change a thing,
    // though Bullet would test their shapes every step, and they are most of
    // the pairs of a city full of characters standing on one ground:
    if (sb.kind == kStaticSolid) std::swap(sa, sb);
    if (sa.kind != kStaticSolid) return true;
    // - a body moved by code against a static solid: neither gives way, so
    //   the solver has nothing to do with their contact and no trigger is
    //   in it to hear about it;
    if (sb.kind == kMovedByCode) return false;
    // - a body held upright at its height (no gravity, height and tilt
    //   frozen) against a floor: a floor pushes straight up, which such a
    //   body cannot take, and friction comes only with a push. Walls still
    //   stop it; once freed (thrown, with gravity on) it lands on the floor
    //   again, since the change of kind makes its pairs anew.
    if (sb.kind == kUpright && IsFloorLayer(sa.layer)) return false;
    return true;
}

}  // namespace brigade
