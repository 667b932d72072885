// Frames of the presentation layer under a busy level's load: tweens that
// restart from their own completions (scale, move and fade pulses), looping
// particle effects, and hoses re-smoothed into line renderers every frame.
// Reports the time of a frame and the heap allocations per frame once every
// pool has reached its size.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "platform/animation/TweenSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/effects/LineRenderer.h"
#include "platform/effects/LineSmoother.h"
#include "platform/effects/ParticleSystem.h"

namespace brigade::bench {
namespace {

struct Glow : Component {
    float alpha = 1;
    float GetAlpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
};

// Pulses for ever: every completion starts the way back.
struct Pulser : Component {
    int kind = 0;
    float duration = 0.5f;
    bool out = false;
    void OnStart() override { Next(); }
    void Next() {
        out = !out;
        Tween t;
        if (kind == 0)
            t = Tween::Scale(transform(), out ? 1.2f : 1.0f, duration);
        else if (kind == 1)
            t = Tween::LocalMove(transform(), out ? Vector3{0, 5, 0} : Vector3{}, duration).SetEase(Ease::Linear);
        else
            t = Tween::Fade(*GetComponent<Glow>(), out ? 0.0f : 1.0f, duration).SetEase(Ease::Linear);
        t.OnComplete([this] { Next(); });
    }
};

// A hose between two swaying ends, re-smoothed every frame.
struct Hose : Component {
    LineRenderer* line = nullptr;
    float phase = 0;
    std::vector<Vector3> points = std::vector<Vector3>(3);
    std::vector<Vector3> smoothed;
    void OnFrame() override {
        const float t = Time::time() + phase;
        points[0] = {0, 1, 0};
        points[2] = {3.0f * std::cos(t), 1, 3.0f * std::sin(t)};
        points[1] = (points[0] + points[2]) * 0.5f + Vector3{0, 0.3f, 0};
        LineSmoother::SmoothLine(points, 0.15f, smoothed);
        line->SetPositions(smoothed);
    }
};

void BuildScene(Scene& scene, int tweens, int effects, int lines) {
    for (int i = 0; i < tweens; ++i) {
        GameObject& go = scene.CreateGameObject("Pulse");
        go.AddComponent<Glow>();
        auto& p = go.AddComponent<Pulser>();
        p.kind = i % 3;
        p.duration = 0.3f + 0.7f * static_cast<float>(i % 17) / 16.0f;
    }
    for (int i = 0; i < effects; ++i) {
        auto& fx = scene.CreateGameObject("Smoke").AddComponent<ParticleSystem>();
        fx.rateOverTime = 40;
        fx.startLifetime = {1.0f, 2.0f};
        fx.startSpeed = {1.0f, 3.0f};
        fx.gravityModifier = -0.1f;
        fx.endColor = Color(0.5f, 0.5f, 0.5f, 0);
        fx.endSizeMultiplier = 2;
        fx.bursts = {{0.5f, 10}};
        fx.duration = 2;
        fx.simulationSpace = i % 2 ? ParticleSimulationSpace::World : ParticleSimulationSpace::Local;
        fx.shape.type = i % 2 ? ParticleShapeType::Sphere : ParticleShapeType::Cone;
    }
    for (int i = 0; i < lines; ++i) {
        GameObject& go = scene.CreateGameObject("Follower");
        auto& hose = go.AddComponent<Hose>();
        hose.line = &go.AddComponent<LineRenderer>();
        hose.phase = static_cast<float>(i) * 0.1f;
    }
}

void BM_PresentationFrame(benchmark::State& state) {
    Engine engine;
    engine.AddSystem(std::make_unique<TweenSystem>());
    const int tweens = static_cast<int>(state.range(0));
    const int effects = static_cast<int>(state.range(1));
    const int lines = static_cast<int>(state.range(2));
    BuildScene(engine.scene(), tweens, effects, lines);
    // Long enough for every tween to have finished and restarted, and for
    // every effect to have filled its particle store.
    for (int i = 0; i < 300; ++i) engine.Frame(1.0f / 60.0f);

    std::size_t before = g_allocations.load();
    std::int64_t frames = 0;
    for (auto _ : state) {
        engine.Frame(1.0f / 60.0f);
        ++frames;
    }
    std::size_t allocations = g_allocations.load() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["tweens"] = engine.GetSystem<TweenSystem>()->activeCount();
    int particles = 0;
    for (const auto& go : engine.scene().objects())
        if (auto* fx = go->GetComponent<ParticleSystem>()) particles += fx->particleCount();
    state.counters["particles"] = particles;
}
BENCHMARK(BM_PresentationFrame)
    ->ArgNames({"tweens", "effects", "lines"})
    ->Args({1000, 50, 200})
    ->Args({1000, 0, 0})
    ->Args({0, 50, 0})
    ->Args({0, 0, 200})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brigade::bench

BENCHMARK_MAIN();
