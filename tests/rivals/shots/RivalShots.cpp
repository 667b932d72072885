// Plays city 0 in a window with the scripted finger of the whole-game test
// and saves pictures of the rivals at work: the player's view at set times
// and just after the first knock-out in view, and the game camera's framing
// moved onto a rival the first time one sprays a fire, the first time
// one leads a team of three or more and the first time one outnumbers the
// player's team (its warning sign up).
//   BRIGADE_RESOURCES=resources xvfb-run -a -s "-screen 0 1080x1920x24" rival_shots OUT_DIR
#include <fmt/format.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../../content/StickPilot.h"
#include "ShotWindow.h"
#include "camera/InCameraViewChecker.h"
#include "content/GameScene.h"
#include "flow/LevelsController.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/input/InputSystem.h"
#include "platform/storage/Settings.h"
#include "platform/window/Window.h"
#include "render/RenderView.h"
#include "render/Renderer.h"
#include "render/Screenshot.h"
#include "rivals/EnemyController.h"

namespace brigade::test {
namespace {

using RivalTest = std::function<bool(const EnemyController&)>;

// A picture taken the first time `when` has held for `hold` seconds (or at
// the game time `at` when there is no `when`); with `onRival` it is framed
// on the rival that met the test instead of on the player's leader.
struct Shot {
    Shot(std::string n, float a) : name(std::move(n)), at(a) {}
    Shot(std::string n, RivalTest w, float h, bool r = false)
        : name(std::move(n)), when(std::move(w)), hold(h), onRival(r) {}

    std::string name;
    float at = 0;
    RivalTest when;
    float hold = 0;
    bool onRival = false;
    float since = -1;
    Ref<EnemyController> subject;
    bool taken = false;

    bool Due() {
        if (!when) return Time::time() >= at;
        for (EnemyController* rival : Live<EnemyController>(Scene::Current())) {
            const bool seen = onRival || InCameraViewChecker::Check(Camera::main(), rival->Transform());
            if (!seen || !when(*rival)) continue;
            if (subject.get() != rival) subject = rival, since = Time::time();
            return Time::time() - since >= hold;
        }
        subject = nullptr;
        return false;
    }
};

// The game camera's framing, moved from the player's leader onto `rival`.
RenderView Framing(const Camera& camera, const EnemyController* rival, int width, int height) {
    if (!rival || !PlayerController::instance) return RenderView::FromCamera(camera, width, height);
    const Vector3 offset = camera.transform().position() - PlayerController::instance->Transform().position();
    return RenderView::Perspective(rival->Transform().position() + offset, camera.transform().rotation(),
                                   camera.fieldOfView(), width, height);
}

bool Spraying(const EnemyController& r) {
    return r.InRadius() && r.MobState() == MobStatesType::Idle && r.SelectedFire() && r.SelectedFire()->FireEnable();
}
// Past the opening, so the team is one it recruited on the way.
bool Leading(const EnemyController& r) {
    return Time::time() > 15 && r.InRadius() && r.MobState() == MobStatesType::Run && r.Members() >= 3;
}
bool Outnumbering(const EnemyController& r) {
    return PlayerController::instance && r.InRadius() && r.Members() > PlayerController::instance->MembersCount();
}
bool KnockedOut(const EnemyController& r) { return r.MobState() == MobStatesType::WaterPushed; }

int Run(const std::string& dir) {
    std::optional<ShotWindow> opened = ShotWindow::Open();
    if (!opened) return 1;
    Window* window = opened->window.get();
    Renderer* renderer = opened->renderer.get();
    Settings::UseMemory();
    Random::InitState(2024);
    LevelsController::SetCurrentLevel(0);

    Engine engine;
    engine.AddSystem(std::make_unique<InputSystem>(std::make_unique<StickPilot>()));
    GameScene::Install(engine);
    engine.LoadSceneNow(GameScene::INDEX);

    std::vector<Shot> shots = {{"player-6s", 6},
                               {"player-20s", 20},
                               {"player-35s", 35},
                               {"player-50s", 50},
                               {"player-70s", 70},
                               {"level-end", 92},
                               {"knock-out", KnockedOut, 0.3f},
                               {"rival-spraying", Spraying, 1.0f, true},
                               {"rival-leading", Leading, 0.5f, true},
                               {"rival-outnumbering", Outnumbering, 0.5f, true}};
    std::size_t left = shots.size();
    const int w = opened->width, h = opened->height;
    while (left > 0 && window->PollEvents() && Time::time() < 100) {
        engine.Frame(1.0f / 60.0f);
        const Camera* camera = Camera::main();
        if (!camera) continue;
        bool drawn = false;
        for (Shot& shot : shots) {
            if (shot.taken || !shot.Due()) continue;
            renderer->Render(engine.scene(), Framing(*camera, shot.onRival ? shot.subject.get() : nullptr, w, h));
            drawn = true;
            const std::string file = fmt::format("{}/{}.png", dir, shot.name);
            std::string error;
            if (!Screenshot::Save(file, w, h, error)) {
                fmt::print(stderr, "{}\n", error);
                return 1;
            }
            fmt::print("wrote {} at {:.2f} s\n", file, Time::time());
            shot.taken = true;
            --left;
        }
        if (drawn) window->Present();
    }
    for (const Shot& shot : shots)
        if (!shot.taken) fmt::print("no {} picture: its moment did not come\n", shot.name);
    return 0;
}

}  // namespace
}  // namespace brigade::test

int main(int argc, char** argv) { return brigade::test::Run(argc > 1 ? argv[1] : "."); }
