// The whole game under its heaviest load: Level7's city through the real
// scene recipe, then twelve rival captains with chains near their limit, the
// player's leader with thirty followers, 150 pedestrians and thirty fires,
// everything made with the game's own templates and recruited through the
// game's own trigger contacts.
//
// For one frame of one physics step it reports the median and the 95th
// percentile (microseconds) of the whole and of its phases: game components'
// OnPhysicsStep, our physics system and inside it Bullet's own step (the
// rest of it is transform sync, trigger bookkeeping and delivery to the
// handlers), the
// navigation system, and the per-frame work after the step. Beside it a bare
// Bullet world holding the same bodies and trigger volumes, stepped alone,
// and the ratio of our physics system to it; and a second one without the
// ball triggers riding on bodies, which ours settles outside Bullet (`solid`,
// `ratio_solid`: our whole step against Bullet's share of it alone). Also: heap allocations per step
// (operator new and Bullet's allocator), the level start, a whole level of
// 120 s against real time, and peak memory.
//
//   BRIGADE_RESOURCES=resources nice build/<dir>/bench/bench_fullcity --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "content/GameScene.h"
#include "fires/BuildingFireController.h"
#include "fires/CityFirestController.h"
#include "flow/GameController.h"
#include "flow/LevelsController.h"
#include "platform/animation/TweenSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/storage/Settings.h"
#include "platform/ui/UiEventSystem.h"
#include "player/PlayerController.h"
#include "rivals/EnemyController.h"
#include "rivals/EnemySpawner.h"
#include "teams/CommandLeader.h"
#include "teams/MobController.h"
#include "world/MobSpawner.h"
#include "world/SceneResources.h"

