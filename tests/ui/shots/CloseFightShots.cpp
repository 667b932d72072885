// Plays city 0 in a window, holds two rival captains right beside the
// player's leader, one of them at a fire (its fire bar up) while score
// texts pop around them, and saves a picture once the widgets have settled,
// to look at how the blocks of a close fight keep apart. With "key" it
// instead sets the leader down a few steps short of the city's first key
// and pictures the key as the player first sees it.
//   BRIGADE_RESOURCES=resources xvfb-run -a -s "-screen 0 1080x1920x24" close_fight_shots OUT_DIR [WxH] [key]
#include <fmt/format.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ShotWindow.h"
#include "chests/Key.h"
#include "content/GameScene.h"
#include "flow/GameController.h"
#include "flow/LevelsController.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/storage/Settings.h"
#include "platform/window/Window.h"
#include "player/PlayerController.h"
#include "render/RenderView.h"
#include "render/Renderer.h"
#include "render/Screenshot.h"
#include "rivals/EnemyController.h"
#include "ui/EffectsController.h"
#include "ui/OverheadStack.h"
#include "ui/RadialBarController.h"

namespace brigade::test {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

// The leader a few steps short of the first key, facing it.
bool NearTheKey(Scene& scene, PlayerController& player) {
    for (Component* c : scene.components())
        if (auto* key = dynamic_cast<Key*>(c)) {
            player.transform().SetPosition(key->transform().position() + Vector3{1.5f, 0, -6});
            return true;
        }
    return false;
}

int Run(const std::string& dir, int width, int height, bool key) {
    std::optional<ShotWindow> opened = ShotWindow::Open({.width = width, .height = height});
    if (!opened) return 1;
    Window* window = opened->window.get();
    Renderer* renderer = opened->renderer.get();
    Settings::UseMemory();
    Settings::SetInt(GameController::SHOW_TUTOR_TAG, 0);
    Random::InitState(7);
    LevelsController::SetCurrentLevel(0);
    Engine engine;
    GameScene::Install(engine);
    engine.LoadSceneNow(GameScene::INDEX);

    // Close enough that, left alone, the three blocks would overlap.
    const Vector3 places[] = {{0.8f, 0, 0.9f}, {-0.7f, 0, 1.6f}};
    const int w = opened->width, h = opened->height;
    // The camera follows with a lag: from the start to the key it needs a moment.
    const int frames = key ? 240 : 72;
    for (int frame = 0; window->PollEvents() && frame < frames; ++frame) {
        engine.Frame(FRAME);
        PlayerController* player = PlayerController::instance.get();
        if (!player || frame < 60) continue;
        if (key) {
            if (frame < 70 && !NearTheKey(engine.scene(), *player)) return 1;
            continue;
        }
        const Vector3 at = player->transform().position();
        int placed = 0;
        for (Component* c : engine.scene().components()) {
            auto* rival = dynamic_cast<EnemyController*>(c);
            if (!rival || placed == 2) continue;
            rival->transform().SetPosition(at + places[placed]);
            if (placed == 0 && rival->fireHealthBarController) {
                rival->fireHealthBarController->SetFireBarEnabled(true);
                rival->fireHealthBarController->UpdateFireBar(60, 0, 0.5f);
            }
            ++placed;
        }
        if (frame % 4 == 0 && EffectsController::instance)
            EffectsController::instance->ShowScoreMessage(at + places[frame % 8 == 0 ? 0 : 1], "+1");
    }
    const Camera* camera = Camera::main();
    if (!camera) return 1;
    renderer->Render(engine.scene(), RenderView::FromCamera(*camera, w, h));
    const std::string file = fmt::format("{}/{}-{}x{}.png", dir, key ? "key-in-city" : "close-fight", w, h);
    std::string error;
    if (!Screenshot::Save(file, w, h, error)) {
        fmt::print(stderr, "{}\n", error);
        return 1;
    }
    fmt::print("wrote {} at {:.2f} s; raised", file, Time::time());
    for (Component* c : engine.scene().components())
        if (auto* stack = dynamic_cast<OverheadStack*>(c)) fmt::print(" {:.2f}", stack->Raise());
    fmt::print("\n");
    return 0;
}

}  // namespace
}  // namespace brigade::test

int main(int argc, char** argv) {
    int width = 540, height = 960;
    if (argc > 2) std::sscanf(argv[2], "%dx%d", &width, &height);
    const bool key = argc > 3 && std::string(argv[3]) == "key";
    return brigade::test::Run(argc > 1 ? argv[1] : ".", width, height, key);
}
