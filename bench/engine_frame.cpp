// A scene of 10,000 behaviours stepping frames: per-frame and per-step hooks,
// a delayed call rescheduled every frame, routines waiting on timers, and an
// event with a thousand subscribers raised every frame.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/Time.h"

namespace brigade::bench {
namespace {

Event<int> g_pulse;

struct Busy : Component {
    float value = 0;
    void OnPhysicsStep() override { value += Time::deltaTime(); }
    void OnFrame() override { value *= 0.999f; }
};

struct Listener : Component {
    int heard = 0;
    void OnCreated() override {
        g_pulse.Subscribe(this, &Listener::Hear);
        RegisterCall("Again", &Listener::Again);
        Invoke("Again", 0.0f);
        StartRoutine(Loop());
    }
    void OnDestroyed() override { g_pulse.Unsubscribe(this, &Listener::Hear); }
    void OnFrame() override { g_pulse.Raise(1); }
    void Hear(int v) { heard += v; }
    void Again() { Invoke("Again", 0.05f); }
    Routine Loop() {
        for (;;) co_await WaitForSeconds(0.1f);
    }
};

void BuildScene(Scene& scene) {
    for (int i = 0; i < 1000; ++i) {
        GameObject& go = scene.CreateGameObject("Thing");
        for (int c = 0; c < 9; ++c) go.AddComponent<Busy>();
        go.AddComponent<Listener>();
    }
}

void BM_FrameOf10000Components(benchmark::State& state) {
    Engine engine;
    BuildScene(engine.scene());
    // Twenty listeners raise every frame; the rest only listen.
    for (std::size_t i = 1; i < engine.scene().components().size(); ++i)
        if (auto* l = dynamic_cast<Listener*>(engine.scene().components()[i])) {
            if (i > 20) l->SetEnabled(false);
        }
    for (int i = 0; i < 120; ++i) engine.Frame(1.0f / 60.0f);  // let every buffer reach its size

    std::size_t before = g_allocations.load();
    std::int64_t frames = 0;
    for (auto _ : state) {
        engine.Frame(1.0f / 60.0f);
        ++frames;
    }
    std::size_t allocations = g_allocations.load() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["components"] = static_cast<double>(engine.scene().components().size());
}
BENCHMARK(BM_FrameOf10000Components)->Unit(benchmark::kMicrosecond);

// N routines that each wake every frame: the time per routine stays flat as
// N grows, because a wait's end finds its routine by id.
struct Waiter : Component {
    Routine Loop() {
        for (;;) co_await NextFrame();
    }
};

void BM_RoutinesWakingEveryFrame(benchmark::State& state) {
    Engine engine;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        Waiter& w = engine.scene().CreateGameObject("Waiter").AddComponent<Waiter>();
        w.StartRoutine(w.Loop());
    }
    for (int i = 0; i < 10; ++i) engine.Frame(1.0f / 60.0f);
    for (auto _ : state) engine.Frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RoutinesWakingEveryFrame)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brigade::bench

BENCHMARK_MAIN();
