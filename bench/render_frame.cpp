// A frame of the game in a 540 x 960 window: a whole city and 300 people,
// drawn and shown. Needs a display; on a machine without one, run it as
//   BRIGADE_RESOURCES=resources LP_NUM_THREADS=2 taskset -c 4-7
//   xvfb-run -a -s "-screen 0 1080x1920x24" build/<dir>/bench/bench_render
// (one command line; pinning keeps other work off the CPUs it measures).
// Each iteration is one frame; the median and the 95th percentile of the
// frame times are reported as counters (milliseconds), with the CPU time a
// frame costs: `main_cpu_ms` on the thread that submits, `cpu_ms` over all
// threads, the driver's drawing threads included; on a shared machine these
// move less than wall times do. With
// BRIGADE_BENCH_PICTURES=<folder> the last frame of each case is saved there
// as a PNG, to see what was measured.
#include <benchmark/benchmark.h>

#include <fmt/format.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

#include "app/FreeCamera.h"
#include "camera/CameraFocus.h"
#include "content/GameScene.h"
#include "flow/LevelsController.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/graphics/CharacterFigure.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/input/Screen.h"
#include "platform/storage/Settings.h"
#include "platform/window/Window.h"
#include "player/PlayerController.h"
#include "render/DrawList.h"
#include "render/Gl.h"
#include "render/OcclusionFade.h"
#include "render/RenderView.h"
#include "render/Renderer.h"
#include "render/SceneCollector.h"
#include "render/Screenshot.h"

namespace brigade::bench {
namespace {

constexpr int FIGURES = 300;

struct Display {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::string error;
};

// One window for the whole run; frames are shown as fast as they come.
Display& TheDisplay() {
    static Display d = [] {
        Display display;
        WindowOptions options;
        options.vsync = false;
        display.window = Window::Open(options, display.error);
        if (display.window) display.renderer = Renderer::Create(display.error);
        return display;
    }();
    return d;
}

double Milliseconds(const timespec& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double CpuMilliseconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return Milliseconds(t);
}

// The ground rectangle the city's shapes cover.
void CityBounds(const Scene& scene, Vector3& min, Vector3& max) {
    min = Vector3(1e9f, 0, 1e9f);
    max = Vector3(-1e9f, 0, -1e9f);
    for (const Component* c : scene.components())
        if (auto* mesh = dynamic_cast<const MeshRenderer*>(c)) {
            const Vector3 p = mesh->transform().position();
            min = {std::min(min.x, p.x), 0, std::min(min.z, p.z)};
            max = {std::max(max.x, p.x), 0, std::max(max.z, p.z)};
        }
}

// Where the view's centre line meets the ground.
Vector3 LookPoint(const RenderView& view) {
    const float t = view.forward.y < -0.01f ? -view.position.y / view.forward.y : 30.0f;
    return view.position + view.forward * t;
}

// A crowd scattered up to `half` units either way of `centre`: civilians,
// and team members with helmets in the game's colours, in every pose.
void AddCrowd(Scene& scene, const Vector3& centre, const Vector3& half) {
    const Material colours[] = {Material::Create("Civilian", Color::FromBytes(200, 200, 205)),
                                Material::Create("Player", Color::FromBytes(213, 94, 0)),
                                Material::Create("Rival", Color::FromBytes(86, 180, 233)),
                                Material::Create("Rival", Color::FromBytes(0, 158, 115))};
    const FigurePose poses[] = {FigurePose::Idle, FigurePose::Walk, FigurePose::Run, FigurePose::Fly};
    for (int i = 0; i < FIGURES; ++i) {
        GameObject& o = scene.CreateGameObject("Person");
        o.transform().SetPosition(centre + Vector3(Random::Range(-half.x, half.x), 0, Random::Range(-half.z, half.z)));
        o.transform().SetEulerAngles({0, Random::Range(0.0f, 360.0f), 0});
        auto& figure = o.AddComponent<CharacterFigure>();
        figure.material = colours[i % 4];
        figure.helmet = i % 4 != 0;
        figure.pose = poses[(i / 4) % 4];
    }
}

// Moves the player's leader just past the far side of the first tall
// building and frames it as the follow camera does, from behind and above,
// so the building stands between the camera and the leader.
// With `remove`, the building is not drawn at all: what seeing past it
// costs, without the see-through pass itself.
RenderView BehindABuilding(const Scene& scene, int w, int h, bool remove = false) {
    Transform& leader = PlayerController::instance->Transform();
    for (Component* c : scene.components())
        if (auto* mesh = dynamic_cast<MeshRenderer*>(c);
            mesh && mesh->surface == SurfaceStyle::Building && mesh->size.y >= 12) {
            const Vector3 base = mesh->transform().position();
            leader.SetPosition({base.x, 0, base.z + mesh->size.z * 0.5f + 3});
            if (remove) mesh->SetEnabled(false);
            break;
        }
    const Vector3 target = leader.position();
    const Vector3 eye = target + Vector3(0, 22, -15);
    return RenderView::Perspective(eye, Quaternion::LookRotation(target - eye), 50, w, h);
}

constexpr const char* FRAMINGS[] = {"play", "whole", "behind", "behind_opaque", "behind_removed"};

void BM_CityFrame(benchmark::State& state) {
    Display& display = TheDisplay();
    if (!display.renderer) {
        state.SkipWithError(display.error.c_str());
        return;
    }
    Window& window = *display.window;
    Settings::UseMemory();
    LevelsController::SetCurrentLevel(static_cast<int>(state.range(0)));
    // 0: the game's camera; 1: the whole city; 2: the leader behind a tall
    // building, which fades; 3: the same without the fade; 4: the same with
    // the building left out.
    const int framing = static_cast<int>(state.range(1));
    const bool overview = framing == 1;
    const bool behind = framing >= 2;
    Random::InitState(7);

    Engine engine;
    GameScene::Install(engine);
    Screen::SetSize(window.drawableWidth(), window.drawableHeight());
    engine.LoadSceneNow(GameScene::INDEX);
    if (!LevelsController::Instance || !LevelsController::Instance->CurrentLevelSettings()) {
        state.SkipWithError("the level did not start; run with BRIGADE_RESOURCES pointing at resources/");
        return;
    }
    engine.Frame(1.0f / 60);

    const int w = window.drawableWidth(), h = window.drawableHeight();
    Vector3 min, max;
    CityBounds(engine.scene(), min, max);
    FreeCamera whole;
    whole.Fit(min, max, static_cast<float>(w) / static_cast<float>(h));
    const RenderView behindView = behind ? BehindABuilding(engine.scene(), w, h, framing == 4) : RenderView{};
    auto view = [&] {
        const Camera* camera = Camera::main();
        if (behind) return behindView;
        return overview || !camera
                   ? RenderView::Perspective(whole.position(), whole.rotation(), whole.fieldOfView, w, h)
                   : RenderView::FromCamera(*camera, w, h);
    };
    // Overview: people all over the city; playing: around the spot in view.
    if (overview)
        AddCrowd(engine.scene(), (min + max) * 0.5f, (max - min) * 0.45f);
    else
        AddCrowd(engine.scene(), LookPoint(view()), {18, 0, 18});

    // As the game draws: shapes in front of the leader are tested and faded.
    std::vector<Vector3> focus;
    auto draw = [&] {
        CameraFocus::Points(focus);
        if (framing >= 3) focus.clear();
        display.renderer->SetFocus(focus);
        display.renderer->Render(engine.scene(), view());
    };
    std::vector<double> frames, draws;
    for (int i = 0; i < 10; ++i) {
        engine.Frame(1.0f / 60);
        draw();
        window.Present();
    }
    glFinish();
    using Clock = std::chrono::steady_clock;
    const double mainCpuStart = CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
    const double cpuStart = CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
    for (auto _ : state) {
        window.PollEvents();
        const auto start = Clock::now();
        engine.Frame(1.0f / 60);
        const auto drawStart = Clock::now();
        draw();
        window.Present();
        glFinish();
        const auto end = Clock::now();
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        frames.push_back(seconds * 1000);
        draws.push_back(std::chrono::duration<double>(end - drawStart).count() * 1000);
    }
    const double frameCount = static_cast<double>(std::max<std::size_t>(frames.size(), 1));
    state.counters["main_cpu_ms"] = (CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID) - mainCpuStart) / frameCount;
    state.counters["cpu_ms"] = (CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart) / frameCount;
    if (const char* folder = std::getenv("BRIGADE_BENCH_PICTURES")) {
        draw();
        std::string error;
        if (!Screenshot::Save(fmt::format("{}/city{}_{}.png", folder, state.range(0), FRAMINGS[framing]), w, h, error))
            state.SkipWithError(error.c_str());
    }
    auto percentile = [](std::vector<double> v, double p) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
    };
    state.counters["frame_p50_ms"] = percentile(frames, 0.5);
    state.counters["frame_p95_ms"] = percentile(frames, 0.95);
    state.counters["draw_p50_ms"] = percentile(draws, 0.5);
    state.counters["draw_p95_ms"] = percentile(draws, 0.95);
    state.counters["instances"] = static_cast<double>(display.renderer->lastDrawList().InstanceCount());
}

