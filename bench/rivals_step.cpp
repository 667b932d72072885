// Twelve rival captains built from the real template, the player's leader
// among them, in a city of thirty burning buildings: either every fire
// already claimed, so each captain searches the whole burning list on every
// step and finds nothing, or every captain beyond the player's range,
// standing still while only its score timers run.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "content/CrownTemplate.h"
#include "content/EnemyTemplate.h"
#include "content/PlayerTemplate.h"
#include "content/Tuning.h"
#include "fires/BuildingFireController.h"
#include "fires/CityFirestController.h"
#include "flow/GameData.h"
#include "platform/animation/TweenSystem.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/Settings.h"
#include "player/PlayerController.h"
#include "rivals/EnemyController.h"
#include "teams/CharactersGameDataPool.h"
#include "world/NamesAndCountry.h"
#include "world/SceneResources.h"

namespace brigade::bench {
namespace {

// Twelve captains at steps of 30 degrees close a full circle, so another count needs another angle
// step in the constructor.
constexpr int CAPTAINS = 12;
constexpr int BUILDINGS = 30;

// The captains are borrowed pointers into the engine's scene, so they are valid only as long as
// this object. Tuning, GameData and the log sink are static state shared with the next city.
struct RivalCity {
    Engine engine;
    std::vector<EnemyController*> captains;

    explicit RivalCity(float captainDistance) {
        Settings::UseMemory();
        // The fixed seed starts both cases from the same sequence of random numbers, which keeps
        // their timings comparable.
        Random::InitState(1);
        GameData::SetFireCount(0);
        GameData::SetFireBoost(false);
        // Messages are swallowed while the city lives, so writing them out does not count in the
        // timings.
        Log::SetSink([](LogLevel, std::string_view) {});
        if (!Tuning::instance) {
            ContentFault fault;
            Tuning::LoadInstance(fault);
        }
        engine.AddSystem(std::make_unique<PhysicsWorld>());
        engine.AddSystem(std::make_unique<TweenSystem>());
        Scene& scene = engine.scene();
        scene.BeginBuild();
        GameObject& view = scene.CreateGameObject("Main Camera");
        view.SetTag(Camera::MAIN_CAMERA_TAG);
        view.AddComponent<Camera>();
        SceneResources& resources = scene.CreateGameObject("SceneResources").AddComponent<SceneResources>();
        resources.enemy = EnemyTemplate::Captain();
        resources.crown = CrownTemplate::Crown();
        resources.enemyRandomColors = {Material::Create("Blue", Color(0, 0, 1))};
        scene.CreateGameObject("CharactersGameDataPool").AddComponent<CharactersGameDataPool>();
        EnemyTemplate::AuthorNames(scene.CreateGameObject("NamesAndCountry").AddComponent<NamesAndCountry>());
        scene.CreateGameObject("CityFirestController").AddComponent<CityFirestController>();
        scene.EndBuild();
        // The leader starts at the origin, so captainDistance is also each captain's starting
        // distance from it.
        Instantiate(PlayerTemplate::Leader(), Vector3::zero());

        std::vector<BuildingFireController*> buildings;
        for (int i = 0; i < BUILDINGS; ++i) {
            GameObject& go = scene.CreateGameObject("Building");
            // A grid of six columns and five rows, 8 units apart: x runs from -20 to 20 and z from
            // -20 to 12. Building 29 is in column 5, row 4, at x = 20, z = 12.
            go.transform().SetPosition({static_cast<float>(i % 6) * 8 - 20, 0, static_cast<float>(i / 6) * 8 - 20});
            buildings.push_back(&go.AddComponent<BuildingFireController>());
        }
        for (int i = 0; i < CAPTAINS; ++i) {
            const float angle = static_cast<float>(i) * 30.0f * Mathf::Deg2Rad;
            // Captain 3 is at 90 degrees, so with a distance of 30 it starts at about (0, 0, 30).
            const Vector3 at{std::cos(angle) * captainDistance, 0, std::sin(angle) * captainDistance};
            captains.push_back(Instantiate(resources.Enemy(), at).GetComponent<EnemyController>());
        }
        engine.Frame(Time::fixedDeltaTime());
        for (BuildingFireController* b : buildings) {
            b->SpawnFire();
            // The claim is set by hand, right after the fire starts and before another step can
            // run, so no captain gets to pick the building first.
            b->SetBuildingEnemySelected(true);
        }
        // Settling steps keep the one-time costs of the first frames out of the measured loop.
        for (int i = 0; i < 50; ++i) engine.Frame(Time::fixedDeltaTime());
    }
    ~RivalCity() { Log::SetSink({}); }
};

void RunSteps(benchmark::State& state, float captainDistance) {
    RivalCity city(captainDistance);
    const std::size_t before = g_allocations.load();
    std::int64_t steps = 0;
    for (auto _ : state) {
        city.engine.Frame(Time::fixedDeltaTime());
        ++steps;
    }
    state.counters["allocs_per_step"] = static_cast<double>(g_allocations.load() - before) / static_cast<double>(steps);
    // Shows whether the case ran as intended: the near ring should report 12, the far one 0.
    int inRange = 0;
    for (const EnemyController* c : city.captains) inRange += c->InRadius() ? 1 : 0;
    state.counters["captains_in_range"] = inRange;
}

// A ring of 30 units lies just outside the grid, whose farthest buildings are about 28.3 units
// from the origin.
void BM_TwelveCaptainsSearchingThirtyClaimedFires(benchmark::State& state) { RunSteps(state, 30); }
BENCHMARK(BM_TwelveCaptainsSearchingThirtyClaimedFires)->Unit(benchmark::kMicrosecond);

void BM_TwelveCaptainsOutOfRange(benchmark::State& state) { RunSteps(state, 150); }
BENCHMARK(BM_TwelveCaptainsOutOfRange)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brigade::bench

BENCHMARK_MAIN();
