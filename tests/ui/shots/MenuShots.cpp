// Plays a level in a window and saves pictures of the screens that tell the
// level's story: the HUD at the start with the level number, the level-end
// menu won and lost, and the game-over menu after a bigger rival's water.
// Each moment is staged through the game's own calls (a score set on the
// player's leader, the countdown's end, a rival grown and its jet on the
// leader), so the pictures do not wait on a whole level.
//   BRIGADE_RESOURCES=resources xvfb-run -a -s "-screen 0 1080x1920x24" menu_shots OUT_DIR WIDTHxHEIGHT
#include <fmt/format.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../content/StickPilot.h"
#include "ShotWindow.h"
#include "chests/ChestsController.h"
#include "chests/Wallet.h"
#include "content/GameScene.h"
#include "flow/GameController.h"
#include "flow/LevelsController.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/storage/Settings.h"
#include "platform/window/Window.h"
#include "player/PlayerController.h"
#include "render/RenderView.h"
#include "render/Renderer.h"
#include "render/Screenshot.h"
#include "rivals/EnemyController.h"
#include "teams/WaterColliderController.h"
#include "ui/LevelResults.h"

namespace brigade::test {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

// One staged moment: the save it starts from, what is done at `actAt`
// seconds of game time, and the picture taken at `shotAt`.
struct Moment {
    std::string name;
    int level;
    std::function<void()> save;
    float actAt;
    std::function<bool()> act;
    float shotAt;
};

EnemyController* BiggestRival() {
    EnemyController* biggest = nullptr;
    for (EnemyController* rival : Live<EnemyController>(Scene::Current()))
        if (!biggest || rival->Members() > biggest->Members()) biggest = rival;
    return biggest;
}

bool EndLevel() { return GameController::instance && (GameController::instance->LevelEnd(), true); }

// The rivals get scores from 80 up in steps of 45, so a middling player's
// score lands below the podium.
bool SetScoreAndEnd(int score, bool rivalsAhead) {
    PlayerController* player = PlayerController::instance.get();
    if (!player) return false;
    player->SetScore(score);
    int rivalScore = 80;
    if (rivalsAhead)
        for (EnemyController* rival : Live<EnemyController>(Scene::Current())) rival->SetScore(rivalScore += 45);
    return EndLevel();
}

// The biggest rival grows past the player's team and turns its jet on the leader.
bool KnockOutPlayer() {
    PlayerController* player = PlayerController::instance.get();
    EnemyController* rival = BiggestRival();
    if (!player || !rival || !rival->waterPressureCollider || !rival->waterPressureCollider->Collider()) return false;
    player->SetScore(137);
    rival->AddMembersOnStart(player->MembersCount() + 3);
    return true;
}

bool HitPlayer() {
    PlayerController* player = PlayerController::instance.get();
    EnemyController* rival = BiggestRival();
    if (!player || !rival) return false;
    player->OnWaterPressureTriggerEnter(*rival->waterPressureCollider->Collider());
    return player->KnockedOutByName() == rival->Name();
}

std::vector<Moment> Moments() {
    auto keysAndWallet = [] {
        Settings::SetInt(ChestsController::CURRENT_KEY_COUNT_TAG, 2);
        Settings::SetInt(Wallet::COINS_TAG, 1250);
        Settings::SetInt(Wallet::STARS_TAG, 34);
    };
    return {
        {"menus-level-start", 2, [] {}, 0, [] { return true; }, 1.0f},
        {"menus-level-end-first", 2, keysAndWallet, 4, [] { return SetScoreAndEnd(5000, false); }, 6.2f},
        {"menus-level-end-lower", 2,
         [keysAndWallet] {
             keysAndWallet();
             Settings::SetInt(LevelResults::BestTag(2), 412);
         },
         4, [] { return SetScoreAndEnd(200, true); }, 6.2f},
        {"menus-game-over", 2, [] {}, 3, KnockOutPlayer, 7.6f},
    };
}

int Run(const std::string& dir, int width, int height) {
    std::optional<ShotWindow> opened = ShotWindow::Open({.width = width, .height = height});
    if (!opened) return 1;
    Window* window = opened->window.get();
    Renderer* renderer = opened->renderer.get();
    const int w = opened->width, h = opened->height;
    int failures = 0;
    for (const Moment& moment : Moments()) {
        Settings::UseMemory();
        Settings::SetInt(GameController::SHOW_TUTOR_TAG, 0);
        moment.save();
        Random::InitState(3);
        LevelsController::SetCurrentLevel(moment.level);
        Engine engine;
        GameScene::Install(engine);
        engine.LoadSceneNow(GameScene::INDEX);
        bool acted = false, hit = false;
        while (window->PollEvents() && Time::time() < moment.shotAt) {
            engine.Frame(FRAME);
            if (!acted && Time::time() >= moment.actAt) {
                acted = true;
                if (!moment.act()) {
                    fmt::print(stderr, "{}: the staged moment could not be set up\n", moment.name);
                    ++failures;
                    break;
                }
            }
            // The grown rival's followers need a moment to join before the hit counts.
            if (moment.name == "menus-game-over" && acted && !hit && Time::time() >= moment.actAt + 0.5f)
                hit = HitPlayer();
        }
        const Camera* camera = Camera::main();
        if (!camera) {
            ++failures;
            continue;
        }
        renderer->Render(engine.scene(), RenderView::FromCamera(*camera, w, h));
        const std::string file = fmt::format("{}/{}-{}x{}.png", dir, moment.name, w, h);
        std::string error;
        if (!Screenshot::Save(file, w, h, error)) {
            fmt::print(stderr, "{}\n", error);
            return 1;
        }
        window->Present();
        fmt::print("wrote {} at {:.2f} s\n", file, Time::time());
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace brigade::test

int main(int argc, char** argv) {
    int width = 540, height = 960;
    if (argc > 2) std::sscanf(argv[2], "%dx%d", &width, &height);
    return brigade::test::Run(argc > 1 ? argv[1] : ".", width, height);
}