namespace brigade::bench {
namespace {

using Clock = std::chrono::steady_clock;
double Micros(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::micro>(b - a).count();
}

// ---- Bullet's allocations, through its allocator hook ----

std::atomic<std::size_t> g_bulletAllocations{0};
void* CountedBulletAlloc(std::size_t size) {
    g_bulletAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void BulletFree(void* p) { std::free(p); }

const bool g_bulletHooked = [] {
    btAlignedAllocSetCustom(CountedBulletAlloc, BulletFree);
    return true;
}();

// ---- phase marks: systems that only read the clock ----

// Systems run in the order they were added, so a mark placed between two
// systems times the one before it.
struct Mark : FrameSystem {
    Clock::time_point frameBegin, stepEnd;
    void BeginFrame() override { frameBegin = Clock::now(); }
    void PhysicsStep(float) override { stepEnd = Clock::now(); }
};

// ---- the city ----

constexpr int LEVEL = 7;
constexpr int RIVALS = 12;
constexpr int PLAYER_FOLLOWERS = 30;
constexpr int PEDESTRIANS = 150;
constexpr int FIRES = 30;
constexpr float STEP = Time::fixedDeltaTime();

struct FullCity {
    Engine engine;
    Mark& start = engine.AddSystem(std::make_unique<Mark>());
    Mark& afterComponents = engine.AddSystem(std::make_unique<Mark>());
    PhysicsWorld* physics = nullptr;
    Mark* afterPhysics = nullptr;
    Mark* afterNavigation = nullptr;
    double startMillis = 0;

    FullCity() {
        Settings::UseMemory();
        Settings::SetInt(GameController::SHOW_TUTOR_TAG, 0);
        Random::InitState(7);
        LevelsController::SetCurrentLevel(LEVEL);
        // The scene's own systems, in the recipe's order, with marks between.
        engine.AddSystem(std::make_unique<InputSystem>());
        engine.AddSystem(std::make_unique<UiEventSystem>());
        physics = &engine.AddSystem(std::make_unique<PhysicsWorld>());
        afterPhysics = &engine.AddSystem(std::make_unique<Mark>());
        engine.AddSystem(std::make_unique<NavMesh>());
        afterNavigation = &engine.AddSystem(std::make_unique<Mark>());
        engine.AddSystem(std::make_unique<TweenSystem>());
        GameScene::Install(engine);

        const auto begin = Clock::now();
        engine.LoadSceneNow(GameScene::INDEX);
        engine.Frame(STEP);
        startMillis = Micros(begin, Clock::now()) / 1000.0;
    }

    // Up to the stress load, with the game's own calls: captains placed by
    // the spawner, recruits made inside their leaders, pedestrians at the
    // spawn points, fires lit on buildings.
    void Populate() {
        if (EnemySpawner* spawner = EnemySpawner::instance.get())
            spawner->SpawnOnStart(RIVALS - spawner->CurrentEnemyCount());
        engine.Frame(STEP);
        for (Component* c : std::vector<Component*>(engine.scene().components())) {
            if (auto* rival = dynamic_cast<EnemyController*>(c)) {
                const CommandLeader& team = *rival->gameObject().GetComponent<CommandLeader>();
                rival->AddMembersOnStart(team.maxMemberCount - 2 - team.MembersCount());
            }
        }
        if (PlayerController* player = PlayerController::instance.get()) {
            for (int i = 0; i < PLAYER_FOLLOWERS; ++i) {
                GameObject& mob = Instantiate(SceneResources::instance->Mob(), player->Transform().position());
                mob.GetComponent<MobController>()->Init(MobTypes::Pedepedestrian);
            }
        }
        for (int tries = 0; tries < 10 && MobSpawner::instance->MobsCount() < PEDESTRIANS; ++tries)
            MobSpawner::instance->Spawn(PEDESTRIANS - MobSpawner::instance->MobsCount(), false);
        for (Component* c : std::vector<Component*>(engine.scene().components())) {
            if (CityFirestController::instance->BuildingsOnFire().size() >= FIRES) break;
            if (auto* building = dynamic_cast<BuildingFireController*>(c)) building->SpawnFire();
        }
        // The recruits meet their leaders and line up; the fires grow.
        for (int i = 0; i < 150; ++i) engine.Frame(STEP);
    }

    static GameObject& Instantiate(const ObjectTemplate& t, const Vector3& at) {
        return brigade::Instantiate(t, at, Quaternion::identity());
    }

    int TriggerCount() {
        int n = 0;
        for (Component* c : engine.scene().components())
            if (auto* collider = dynamic_cast<Collider*>(c);
                collider && collider->isTrigger() && collider->isActiveAndEnabled())
                ++n;
        return n;
    }
    int ChainMembers() {
        int n = 0;
        for (Component* c : engine.scene().components())
            if (auto* team = dynamic_cast<CommandLeader*>(c)) n += team->MembersCount();
        return n;
    }
};

// ---- the same bodies and triggers in a bare Bullet world ----

btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }
btQuaternion Bt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

std::unique_ptr<btCollisionShape> ShapeOf(const Collider& c) {
    const Vector3 s = c.transform().lossyScale();
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        const Vector3 size = box->size();
        return std::make_unique<btBoxShape>(
            btVector3(std::fabs(size.x * s.x), std::fabs(size.y * s.y), std::fabs(size.z * s.z)) * 0.5f);
    }
    if (auto* sphere = dynamic_cast<const SphereCollider*>(&c))
        return std::make_unique<btSphereShape>(sphere->radius() * std::max(MaxAbs(s.x, s.y), std::fabs(s.z)));
    if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
        // Upright capsules are all the game has; the others are near enough for a baseline.
        const float radius = capsule->radius() * MaxAbs(s.x, s.z);
        const float segment = std::max(0.0f, capsule->height() * std::fabs(s.y) - 2 * radius);
        return std::make_unique<btCapsuleShape>(radius, segment);
    }
    return std::make_unique<btSphereShape>(0.5f);
}

// What the bare filter knows of an object (its user index 2).
enum BareKind { kOther, kMovedByCode, kUpright, kFloor };

// Pairs as ours make them: layers that meet, not two parts of one body,
// never two static things, no body moved by code against a static solid and
// no upright body against the floor.
class BareFilter : public btOverlapFilterCallback {
public:
    static bool StaticSolid(const btCollisionObject& o) {
        return (o.getCollisionFlags() & btCollisionObject::CF_STATIC_OBJECT) && o.hasContactResponse();
    }
    static bool Pointless(const btCollisionObject& a, const btCollisionObject& b) {
        if (!StaticSolid(a)) return false;
        return b.getUserIndex2() == kMovedByCode || (b.getUserIndex2() == kUpright && a.getUserIndex2() == kFloor);
    }
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const auto& o0 = *static_cast<btCollisionObject*>(p0->m_clientObject);
        const auto& o1 = *static_cast<btCollisionObject*>(p1->m_clientObject);
        if (o0.getUserIndex() < 0 && o1.getUserIndex() < 0) return false;
        if (Pointless(o0, o1) || Pointless(o1, o0)) return false;
        return o0.getUserIndex() != o1.getUserIndex();
    }
};

