// One physics step of a city-sized load, side by side: a bare Bullet world
// and the same scene through our physics layer. The city: a 200 x 200
// ground, 40 buildings with a box water detector each, 300 walking capsule
// characters with two sphere detectors each (600), and 20 of them leading
// with a box water jet (60 box triggers in all). Each step every character
// is given its walking velocity and turned to face it, as followers are.
//
// Reports the median and 95th percentile of the step time, and heap
// allocations per step in steady state: ours through operator new, Bullet's
// through its own allocator hook.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace brigade::bench {
namespace {

// ---- Bullet's allocations ----

std::atomic<std::size_t> g_bulletAllocations{0};
// Relaxed order is enough here: the counter is a plain total that orders no other memory, and Run
// only looks at the difference between two readings.
void* CountedBulletAlloc(std::size_t size) {
    g_bulletAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void BulletFree(void* p) { std::free(p); }
// Before any Bullet object exists.
const bool g_bulletHooked = [] {
    // Both hooks are set together because a block from malloc must go back through free. Swapping
    // them once Bullet held memory could hand a block to the wrong release function.
    btAlignedAllocSetCustom(CountedBulletAlloc, BulletFree);
    return true;
}();

// ---- the city ----

constexpr float kStep = 0.02f;
// Longer than one lap of the characters' walk, so every array has seen its load.
constexpr int kWarmUpSteps = 400;
// Serves both as the fixed iteration count of the two benchmarks and as the size reserved for
// their samples, so storing a sample never reallocates inside the counted stretch.
constexpr int kMeasuredSteps = 1000;

// Layers, as a game would set them; only these pairs meet.
constexpr int kGround = 0, kBody = 10, kLeaderDetector = 11, kWaterDetector = 13, kJet = 15, kBuildingDetector = 16;
// Each pair is unordered and written once. MaskOf looks at both ends of it, and OurWorld switches
// it on with a single call.
constexpr int kMeeting[][2] = {
    {kBody, kBody}, {kBody, kGround}, {kLeaderDetector, kBody}, {kWaterDetector, kJet}, {kJet, kBuildingDetector}};

// The height is the whole capsule, caps included. Bullet wants only the cylinder between the caps,
// so the bare world passes 1.8 - 2 * 0.4 = 1.0.
constexpr float kCapsuleRadius = 0.4f, kCapsuleHeight = 1.8f;
constexpr float kLeaderDetectorRadius = 0.8f, kWaterDetectorRadius = 0.6f;
constexpr int kLeaders = 20;
// Sizes are full extents, as our BoxCollider takes them; the bare world halves them for
// btBoxShape. Offsets are measured from a character's feet.
const Vector3 kBuildingSize{8, 6, 8}, kBuildingDetectorSize{14, 6, 14};
const Vector3 kJetSize{1, 1, 3}, kJetOffset{0, 1, 2};
const Vector3 kDetectorOffset{0, 1, 0};

// Both worlds read their layout and walking velocities from here, which keeps the two loads
// comparable.
struct City {
    std::vector<Vector3> buildings;   // centres
    std::vector<Vector3> characters;  // feet
    std::vector<float> phases;

    City() {
        // Buildings in an 8 x 5 grid of blocks, characters along the ten
        // streets between them.
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 5; ++j)
                buildings.push_back(
                    {-70.0f + 20.0f * static_cast<float>(i), 3.0f, -40.0f + 20.0f * static_cast<float>(j)});
        for (int street = 0; street < 10; ++street)
            for (int k = 0; k < 30; ++k) {
                characters.push_back(
                    {-90.0f + 20.0f * static_cast<float>(street), 0.0f, -80.0f + 5.5f * static_cast<float>(k)});
                // street * 30 + k is the character's own index, so phases[i] belongs to
                // characters[i]. Neighbours in a street are 0.37 radians apart and do not walk in
                // step.
                phases.push_back(0.37f * static_cast<float>(street * 30 + k));
            }
    }
    // A circle of radius 3 about the start at 3 units per second.
    Vector3 WalkVelocity(std::size_t character, float t) const {
        // The angle grows by one radian per second, so speed 3 gives radius 3. A lap takes 2 * pi
        // = 6.28 s, or about 314 steps of 0.02 s, which fits in the 400 warm-up steps.
        const float a = phases[character] + t;
        return {3.0f * std::cos(a), 0.0f, 3.0f * std::sin(a)};
    }
};

const City& TheCity() {
    // Built on the first call, which a world's constructor makes, so its vectors are not allocated
    // during the measured steps.
    static const City city;
    return city;
}

btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }

// ---- measuring ----

struct Measure {
    std::vector<double> micros;
    std::size_t ourAllocations = 0, bulletAllocations = 0;

