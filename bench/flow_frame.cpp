// A frame of a running level's own machinery on the game scene's real
// screens: the countdown, the HUD, the menus, and in every frame a floating
// score text and a drop splash from the pool, with a kill bump a few times a
// second. Nothing here may create objects or allocate once it is running.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "content/EffectTemplates.h"
#include "content/GameScreens.h"
#include "flow/GameController.h"
#include "flow/LevelsController.h"
#include "flow/LevelsData.h"
#include "platform/animation/TweenSystem.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/storage/Settings.h"
#include "ui/EffectsController.h"
#include "ui/EffectsPool.h"
#include "world/SceneResources.h"

namespace brigade::bench {
namespace {

struct Level {
    Engine engine;

    Level() {
        Settings::UseMemory();
        Settings::SetInt(GameController::SHOW_TUTOR_TAG, 0);
        Resources::SetTemplateFactory(
            "Levels",
            [](const std::string& name, const std::filesystem::path&, std::string&) -> std::optional<ObjectTemplate> {
                return ObjectTemplate{name, [](GameObject&) {}};
            });
        engine.AddSystem(std::make_unique<TweenSystem>());
        engine.SetSceneRecipe(0, [] {
            Scene& scene = Scene::Current();
            LevelsData& data = scene.CreateGameObject("LevelsData").AddComponent<LevelsData>();
            data.levelSettings.assign(8, LevelSetting{100000});
            LevelsController& levels = scene.CreateGameObject("LevelsController").AddComponent<LevelsController>();
            SceneResources& resources = scene.CreateGameObject("SceneResources").AddComponent<SceneResources>();
            resources._scoreMessage = EffectTemplates::ScoreMessage();
            resources._drops = EffectTemplates::Drops();
            GameObject& view = scene.CreateGameObject("Main Camera");
            view.SetTag(Camera::MAIN_CAMERA_TAG);
            view.AddComponent<Camera>();
            GameScreens screens = GameScreens::Build(levels);
            scene.CreateGameObject("EffectsController").AddComponent<EffectsController>();
            scene.CreateGameObject("EffectsPool").AddComponent<EffectsPool>();
            scene.CreateGameObject("GameController").AddComponent<GameController>().uiController = screens.hud;
        });
        engine.LoadSceneNow(0);
    }
    ~Level() { Resources::SetTemplateFactory("Levels", {}); }

    void Frame(int frame) {
        const Vector3 where(static_cast<float>(frame % 40), 0, 5);
        EffectsController::instance->ShowScoreMessage(where, "+1");
        EffectsController::instance->ShowDrops(where);
        if (frame % 20 == 0) GameController::instance->AddKills(1);
        engine.Frame(1.0f / 60.0f);
    }
};

void BM_LevelFrameWithEffects(benchmark::State& state) {
    Level level;
    int frame = 0;
    // Two seconds, so every pooled entry and tween record has been used.
    for (; frame < 120; ++frame) level.Frame(frame);
    const std::size_t objects = level.engine.scene().objects().size();
    const std::size_t before = g_allocations.load();
    int measured = 0;
    for (auto _ : state) {
        level.Frame(frame++);
        ++measured;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(measured);
    state.counters["objects_made"] = static_cast<double>(level.engine.scene().objects().size() - objects);
}
BENCHMARK(BM_LevelFrameWithEffects);

}  // namespace
}  // namespace brigade::bench

BENCHMARK_MAIN();