// The scene collector alone, over a 540 x 960 view, without and with the leader's points of focus: what testing every
// shape in view against the lines of sight to the leader and its first
// followers costs the submitting thread. Needs no display. The leader
// stands behind a building, so one shape really fades.
void BM_CollectFading(benchmark::State& state) {
    Settings::UseMemory();
    LevelsController::SetCurrentLevel(static_cast<int>(state.range(0)));
    Random::InitState(7);
    Engine engine;
    GameScene::Install(engine);
    Screen::SetSize(540, 960);
    engine.LoadSceneNow(GameScene::INDEX);
    if (!PlayerController::instance) {
        state.SkipWithError("the level did not start; run with BRIGADE_RESOURCES pointing at resources/");
        return;
    }
    engine.Frame(1.0f / 60);
    const RenderView view = BehindABuilding(engine.scene(), 540, 960);
    std::vector<Vector3> focus;
    if (state.range(1) != 0) CameraFocus::Points(focus);
    OcclusionFade fade;
    DrawList list;
    for (auto _ : state) {
        fade.BeginFrame(1.0f / 60);
        SceneCollector::Collect(engine.scene(), 0, list, &view, &fade, focus);
        fade.EndFrame();
        benchmark::DoNotOptimize(list.solid.data());
    }
    std::size_t faded = 0;
    for (const auto& set : list.faded) faded += set.size();
    state.counters["faded"] = static_cast<double>(faded);
    state.counters["instances"] = static_cast<double>(list.InstanceCount());
}

BENCHMARK(BM_CollectFading)->ArgsProduct({{1, 3, 5, 7}, {0, 1}})->Unit(benchmark::kMicrosecond);

// Level template, and the framing (see FRAMINGS).
BENCHMARK(BM_CityFrame)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 7, 1), {0, 1, 2, 3, 4}})
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brigade::bench

BENCHMARK_MAIN();