    // The step index runs on from the warm-up into the measured loop (the first timed call gets
    // 400), so the walking direction does not jump when measuring begins.
    template <class StepFn>
    void Run(benchmark::State& state, StepFn step) {
        for (int i = 0; i < kWarmUpSteps; ++i) step(i);
        micros.reserve(kMeasuredSteps);
        // Read after the warm-up and the reserve, so neither counts as a steady-state allocation.
        const std::size_t ours = g_allocations.load(), bullet = g_bulletAllocations.load();
        int i = kWarmUpSteps;
        for (auto _ : state) {
            // Each step is timed on its own because a median and a percentile need the separate
            // samples, not just the benchmark's mean. Storing the sample falls outside this
            // interval.
            const auto start = std::chrono::steady_clock::now();
            step(i++);
            const auto end = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
        ourAllocations = g_allocations.load() - ours;
        bulletAllocations = g_bulletAllocations.load() - bullet;
        std::sort(micros.begin(), micros.end());
        const double n = static_cast<double>(micros.size());
        // Needs at least one sample. With 1000 sorted samples the median is element 500 and the
        // 95th percentile element 950; n * 0.95 rounded down stays below n.
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p95_us"] = micros[static_cast<std::size_t>(n * 0.95)];
        state.counters["allocs_per_step"] = static_cast<double>(ourAllocations) / n;
        state.counters["bullet_allocs_per_step"] = static_cast<double>(bulletAllocations) / n;
    }
};

// ---- bare Bullet ----

// What a plain Bullet program needs for the same pairs: layer masks and no
// pairs between the parts of one character.
class BareFilter : public btOverlapFilterCallback {
public:
    // An installed callback replaces Bullet's own group and mask test, so that test is repeated
    // here, and both sides must accept. The owner check then drops pairs within one character: the
    // jet and water detector of character 5 have meeting layers but share user index 5. Ground and
    // buildings carry -1 and are not dropped by it.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const int owner0 = static_cast<btCollisionObject*>(p0->m_clientObject)->getUserIndex();
        const int owner1 = static_cast<btCollisionObject*>(p1->m_clientObject)->getUserIndex();
        return owner0 < 0 || owner0 != owner1;
    }
};

// The two tests are separate so that a layer gets its partner from whichever end it stands on. For
// kJet the pairs with 13 and 16 give (1 << 13) | (1 << 16) = 73728. A layer in no pair gets 0 and
// meets nothing.
int MaskOf(int layer) {
    int mask = 0;
    for (const auto& pair : kMeeting) {
        if (pair[0] == layer) mask |= 1 << pair[1];
        if (pair[1] == layer) mask |= 1 << pair[0];
    }
    return mask;
}

