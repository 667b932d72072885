// Plays city 0 in a window with one key in the save, ends the level at
// once, taps "Open chests" and then a score chest through the same input
// feed the window uses, and saves pictures of the chest panel: just before
// the tap, at the prize's reveal, with the coin in flight, after the prize
// is reported and, the key spent, after a tap on another chest.
//   BRIGADE_RESOURCES=resources xvfb-run -a -s "-screen 0 1080x1920x24" chest_shots OUT_DIR [SEED]
#include <fmt/format.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ShotWindow.h"
#include "chests/Chest.h"
#include "chests/ChestsController.h"
#include "chests/ChestsPanel.h"
#include "content/GameScene.h"
#include "flow/GameController.h"
#include "flow/LevelsController.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/InputFeed.h"
#include "platform/input/InputSystem.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/Window.h"
#include "render/RenderView.h"
#include "render/Renderer.h"
#include "render/Screenshot.h"

namespace brigade::test {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

// One step of the script: `act` runs once `at` seconds have passed since the
// step before it, and fails when what it taps is missing; a step with a
// `shot` name saves a picture then.
struct Step {
    float at;
    std::string shot;
    std::function<bool()> act;
};

void TapAt(InputFeed& feed, Vector2 point) {
    // Both in one go: the input system keeps the release for the next frame.
    feed.Push(InputEvent::Mouse(InputEvent::Kind::Down, point));
    feed.Push(InputEvent::Mouse(InputEvent::Kind::Up, point));
}

RectTransform* OpenChestsButton(Scene& scene) {
    for (Component* c : scene.components())
        if (auto* button = dynamic_cast<Button*>(c); button && button->gameObject().name() == "OpenChestsButton")
            return button->GetComponent<RectTransform>();
    return nullptr;
}

// A score chest when there is one, so the coin has a flight to picture.
Chest* ChestToOpen() {
    ChestsController* chests = ChestsController::instance.get();
    ChestsPanel* panel = chests ? chests->ChestPanel() : nullptr;
    if (!panel || panel->Chests().empty()) return nullptr;
    for (Chest* chest : panel->Chests())
        if (chest->PrizeType() == ChestPrizeType::Score) return chest;
    return panel->Chests().front();
}

int Run(const std::string& dir, std::uint64_t seed) {
    std::optional<ShotWindow> opened = ShotWindow::Open();
    if (!opened) return 1;
    Window* window = opened->window.get();
    Renderer* renderer = opened->renderer.get();
    Settings::UseMemory();
    Settings::SetInt(ChestsController::CURRENT_KEY_COUNT_TAG, 1);
    Settings::SetInt(GameController::SHOW_TUTOR_TAG, 0);
    Random::InitState(seed);
    LevelsController::SetCurrentLevel(0);

    Engine engine;
    auto feedOwner = std::make_unique<InputFeed>();
    InputFeed& feed = *feedOwner;
    engine.AddSystem(std::make_unique<InputSystem>(std::move(feedOwner)));
    GameScene::Install(engine);
    engine.LoadSceneNow(GameScene::INDEX);

    // Each step's wait counts from the step before it.
    const std::vector<Step> steps = {
        {2, "", [] { return GameController::instance && (GameController::instance->LevelEnd(), true); }},
        {3.5f, "",
         [&] {
             RectTransform* button = OpenChestsButton(engine.scene());
             if (button) TapAt(feed, button->canvasRect().center());
             return button != nullptr;
         }},
        {1, "chests-panel-closed", [] { return true; }},
        {0, "",
         [&] {
             Chest* chest = ChestToOpen();
             if (chest) TapAt(feed, chest->GetComponent<RectTransform>()->canvasRect().center());
             return chest != nullptr;
         }},
        // The tap lands two frames after it is fed; the prize shows 0.3 s
        // later, the coin leaves at 0.8 s and arrives a second after, and the
        // prize is reported at 1.3 s; the label bumps on the coin's arrival
        // and shows the prize once the bump is over.
        {2 * FRAME + 0.35f, "chests-prize-reveal", [] { return true; }},
        {0.85f, "chests-coin-in-flight", [] { return true; }},
        {1.6f, "chests-prize-reported", [] { return true; }},
        // Before the panel hides, 2 s after the last key's prize.
        {0, "",
         [&] {
             Chest* other = nullptr;
             for (Chest* chest : ChestsController::instance->ChestPanel()->Chests())
                 if (!chest->IsOpened()) other = chest;
             if (other) TapAt(feed, other->GetComponent<RectTransform>()->canvasRect().center());
             return other != nullptr;
         }},
        {2 * FRAME + 0.1f, "chests-no-keys-left", [] { return true; }},
    };

    const int w = opened->width, h = opened->height;
    std::size_t next = 0;
    float since = 0;
    while (next < steps.size() && window->PollEvents() && Time::time() < 30) {
        engine.Frame(FRAME);
        since += FRAME;
        const Step& step = steps[next];
        if (since < step.at) continue;
        if (!step.act()) {
            fmt::print(stderr, "step {} could not be done: the thing to tap is missing\n", next);
            return 1;
        }
        if (!step.shot.empty()) {
            const Camera* camera = Camera::main();
            if (!camera) {
                fmt::print(stderr, "no camera for {}\n", step.shot);
                return 1;
            }
            renderer->Render(engine.scene(), RenderView::FromCamera(*camera, w, h));
            const std::string file = fmt::format("{}/{}.png", dir, step.shot);
            std::string error;
            if (!Screenshot::Save(file, w, h, error)) {
                fmt::print(stderr, "{}\n", error);
                return 1;
            }
            window->Present();
            fmt::print("wrote {} at {:.2f} s\n", file, Time::time());
        }
        since = 0;
        ++next;
    }
    return next == steps.size() ? 0 : 1;
}

}  // namespace
}  // namespace brigade::test

// The seed decides the chests' prizes; the default one hides a score prize.
int main(int argc, char** argv) {
    return brigade::test::Run(argc > 1 ? argv[1] : ".", argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1);
}
