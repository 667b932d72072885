// A city-sized navigation load: building the mesh of a 200 x 200 ground with
// 40 buildings, and 300 agents walking between walk destinations on it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshBuilder.h"

namespace brigade::bench {
namespace {

// Eight by five blocks, one building each, of assorted sizes and angles.
NavMeshInput City() {
    Random::InitState(7);
    NavMeshInput input;
    input.groundSize = {200, 200};
    for (int bx = 0; bx < 8; ++bx)
        for (int bz = 0; bz < 5; ++bz) {
            const Vector3 center{-87.5f + 25 * static_cast<float>(bx), 0, -80 + 40 * static_cast<float>(bz)};
            input.footprints.push_back(
                {center, {Random::Range(8.0f, 16.0f), Random::Range(10.0f, 24.0f)}, Random::Range(-30.0f, 30.0f)});
        }
    return input;
}

// Walks to a random walk destination, and on arrival picks the next one.
struct Walker : Component {
    const std::vector<Vector3>* targets = nullptr;
    NavMeshAgent* agent = nullptr;
    int trips = 0;
    void OnPhysicsStep() override {
        if (agent->pathPending() || (agent->hasPath() && agent->velocity() != Vector3::zero())) return;
        agent->SetDestination(
            (*targets)[static_cast<std::size_t>(Random::Range(0, static_cast<int>(targets->size())))]);
        ++trips;
    }
};

std::vector<Vector3> PointsOnMesh(int count) {
    std::vector<Vector3> points;
    while (static_cast<int>(points.size()) < count) {
        NavMeshHit hit;
        const Vector3 p{Random::Range(-95.0f, 95.0f), 0, Random::Range(-95.0f, 95.0f)};
        if (NavMesh::SamplePosition(p, hit, 2, NavMesh::AllAreas)) points.push_back(hit.position);
    }
    return points;
}

// The builder itself: NavMesh::Build of the same input again only copies
// the tile it kept.
void BM_BuildCityNavMesh(benchmark::State& state) {
    const NavMeshInput city = City();
    for (auto _ : state) {
        NavMeshBuilder::TileData tile;
        std::string error;
        if (!NavMeshBuilder::Build(city, tile, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(tile.size);
    }
}
BENCHMARK(BM_BuildCityNavMesh)->Unit(benchmark::kMillisecond);

void BM_Step300Agents(benchmark::State& state) {
    Engine engine;
    engine.AddSystem(std::make_unique<NavMesh>());
    std::string error;
    if (!NavMesh::Build(City(), &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::vector<Vector3> targets = PointsOnMesh(40);
    const std::vector<Vector3> starts = PointsOnMesh(300);
    std::vector<Walker*> walkers;
    for (const Vector3& start : starts) {
        GameObject& go = engine.scene().CreateGameObject("Pedestrian");
        go.transform().SetPosition(start);
        Walker& walker = go.AddComponent<Walker>();
        walker.agent = &go.AddComponent<NavMeshAgent>();
        walker.targets = &targets;
        walkers.push_back(&walker);
    }
    // Long enough for every agent to have planned, walked and planned again.
    for (int i = 0; i < 3000; ++i) engine.Frame(Time::fixedDeltaTime());

    auto trips = [&] {
        int n = 0;
        for (const Walker* w : walkers) n += w->trips;
        return n;
    };
    const int tripsBefore = trips();
    const std::size_t before = g_allocations.load();
    std::int64_t steps = 0;
    for (auto _ : state) {
        engine.Frame(Time::fixedDeltaTime());
        ++steps;
    }
    state.counters["allocs_per_step"] = static_cast<double>(g_allocations.load() - before) / static_cast<double>(steps);
    state.counters["paths_per_step"] = static_cast<double>(trips() - tripsBefore) / static_cast<double>(steps);
}
BENCHMARK(BM_Step300Agents)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brigade::bench

BENCHMARK_MAIN();