struct BareWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // The world keeps pointers to the four members above it, so it is declared after them and
    // destroyed before them.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    BareFilter filter;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    // Owns bodies and ghosts alike; bodies and followers only point into it. The objects stay put
    // when the vector grows, as only the unique_ptrs move.
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btRigidBody*> bodies;
    struct Follower {
        btCollisionObject* ghost;
        btRigidBody* body;
        // The ghost's pose relative to the body's centre, not to the feet.
        btTransform fromBody;
    };
    std::vector<Follower> followers;

    template <class Shape, class... A>
    btCollisionShape* Shape_(A... a) {
        shapes.push_back(std::make_unique<Shape>(a...));
        return shapes.back().get();
    }
    // A trigger is kinematic without contact response: overlaps are found but push nothing. It is
    // never deactivated, so its bounds are refreshed after Step moves it, while the sleeping
    // static objects are skipped.
    btCollisionObject* Fixed(btCollisionShape* shape, const btVector3& at, int layer, bool trigger, int owner = -1) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        o->setUserIndex(owner);
        if (trigger) {
            o->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            o->forceActivationState(DISABLE_DEACTIVATION);
        } else {
            o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            o->forceActivationState(ISLAND_SLEEPING);
        }
        // Shape, pose and owner must be set by now: adding computes the bounds from the first two
        // and may already ask the filter about pairs, which reads the owner.
        world.addCollisionObject(o.get(), 1 << layer, MaskOf(layer));
        objects.push_back(std::move(o));
        return objects.back().get();
    }

    BareWorld() {
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        // Only active objects get their bounds recomputed each step, which spares the ground and
        // buildings.
        world.setForceUpdateAllAabbs(false);
        world.setGravity({0, -9.81f, 0});
        const City& city = TheCity();
        // Half extents, so the slab is 200 x 1 x 200. Centred at -0.5, its top lies at y = 0,
        // where the feet stand.
        Fixed(Shape_<btBoxShape>(btVector3(100, 0.5f, 100)), {0, -0.5f, 0}, kGround, false);
        btCollisionShape* building = Shape_<btBoxShape>(Bt(kBuildingSize * 0.5f));
        btCollisionShape* detector = Shape_<btBoxShape>(Bt(kBuildingDetectorSize * 0.5f));
        for (const Vector3& b : city.buildings) {
            Fixed(building, Bt(b), kGround, false);
            Fixed(detector, Bt(b), kBuildingDetector, true);
        }
        btCollisionShape* capsule = Shape_<btCapsuleShape>(kCapsuleRadius, kCapsuleHeight - 2 * kCapsuleRadius);
        btCollisionShape* leaderDetector = Shape_<btSphereShape>(kLeaderDetectorRadius);
        btCollisionShape* waterDetector = Shape_<btSphereShape>(kWaterDetectorRadius);
        btCollisionShape* jet = Shape_<btBoxShape>(Bt(kJetSize * 0.5f));
        btVector3 inertia;
        capsule->calculateLocalInertia(1.0f, inertia);
        // The body sits on the capsule's centre, half its height above the feet.
        const btTransform feetToCentre(btQuaternion::getIdentity(), {0, kCapsuleHeight * 0.5f, 0});
        for (std::size_t i = 0; i < city.characters.size(); ++i) {
            const int owner = static_cast<int>(i);
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, capsule, inertia);
            info.m_startWorldTransform =
                btTransform(btQuaternion::getIdentity(), Bt(city.characters[i])) * feetToCentre;
            auto body = std::make_unique<btRigidBody>(info);
            body->setFlags(0);
            // Rotation about the vertical axis only, so the capsules cannot topple.
            body->setAngularFactor({0, 1, 0});
            body->setSleepingThresholds(0.1f, 0.1f);
            body->setUserIndex(owner);
            world.addRigidBody(body.get(), 1 << kBody, MaskOf(kBody));
            bodies.push_back(body.get());
            // The offset starts at the feet but Bullet's pose is the centre, hence the inverse: a
            // detector at height 1 ends up 1 - 0.9 = 0.1 above the centre. The ghost is created at
            // the origin, and Step places it before the first simulation.
            auto follow = [&](btCollisionShape* shape, int layer, const Vector3& offset) {
                btCollisionObject* g = Fixed(shape, {0, 0, 0}, layer, true, owner);
                followers.push_back(
                    {g, body.get(), feetToCentre.inverse() * btTransform(btQuaternion::getIdentity(), Bt(offset))});
            };
            follow(leaderDetector, kLeaderDetector, kDetectorOffset);
            follow(waterDetector, kWaterDetector, kDetectorOffset);
            if (owner < kLeaders) follow(jet, kJet, kJetOffset);
            objects.push_back(std::move(body));
        }
    }
    // Members are destroyed in reverse order, so the objects would go before the world that still
    // lists them. They are therefore taken out first; upcast gives null for anything that is not a
    // rigid body.
    ~BareWorld() {
        for (auto& o : objects) {
            if (auto* body = btRigidBody::upcast(o.get())) {
                world.removeRigidBody(body);
            } else {
                world.removeCollisionObject(o.get());
            }
        }
    }

    void Step(int stepIndex) {
        const City& city = TheCity();
        const float t = static_cast<float>(stepIndex) * kStep;
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            btRigidBody& body = *bodies[i];
            const Vector3 walk = city.WalkVelocity(i, t);
            // The vertical speed is kept, so gravity and ground contact still act on the body.
            body.setLinearVelocity({walk.x, body.getLinearVelocity().y(), walk.z});
            btTransform pose = body.getWorldTransform();
            // Zero yaw faces +z, hence atan2(x, z): walking along +x gives a quarter turn, which
            // swings the jet's +z offset round to +x.
            pose.setRotation(btQuaternion(btVector3(0, 1, 0), std::atan2(walk.x, walk.z)));
            body.setCenterOfMassTransform(pose);
            body.activate();
        }
        // After the turn and before the simulation, so the ghosts are tested at the pose their
        // body has when Bullet looks for contacts.
        for (const Follower& f : followers) f.ghost->setWorldTransform(f.body->getWorldTransform() * f.fromBody);
        // With zero substeps Bullet takes exactly one step of the given length, with no
        // accumulated time or interpolation.
        world.stepSimulation(kStep, 0, kStep);
    }
};

void BM_BareBulletStep(benchmark::State& state) {
    BareWorld bare;
    Measure measure;
    measure.Run(state, [&](int i) { bare.Step(i); });
    state.counters["manifolds"] = bare.dispatcher.getNumManifolds();
}
BENCHMARK(BM_BareBulletStep)->Iterations(kMeasuredSteps)->Unit(benchmark::kMicrosecond);

// ---- our layer ----

