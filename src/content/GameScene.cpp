#include "content/GameScene.h"

#include "content/LevelSettingsFile.h"
#include "content/LevelTemplateLoader.h"
#include "flow/LevelsController.h"
#include "flow/LevelsData.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace brigade {

void GameScene::Install(Engine& engine) {
    LevelTemplateLoader::Register();
    engine.SetSceneRecipe(INDEX, &GameScene::Build);
}

void GameScene::Build() {
    Scene& scene = Scene::Current();
    // LevelsData and LevelsController come first: the game flow controller's
    // creation asks them for the level.
    LevelsData& data = scene.CreateGameObject("LevelsData").AddComponent<LevelsData>();
    std::string error;
    if (auto settings = LevelSettingsFile::Load(error))
        data.levelSettings = std::move(*settings);
    else
        Log::Error("{}", error);
    scene.CreateGameObject("LevelsController").AddComponent<LevelsController>();
}

}  // namespace brigade