struct BareWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    BareFilter filter;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    struct Mirror {
        std::unique_ptr<btCollisionObject> object;
        Ref<Transform> transform;
        Vector3 center;
        Ref<Rigidbody> body;  // a dynamic body's own velocity is copied too
    };
    std::vector<Mirror> mirrors;
    int bodies = 0, triggers = 0;

    static int Mask(const PhysicsWorld& ours, int layer) {
        int mask = 0;
        for (int other = 0; other < PhysicsWorld::kLayerCount; ++other)
            if (ours.LayersMeet(layer, other)) mask |= 1 << other;
        return mask;
    }

    // Without riders: the ball triggers riding on bodies are left out, as
    // ours settles those outside Bullet; what is left is Bullet's share of
    // our step.
    BareWorld(const Scene& scene, const PhysicsWorld& ours, bool riders) {
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        broadphase.setVelocityPrediction(1);
        world.setForceUpdateAllAabbs(false);
        world.setGravity({0, -9.81f, 0});
        for (Component* c : scene.components()) {
            if (auto* body = dynamic_cast<Rigidbody*>(c); body && body->isActiveAndEnabled()) AddBody(*body, ours);
            auto* collider = dynamic_cast<Collider*>(c);
            if (!collider || !collider->isActiveAndEnabled()) continue;
            if (!collider->isTrigger() && collider->attachedRigidbody()) continue;  // part of its body
            if (!riders && collider->attachedRigidbody() && dynamic_cast<SphereCollider*>(collider)) continue;
            auto o = std::make_unique<btCollisionObject>();
            shapes.push_back(ShapeOf(*collider));
            o->setCollisionShape(shapes.back().get());
            const Rigidbody* owner = collider->attachedRigidbody();
            o->setUserIndex(owner ? owner->GetInstanceID() : -1);
            if (collider->isTrigger()) {
                ++triggers;
                o->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                     btCollisionObject::CF_NO_CONTACT_RESPONSE);
                o->forceActivationState(DISABLE_DEACTIVATION);
            } else {
                o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
                o->forceActivationState(ISLAND_SLEEPING);
            }
            const int layer = collider->gameObject().layer();
            o->setUserIndex2(!collider->isTrigger() && ours.IsFloorLayer(layer) ? kFloor : kOther);
            Mirror m{std::move(o), &collider->transform(), collider->center(), {}};
            Place(m);
            world.addCollisionObject(m.object.get(), 1 << layer, Mask(ours, layer));
            mirrors.push_back(std::move(m));
        }
    }
    ~BareWorld() {
        for (Mirror& m : mirrors) {
            if (auto* body = btRigidBody::upcast(m.object.get()))
                world.removeRigidBody(body);
            else
                world.removeCollisionObject(m.object.get());
        }
    }

    void AddBody(Rigidbody& b, const PhysicsWorld& ours) {
        // The body's solid colliders, each where it sits on the body.
        std::vector<Collider*> parts;
        b.gameObject().GetComponentsInChildren(parts);
        auto compound = std::make_unique<btCompoundShape>();
        const Transform& t = b.transform();
        for (Collider* part : parts) {
            if (part->isTrigger() || part->attachedRigidbody() != &b || !part->isActiveAndEnabled()) continue;
            shapes.push_back(ShapeOf(*part));
            const Vector3 local = t.InverseTransformPoint(part->transform().TransformPoint(part->center()));
            compound->addChildShape(
                btTransform(Bt(Quaternion::Inverse(t.rotation()) * part->transform().rotation()), Bt(local)),
                shapes.back().get());
        }
        if (compound->getNumChildShapes() == 0) return;
        btVector3 inertia(0, 0, 0);
        const float mass = b.isKinematic() ? 0.0f : b.mass();
        if (mass > 0) compound->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
        auto body = std::make_unique<btRigidBody>(info);
        shapes.push_back(std::move(compound));
        body->setUserIndex(b.GetInstanceID());
        using C = RigidbodyConstraints;
        const bool upright = HasConstraint(b.constraints(), C::FreezePositionY) && !b.useGravity();
        body->setUserIndex2(b.isKinematic() ? kMovedByCode : upright ? kUpright : kOther);
        body->setFlags(0);
        if (b.isKinematic()) {
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            body->forceActivationState(DISABLE_DEACTIVATION);
        } else {
            body->setAngularFactor({0, 1, 0});
            body->setSleepingThresholds(0.1f, 0.1f);
            body->setDamping(b.drag(), b.angularDrag());
        }
        if (!b.useGravity()) body->setGravity({0, 0, 0});
        Mirror m{std::move(body), &b.transform(), {}, b.isKinematic() ? Ref<Rigidbody>{} : Ref<Rigidbody>{&b}};
        const int layer = b.gameObject().layer();
        ++bodies;
        Place(m);
        world.addRigidBody(static_cast<btRigidBody*>(m.object.get()), 1 << layer, Mask(ours, layer));
        mirrors.push_back(std::move(m));
    }

    static void Place(Mirror& m) {
        if (!m.transform) return;
        const Transform& t = *m.transform;
        const btTransform pose(Bt(t.rotation()), Bt(t.TransformPoint(m.center)));
        if (auto* body = btRigidBody::upcast(m.object.get()); body && m.body) {
            body->setCenterOfMassTransform(pose);
            const Vector3 v = m.body->velocity();
            body->setLinearVelocity(Bt(v));
            body->setAngularVelocity(Bt(m.body->angularVelocity()));
            body->activate();
        } else {
            m.object->setWorldTransform(pose);
        }
    }

    // Same poses and velocities as our world has now, then one step alone.
    void Follow() {
        for (Mirror& m : mirrors) Place(m);
    }
    void Step() { world.stepSimulation(STEP, 0, STEP); }
};