// Counts what the detectors hear, so delivery does real work.
struct Heard : Component {
    int calls = 0;
    void OnTriggerEnter(Collider&) override { ++calls; }
    void OnTriggerStay(Collider&) override { ++calls; }
    void OnTriggerExit(Collider&) override { ++calls; }
};

struct OurWorld {
    Engine engine;
    // Initialised through engine, so it must be declared after it.
    PhysicsWorld& physics = engine.AddSystem(std::make_unique<PhysicsWorld>());
    std::vector<Rigidbody*> bodies;

    // The position is local when there is a parent and a world position otherwise.
    GameObject& Make(const char* name, const Vector3& at, int layer, Transform* parent = nullptr) {
        GameObject& go = engine.scene().CreateGameObject(name, parent);
        go.SetLayer(layer);
        if (parent) {
            go.transform().SetLocalPosition(at);
        } else {
            go.transform().SetPosition(at);
        }
        return go;
    }
    template <class T>
    T& Trigger(GameObject& go) {
        go.AddComponent<Heard>();
        T& c = go.AddComponent<T>();
        c.SetIsTrigger(true);
        return c;
    }

    OurWorld() {
        // Everything is switched off first, b starting at a so that a layer's meeting with itself
        // is included; the loop after it then opens the listed pairs. In the other order nothing
        // would meet. Some pairs list the higher layer first, so the call has to treat both orders
        // alike.
        for (int a = 0; a < PhysicsWorld::kLayerCount; ++a)
            for (int b = a; b < PhysicsWorld::kLayerCount; ++b) physics.IgnoreLayerCollision(a, b, true);
        for (const auto& pair : kMeeting) physics.IgnoreLayerCollision(pair[0], pair[1], false);

        const City& city = TheCity();
        Make("Ground", {0, -0.5f, 0}, kGround).AddComponent<BoxCollider>().SetSize({200, 1, 200});
        for (const Vector3& b : city.buildings) {
            GameObject& building = Make("Building", b, kGround);
            building.AddComponent<BoxCollider>().SetSize(kBuildingSize);
            Trigger<BoxCollider>(Make("Detector", {}, kBuildingDetector, &building.transform()))
                .SetSize(kBuildingDetectorSize);
        }
        for (std::size_t i = 0; i < city.characters.size(); ++i) {
            GameObject& mob = Make("Mob", city.characters[i], kBody);
            Rigidbody& body = mob.AddComponent<Rigidbody>();
            // Leaves only the turn about the vertical axis, matching the bare body's angular
            // factor; zero angular drag matches Bullet's default damping.
            body.SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
            body.SetAngularDrag(0.0f);
            CapsuleCollider& capsule = mob.AddComponent<CapsuleCollider>();
            capsule.SetRadius(kCapsuleRadius);
            capsule.SetHeight(kCapsuleHeight);
            // Lifts the capsule by 0.9 so that the object's origin is at the feet. The detector
            // offsets can then be used without the conversion the bare world needs.
            capsule.SetCenter({0, kCapsuleHeight * 0.5f, 0});
            Trigger<SphereCollider>(Make("LeaderDetector", kDetectorOffset, kLeaderDetector, &mob.transform()))
                .SetRadius(kLeaderDetectorRadius);
            Trigger<SphereCollider>(Make("WaterDetector", kDetectorOffset, kWaterDetector, &mob.transform()))
                .SetRadius(kWaterDetectorRadius);
            if (i < kLeaders) Trigger<BoxCollider>(Make("Jet", kJetOffset, kJet, &mob.transform())).SetSize(kJetSize);
            bodies.push_back(&body);
        }
    }

    // Drives the bodies as BareWorld::Step does, with the same velocities for the same index.
    // There is no loop over detectors, since they are children of their character.
    void Step(int stepIndex) {
        const City& city = TheCity();
        const float t = static_cast<float>(stepIndex) * kStep;
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            Rigidbody& body = *bodies[i];
            const Vector3 walk = city.WalkVelocity(i, t);
            body.SetVelocity({walk.x, body.velocity().y, walk.z});
            // The walking velocity has length 3 at every angle, so the look direction is never
            // zero.
            body.MoveRotation(Quaternion::LookRotation(walk));
        }
        // Steps the physics system directly instead of running an engine frame, so the rest of a
        // frame is not in the measurement.
        physics.PhysicsStep(kStep);
    }
};

void BM_OurPhysicsStep(benchmark::State& state) {
    OurWorld ours;
    Measure measure;
    measure.Run(state, [&](int i) { ours.Step(i); });
    // The count as it stands after the last measured step, not an average over the run.
    state.counters["trigger_contacts"] = ours.physics.triggerContactCount();
}
BENCHMARK(BM_OurPhysicsStep)->Iterations(kMeasuredSteps)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brigade::bench

BENCHMARK_MAIN();
