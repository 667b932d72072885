// A city at its fire cap: thirty burning buildings with their flames, either
// left to burn or each fought by two rival jets, so that fires go out and
// come back all the time; and the burning list the rivals and the fire
// pointer read.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "content/FireTemplates.h"
#include "fires/BuildingFireController.h"
#include "fires/CityFirestController.h"
#include "flow/GameData.h"
#include "platform/animation/TweenSystem.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/Settings.h"
#include "player/PlayerController.h"
#include "teams/CollisionController.h"
#include "teams/WaterColliderController.h"
#include "world/SceneResources.h"

namespace brigade::bench {
namespace {

constexpr int BUILDINGS = 30;

// A ready city: the constructor lights every building and runs 300 frames, five seconds of game
// time, so a benchmark starts with fires already grown. It writes process-wide state,
// PlayerController::instance among it, so only one city may exist at a time.
struct BurningCity {
    Engine engine;
    std::vector<BuildingFireController*> buildings;

    explicit BurningCity(bool fought) {
        Settings::UseMemory();
        // The seed and the GameData values outlive a city, so they are reset here; otherwise a run
        // would begin with what the one before it left.
        Random::InitState(1);
        GameData::SetFireCount(0);
        GameData::SetFireBoost(false);
        engine.AddSystem(std::make_unique<PhysicsWorld>());
        engine.AddSystem(std::make_unique<TweenSystem>());
        Scene& scene = engine.scene();
        scene.CreateGameObject("Main Camera").AddComponent<Camera>();
        SceneResources& resources = scene.CreateGameObject("SceneResources").AddComponent<SceneResources>();
        resources.fire = FireTemplates::Fire();
        resources.smoke = FireTemplates::Smoke();
        scene.CreateGameObject("CityFirestController").AddComponent<CityFirestController>();
        // Only the player's water force is read; the leader itself stays out of play.
        GameObject& standIn = scene.CreateGameObject("Player");
        standIn.SetActive(false);
        PlayerController::instance = &standIn.AddComponent<PlayerController>();

        for (int i = 0; i < BUILDINGS; ++i) {
            // Six buildings to a row, 25 apart: building 7 stands at (25, 0, 25) and building 29
            // at (125, 0, 100). The integer division i / 6 picks the row, so it must happen before
            // the cast. Detectors 12 wide leave a gap of 13 between neighbours.
            const Vector3 at{static_cast<float>(i % 6) * 25, 0, static_cast<float>(i / 6) * 25};
            scene.BeginBuild();
            GameObject& go = scene.CreateGameObject("Building");
            go.transform().SetPosition(at);
            GameObject& detectorObject = scene.CreateGameObject("Detector", &go.transform());
            BoxCollider& box = detectorObject.AddComponent<BoxCollider>();
            box.SetIsTrigger(true);
            box.SetSize({12, 12, 12});
            BuildingFireController& b = go.AddComponent<BuildingFireController>();
            b.buildingType = static_cast<BuildingTypes>(i % 3);
            b.minFireScale = 1;
            b.maxFireScale = 2;
            b.waterpressureDetector = &detectorObject.AddComponent<CollisionController>();
            scene.EndBuild();
            buildings.push_back(&b);
            // An unfought city skips this loop. Otherwise the two jets sit at x offsets -1 and +1,
            // both well inside the 12-wide detector, sixty jets in all.
            for (int j = 0; fought && j < 2; ++j) {
                GameObject& water = scene.CreateGameObject("RivalWater");
                water.transform().SetPosition(at + Vector3{j * 2.0f - 1, 0, 0});
                Rigidbody& body = water.AddComponent<Rigidbody>();
                // Kinematic and free of gravity, so the jet hangs where it was put and keeps
                // overlapping the detector.
                body.SetIsKinematic(true);
                body.SetUseGravity(false);
                WaterColliderController& jet = water.AddComponent<WaterColliderController>();
                jet.collider = &water.AddComponent<BoxCollider>();
                jet.collider->SetIsTrigger(true);
            }
        }
        engine.Frame(Time::fixedDeltaTime());
        for (BuildingFireController* b : buildings) b->SpawnFire();
        // Flames at full strength, smoke made, the first fires put out.
        for (int i = 0; i < 300; ++i) engine.Frame(1.0f / 60.0f);
    }
    // Runs before the engine member is destroyed, so the global pointer is cleared while the
    // controller it names still exists.
    ~BurningCity() { PlayerController::instance = nullptr; }
};

// The city is built and warmed up before the counter is read, so neither the time nor the
// allocation count includes that work.
void RunFrames(benchmark::State& state, bool fought) {
    BurningCity city(fought);
    const std::size_t before = g_allocations.load();
    std::int64_t frames = 0;
    for (auto _ : state) {
        city.engine.Frame(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames);
    // Read once after the last frame, so it is a snapshot and not an average over the run.
    state.counters["fires_burning"] = GameData::FireCount();
}

void BM_ThirtyFiresBurning(benchmark::State& state) { RunFrames(state, false); }
BENCHMARK(BM_ThirtyFiresBurning)->Unit(benchmark::kMicrosecond);

void BM_ThirtyFiresFoughtByTwoJetsEach(benchmark::State& state) { RunFrames(state, true); }
BENCHMARK(BM_ThirtyFiresFoughtByTwoJetsEach)->Unit(benchmark::kMicrosecond);

// No frame is stepped in the loop, so the set of burning buildings stays the same, and each pass
// times one call together with the release of the vector it filled.
void BM_BuildingsOnFireRead(benchmark::State& state) {
    BurningCity city(false);
    std::size_t seen = 0;
    for (auto _ : state) {
        std::vector<BuildingFireController*> list = CityFirestController::instance->BuildingsOnFire();
        seen += list.size();
        benchmark::DoNotOptimize(list.data());
    }
    benchmark::DoNotOptimize(seen);
}
BENCHMARK(BM_BuildingsOnFireRead)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace brigade::bench

BENCHMARK_MAIN();
