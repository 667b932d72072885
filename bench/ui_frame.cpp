// A HUD-sized overlay canvas of 300 graphics in nested panels, with a finger
// dragging the floating stick every frame and the renderer's per-frame read
// of every drawn graphic's corners; and, apart, the cost of one tap on a
// button (press frame plus release frame).
#include <benchmark/benchmark.h>

#include <cmath>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/input/InputFeed.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EmptyGraphic.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventSystem.h"

namespace brigade::bench {
namespace {

// The engine owns everything built here; feed and canvas only point into it. The button's listener
// captures this object's address, so a Hud must stay where it was constructed.
struct Hud {
    Engine engine;
    InputFeed* feed = nullptr;
    Canvas* canvas = nullptr;
    int clicks = 0;

    RectTransform& Element(Transform& parent, Vector2 position, Vector2 size) {
        GameObject& go = engine.scene().CreateGameObject("Element", &parent);
        auto& rect = go.AddComponent<RectTransform>();
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        return rect;
    }

    Hud() {
        Screen::SetSize(1080, 2340);
        auto source = std::make_unique<InputFeed>();
        // The raw pointer is taken before the feed is moved into the input system, because the
        // benchmarks go on pushing events through it.
        feed = source.get();
        engine.AddSystem(std::make_unique<InputSystem>(std::move(source)));
        engine.AddSystem(std::make_unique<UiEventSystem>());
        GameObject& root = engine.scene().CreateGameObject("Canvas");
        root.AddComponent<RectTransform>();
        canvas = &root.AddComponent<Canvas>();

        RectTransform& area = Element(root.transform(), {}, {});
        area.Stretch({0, 0}, {0, 960});
        area.gameObject().AddComponent<EmptyGraphic>();
        auto& stick = area.gameObject().AddComponent<FloatingJoystick>();
        stick.background = &Element(area.transform(), {}, {260, 260});
        stick.background->gameObject().AddComponent<Image>();
        // The handle is a child of the background, so its position is relative to it and it moves
        // along with it.
        stick.handle = &Element(stick.background->transform(), {}, {110, 110});
        stick.handle->gameObject().AddComponent<Image>();

        // Ten panels of ten rows, each row a background, a label and a score.
        for (int p = 0; p < 10; ++p) {
            // Each panel brings 1 + 10 x 3 = 31 graphics, 310 in all. Panels are 300 wide but only
            // 90 apart, so neighbours overlap.
            RectTransform& panel = Element(root.transform(), {-400.0f + 90 * p, 700}, {300, 600});
            panel.gameObject().AddComponent<Image>();
            for (int r = 0; r < 10; ++r) {
                RectTransform& row = Element(panel.transform(), {0, -270.0f + 60 * r}, {280, 50});
                row.gameObject().AddComponent<Image>().raycastTarget = false;
                Element(row.transform(), {-60, 0}, {150, 50}).gameObject().AddComponent<Text>().SetText("Team name");
                Element(row.transform(), {90, 0}, {80, 50}).gameObject().AddComponent<Text>().SetText("1234");
            }
        }
        // Added after the panels, at a spot that panels 8 and 9 also cover. The tap benchmark
        // relies on the button, not a panel, receiving the touch there.
        RectTransform& button = Element(root.transform(), {400, 800}, {200, 120});
        button.gameObject().AddComponent<Image>();
        button.gameObject().AddComponent<Button>().onClick.AddListener([this] { ++clicks; });
    }
};

void BM_HudFrameWithStickDrag(benchmark::State& state) {
    Hud hud;
    std::vector<Graphic*> drawn;
    float corners = 0;
    const Vector2 centre(540, 500);
    // The finger goes down once and is never lifted, so each later move with id 1 continues the
    // same drag.
    hud.feed->Push(InputEvent::Finger(InputEvent::Kind::Down, 1, centre));
    int frame = 0;
    auto step = [&] {
        // At 0.05 radians a frame the finger takes about 126 frames to circle the centre, so its
        // position changes on every frame and no frame is idle.
        const float angle = 0.05f * static_cast<float>(frame++);
        hud.feed->Push(
            InputEvent::Finger(InputEvent::Kind::Move, 1, centre + Vector2(std::cos(angle), std::sin(angle)) * 80));
        hud.engine.Frame(1.0f / 60);
        // What the renderer does each frame.
        drawn.clear();
        // The list is cleared but keeps its capacity, so once it has grown, refilling it adds no
        // allocations to the count.
        for (Canvas* c : Canvas::activeCanvases()) c->CollectGraphics(drawn);
        for (Graphic* g : drawn) corners += g->rectTransform()->canvasCorners()[2].x;
    };
    // Run before the allocation count is read, so that first-time growth of buffers is not charged
    // to the measured frames.
    for (int i = 0; i < 120; ++i) step();

    const std::size_t before = g_allocations.load();
    std::int64_t frames = 0;
    for (auto _ : state) {
        step();
        ++frames;
    }
    // Using the sum keeps the compiler from dropping the corner reads as dead code.
    benchmark::DoNotOptimize(corners);
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames);
    state.counters["graphics_drawn"] = static_cast<double>(drawn.size());
}
BENCHMARK(BM_HudFrameWithStickDrag)->Unit(benchmark::kMicrosecond);

void BM_TapOnButton(benchmark::State& state) {
    Hud hud;
    // The button's offset (400, 800) is counted from the middle of the 1080 x 2340 screen, (540,
    // 1170), which gives (940, 1970). Change it together with the button or the screen size.
    const Vector2 button(540 + 400, 1170 + 800);
    // Press and release each get a frame of their own, so one tap costs two engine frames.
    auto tap = [&] {
        hud.feed->Push(InputEvent::Finger(InputEvent::Kind::Down, 2, button));
        hud.engine.Frame(1.0f / 60);
        hud.feed->Push(InputEvent::Finger(InputEvent::Kind::Up, 2, button));
        hud.engine.Frame(1.0f / 60);
    };
    for (int i = 0; i < 20; ++i) tap();
    // Read after the warm-up taps, so that their 20 clicks do not enter the comparison below.
    const int clicksBefore = hud.clicks;
    const std::size_t before = g_allocations.load();
    std::int64_t taps = 0;
    for (auto _ : state) {
        tap();
        ++taps;
    }
    // Each timed tap must give exactly one click; a missed or doubled one would make the timing
    // meaningless, so the run is reported as an error.
    if (hud.clicks - clicksBefore != taps) state.SkipWithError("a tap did not click the button");
    state.counters["allocs_per_tap"] = static_cast<double>(g_allocations.load() - before) / static_cast<double>(taps);
}
BENCHMARK(BM_TapOnButton)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brigade::bench

BENCHMARK_MAIN();
