// Starting a level: reading and checking a level file, and the whole start
// the game makes at every level (the catalogue rebuilt from the level files,
// the city built into a fresh scene with its colliders and navigation mesh).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "content/GameScene.h"
#include "content/LevelFile.h"
#include "flow/LevelsController.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/Settings.h"

namespace brigade::bench {
namespace {

// A file read afresh, as on the first start of a run.
void BM_ReadLevelFile(benchmark::State& state) {
    const std::string name = "Levels/Level" + std::to_string(state.range(0));
    for (auto _ : state) {
        LevelFile::ClearCache();
        ContentFault fault;
        auto plan = LevelFile::Load(name, fault);
        if (!plan) state.SkipWithError(fault.Message().c_str());
        benchmark::DoNotOptimize(plan);
    }
}
BENCHMARK(BM_ReadLevelFile)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

// A restart: the old level goes, the scene recipe runs, the level is built.
void BM_LevelStart(benchmark::State& state) {
    Settings::UseMemory();
    LevelsController::SetCurrentLevel(static_cast<int>(state.range(0)));
    Engine engine;
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    engine.AddSystem(std::make_unique<NavMesh>());
    GameScene::Install(engine);
    for (auto _ : state) {
        engine.LoadSceneNow(GameScene::INDEX);
        // Until the game flow controller starts the level on creation, start it here.
        if (LevelsController::Instance->CurrentTemplateNumber() < 0) LevelsController::Instance->LoadLevel();
        engine.Frame(1.0f / 60.0f);
        benchmark::DoNotOptimize(NavMesh::IsBuilt());
    }
    state.counters["objects"] = static_cast<double>(engine.scene().objects().size());
}
BENCHMARK(BM_LevelStart)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

// A first start: a fresh engine each time, which has kept nothing from an
// earlier level.
void BM_FirstLevelStart(benchmark::State& state) {
    Settings::UseMemory();
    LevelsController::SetCurrentLevel(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        engine->AddSystem(std::make_unique<PhysicsWorld>());
        engine->AddSystem(std::make_unique<NavMesh>());
        GameScene::Install(*engine);
        state.ResumeTiming();
        engine->LoadSceneNow(GameScene::INDEX);
        if (LevelsController::Instance->CurrentTemplateNumber() < 0) LevelsController::Instance->LoadLevel();
        engine->Frame(1.0f / 60.0f);
        // Started means walkable too: the mesh may still be on its worker.
        benchmark::DoNotOptimize(NavMesh::IsBuilt());
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstLevelStart)->Arg(0)->Arg(3)->Arg(7)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brigade::bench

BENCHMARK_MAIN();