// ---- statistics ----

struct Series {
    std::vector<double> values;
    void Add(double v) { values.push_back(v); }
    double Quantile(double q) {
        std::sort(values.begin(), values.end());
        return values.empty() ? 0
                              : values[std::min(values.size() - 1,
                                                static_cast<std::size_t>(q * static_cast<double>(values.size())))];
    }
    void Report(benchmark::State& state, const char* name) {
        state.counters[std::string(name) + "_med"] = Quantile(0.5);
        state.counters[std::string(name) + "_p95"] = Quantile(0.95);
    }
};

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

constexpr int MEASURED_STEPS = 1000;

// Enough to tell whether a step made or removed objects or components: new
// objects join the end of the scene's list, and every object and component
// counts among the live ones.
struct ObjectsMark {
    std::size_t objects = 0;
    int lastId = 0, live = 0;
    static ObjectsMark Of(const Scene& scene) {
        return {scene.objects().size(), scene.objects().empty() ? 0 : scene.objects().back()->GetInstanceID(),
                Object::LiveObjectCount()};
    }
    bool operator==(const ObjectsMark&) const = default;
};

void BM_FullCityStep(benchmark::State& state) {
    FullCity city;
    if (!PlayerController::instance || !EnemySpawner::instance) {
        state.SkipWithError("the level did not start; run with BRIGADE_RESOURCES pointing at resources/");
        return;
    }
    city.Populate();
    BareWorld bare(city.engine.scene(), *city.physics, true), solid(city.engine.scene(), *city.physics, false);
    // Bare worlds' own warm-up: their pair caches and solver arrays filled.
    for (int i = 0; i < 50; ++i) {
        city.engine.Frame(STEP);
        for (BareWorld* w : {&bare, &solid}) {
            w->Follow();
            w->Step();
        }
    }
    Series total, components, physics, bullet, bookkeeping, navigation, frameWork, bareStep, ratio, solidStep,
        solidRatio;
    // Steps that make or remove objects (a rescued person, a fire's flames,
    // a knock-out) allocate; the quiet ones, which neither make nor remove
    // any, should not.
    int allocationFreeSteps = 0, quietSteps = 0;
    std::size_t quietAllocations = 0;
    const std::size_t allocationsBefore = g_allocations.load(), bulletBefore = g_bulletAllocations.load();
    std::size_t bareAllocations = 0;
    int steps = 0;
    for (auto _ : state) {
        const std::size_t stepAllocations = g_allocations.load();
        const ObjectsMark objectsBefore = ObjectsMark::Of(city.engine.scene());
        city.engine.Frame(STEP);
        const auto end = Clock::now();
        if (g_allocations.load() == stepAllocations) ++allocationFreeSteps;
        if (ObjectsMark::Of(city.engine.scene()) == objectsBefore) {
            ++quietSteps;
            quietAllocations += g_allocations.load() - stepAllocations;
        }
        const double ourBullet = city.physics->lastBulletSeconds() * 1e6;
        const double ourPhysics = Micros(city.afterComponents.stepEnd, city.afterPhysics->stepEnd);
        total.Add(Micros(city.start.frameBegin, end));
        components.Add(Micros(city.start.frameBegin, city.afterComponents.stepEnd));
        physics.Add(ourPhysics);
        bullet.Add(ourBullet);
        bookkeeping.Add(ourPhysics - ourBullet);
        navigation.Add(Micros(city.afterPhysics->stepEnd, city.afterNavigation->stepEnd));
        frameWork.Add(Micros(city.afterNavigation->stepEnd, end));

        state.PauseTiming();
        bare.Follow();
        const std::size_t bareBefore = g_bulletAllocations.load();
        const auto bareBegin = Clock::now();
        bare.Step();
        const double bareMicros = Micros(bareBegin, Clock::now());
        bareAllocations += g_bulletAllocations.load() - bareBefore;
        bareStep.Add(bareMicros);
        ratio.Add(ourPhysics / bareMicros);
        solid.Follow();
        const std::size_t solidBefore = g_bulletAllocations.load();
        const auto solidBegin = Clock::now();
        solid.Step();
        const double solidMicros = Micros(solidBegin, Clock::now());
        solidStep.Add(solidMicros);
        solidRatio.Add(ourPhysics / solidMicros);
        bareAllocations += g_bulletAllocations.load() - solidBefore;
        state.ResumeTiming();
        ++steps;
    }
    const double n = static_cast<double>(steps);
    total.Report(state, "step");
    components.Report(state, "onstep");
    physics.Report(state, "physics");
    bullet.Report(state, "bullet");
    bookkeeping.Report(state, "triggers");
    navigation.Report(state, "nav");
    frameWork.Report(state, "frame");
    bareStep.Report(state, "bare");
    ratio.Report(state, "ratio");
    solidStep.Report(state, "solid");
    solidRatio.Report(state, "ratio_solid");
    state.counters["solid_pairs"] = solid.broadphase.getOverlappingPairCache()->getNumOverlappingPairs();
    state.counters["allocs"] = static_cast<double>(g_allocations.load() - allocationsBefore) / n;
    state.counters["alloc_free_steps_%"] = 100.0 * allocationFreeSteps / n;
    state.counters["quiet_steps_%"] = 100.0 * quietSteps / n;
    state.counters["allocs_quiet"] = quietSteps ? static_cast<double>(quietAllocations) / quietSteps : 0.0;
    state.counters["bt_allocs"] = static_cast<double>(g_bulletAllocations.load() - bulletBefore - bareAllocations) / n;
    state.counters["triggers"] = city.TriggerCount();
    state.counters["bare_trig"] = bare.triggers;
    state.counters["bodies"] = bare.bodies;
    state.counters["bare_pairs"] = bare.broadphase.getOverlappingPairCache()->getNumOverlappingPairs();
    state.counters["bare_manif"] = bare.dispatcher.getNumManifolds();
    state.counters["pairs"] = city.physics->pairCount();
    state.counters["members"] = city.ChainMembers();
    state.counters["pedestr"] = MobSpawner::instance ? MobSpawner::instance->MobsCount() : 0;
    state.counters["fires"] = static_cast<double>(CityFirestController::instance->BuildingsOnFire().size());
    state.counters["start_ms"] = city.startMillis;
}
BENCHMARK(BM_FullCityStep)->Iterations(MEASURED_STEPS)->Unit(benchmark::kMicrosecond);

// A whole level at 60 frames a second of game time, as fast as it goes: its
// length in game seconds over the wall time it took. Argument 1: the full
// city; 0: Level7 as authored, with the game's own spawns.
void BM_WholeLevel(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        FullCity city;
        if (state.range(0)) city.Populate();
        state.ResumeTiming();
        const int levelSeconds = LevelsController::Instance->CurrentLevelSettings()->levelTime;
        const int frames = levelSeconds * 60;
        const auto begin = Clock::now();
        for (int i = 0; i < frames; ++i) city.engine.Frame(1.0f / 60.0f);
        const double wall = Micros(begin, Clock::now()) / 1e6;
        state.counters["level_s"] = levelSeconds;
        state.counters["wall_s"] = wall;
        state.counters["x_realtime"] = levelSeconds / wall;
        state.counters["peak_MB"] = PeakMegabytes();
    }
}
BENCHMARK(BM_WholeLevel)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brigade::bench

BENCHMARK_MAIN();
