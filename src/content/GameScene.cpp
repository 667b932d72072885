#include "content/GameScene.h"

#include "chests/ChestsController.h"
#include "chests/Wallet.h"
#include "content/ChestTemplates.h"
#include "content/EnemySpawnerPlacement.h"
#include "content/EnemyTemplate.h"
#include "content/GameScreens.h"
#include "content/LevelSettingsFile.h"
#include "content/LevelTemplateLoader.h"
#include "content/PauseScreens.h"
#include "content/PhysicsLayers.h"
#include "content/PlayerPlacement.h"
#include "content/PointerTemplates.h"
#include "content/SceneResourcesContent.h"
#include "content/Tuning.h"
#include "feedback/AppEventsManager.h"
#include "feedback/AttributionManager.h"
#include "feedback/Soundscape.h"
#include "feedback/VibrationControllerBase.h"
#include "fires/CityFirestController.h"
#include "flow/GameController.h"
#include "flow/LevelsController.h"
#include "flow/LevelsData.h"
#include "platform/animation/TweenSystem.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/input/InputSystem.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiEventSystem.h"
#include "teams/CharactersGameDataPool.h"
#include "ui/EffectsController.h"
#include "ui/EffectsPool.h"
#include "ui/OpenChestsButton.h"
#include "ui/UIController.h"
#include "world/MobSpawner.h"
#include "world/NamesAndCountry.h"
#include "world/SceneResources.h"

namespace brigade {

namespace {
template <class T>
void EnsureSystem(Engine& engine) {
    if (!engine.GetSystem<T>()) engine.AddSystem(std::make_unique<T>());
}

// The view from behind and above; the camera rig follows the player's
// leader from this offset.
GameObject& BuildCamera() {
    GameObject& rig = Scene::Current().CreateGameObject("CameraRig");
    GameObject& view = Scene::Current().CreateGameObject("Main Camera", &rig.transform());
    view.SetTag(Camera::MAIN_CAMERA_TAG);
    Camera& camera = view.AddComponent<Camera>();
    if (!Tuning::instance) return rig;
    const Tuning::Camera& tuning = Tuning::instance->camera;
    camera.SetFieldOfView(tuning.fieldOfView);
    view.transform().SetLocalPosition(tuning.offset);
    view.transform().SetLocalEulerAngles({tuning.pitch, 0, 0});
    return rig;
}
}  // namespace

void GameScene::Install(Engine& engine) {
    LevelTemplateLoader::Register();
    if (!Tuning::instance) {
        ContentFault fault;
        if (!Tuning::LoadInstance(fault)) Log::Error("{}", fault.Message());
    }
    // Input first: the UI reads the frame's touches the moment they are in.
    EnsureSystem<InputSystem>(engine);
    EnsureSystem<UiEventSystem>(engine);
    EnsureSystem<PhysicsWorld>(engine);
    // Set once: the matrix belongs to the world, not the scene, and outlives reloads.
    PhysicsLayers::Apply(*engine.GetSystem<PhysicsWorld>());
    // Pedestrians wander on the level's navigation mesh.
    EnsureSystem<NavMesh>(engine);
    EnsureSystem<TweenSystem>(engine);
    engine.SetSceneRecipe(INDEX, &GameScene::Build);
}

void GameScene::Build() {
    Scene& scene = Scene::Current();
    // LevelsData and LevelsController come first: the game flow controller's
    // creation asks them for the level.
    LevelsData& data = scene.CreateGameObject("LevelsData").AddComponent<LevelsData>();
    data.sourceFile = (Resources::Root() / LevelSettingsFile::RESOURCE_NAME).string();
    std::vector<std::string> faults;
    if (auto settings = LevelSettingsFile::Load(faults)) data.levelSettings = std::move(*settings);
    for (const std::string& fault : faults) Log::Error("{}", fault);
    LevelsController& levels = scene.CreateGameObject("LevelsController").AddComponent<LevelsController>();

    // Every component of the level reads templates and colours from here,
    // from its creation on.
    AuthorSceneResources(scene.CreateGameObject("SceneResources").AddComponent<SceneResources>());
    // Leaders register with the pool and rivals draw names before the first frame.
    scene.CreateGameObject("CharactersGameDataPool").AddComponent<CharactersGameDataPool>();
    EnemyTemplate::AuthorNames(scene.CreateGameObject("NamesAndCountry").AddComponent<NamesAndCountry>());
    // Before the effects pool, which takes the main camera when it is created.
    GameObject& cameraRig = BuildCamera();
    scene.CreateGameObject("AppEventsManager").AddComponent<AppEventsManager>();
    // Install attribution starts before the first frame; the vibration
    // service is initialised for the authored controls that buzz the phone.
    scene.CreateGameObject("AttributionManager").AddComponent<AttributionManager>();
    scene.CreateGameObject("VibrationControllerBase").AddComponent<VibrationControllerBase>();

    GameScreens screens = GameScreens::Build(levels);
    // Rival captains ask the pointer spawner for their arrows before their first frame.
    PointerTemplates::Build(screens.hud->transform());
    // The chest panel goes over the level-end menu, whose button opens it.
    ChestsController& chests = ChestTemplates::Controller(screens.canvas->transform());
    screens.openChestsButton->onClick.AddListener(&chests, &ChestsController::ShowChests);
    chests.ChestCountChangeEvent.Subscribe(screens.openChests, &OpenChestsButton::ShowKeyCount);
    chests.AddScoreEvent.Subscribe(screens.wallet, &Wallet::AddCoins);
    chests.AddStarEvent.Subscribe(screens.wallet, &Wallet::AddStars);
    scene.CreateGameObject("EffectsController").AddComponent<EffectsController>();
    scene.CreateGameObject("EffectsPool").AddComponent<EffectsPool>();
    // Takes the main camera when created and fills the level's spawn points before the first frame.
    scene.CreateGameObject("MobSpawner").AddComponent<MobSpawner>();

    // Before the level: its buildings sign up for the opening fires as they are enabled.
    scene.CreateGameObject("CityFirestController").AddComponent<CityFirestController>();

    // Last: its creation builds the level, whose components may reach every
    // singleton above from their own creation.
    GameController& game = scene.CreateGameObject("GameController").AddComponent<GameController>();
    game.uiController = screens.hud;
    scene.CreateGameObject("PlayerPlacement").AddComponent<PlayerPlacement>().cameraRig = &cameraRig;
    // The rival spawner subscribes to the level end before any captain exists.
    scene.CreateGameObject("EnemySpawner").AddComponent<EnemySpawnerPlacement>();

    // Last of all, so the pause menu covers every screen above, the chest
    // panel included, and nothing before them moves in the build order.
    PauseScreens::Build(screens.canvas->transform());
    scene.CreateGameObject("Soundscape").AddComponent<Soundscape>();
}

}  // namespace brigade
