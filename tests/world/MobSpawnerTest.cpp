/*
 * Checks when and where a spawner puts pedestrians on its points, by stepping a small scene frame
 * by frame. Build() lays out the camera, the mob template, the points and the spawner, then runs
 * one frame so that the opening pedestrians exist. The tests then make pedestrians join a leader,
 * move time on with Run(), and compare what stands in the scene with the spawner's own
 * MobsCount(). Build() has to come first, because the tests work through the pointers it fills in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "flow/EventController.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Screen.h"
#include "teams/ActorDataForChainConnect.h"
#include "teams/MobController.h"
#include "world/MobSpawner.h"
#include "world/SceneResources.h"

namespace brigade::test {
namespace {

// A camera looking straight down on the 40 x 40 square around the origin,
// spawn points inside and outside it, and a bare mob template: the spawner
// only needs a character it can initialise and hear joining a team.
class MobSpawnerTest : public ::testing::Test {
protected:
    // The spawner finds its points through the tag on their parent, so every point is made as a
    // child of that one group. Positions are set after parenting.
    void Build(const std::vector<Vector3>& points) {
        Screen::SetSize(1080, 1080);
        Scene& scene = engine.scene();
        GameObject& view = scene.CreateGameObject("Main Camera");
        view.SetTag(Camera::MAIN_CAMERA_TAG);
        view.transform().SetPosition({0, 50, 0});
        view.transform().SetEulerAngles({90, 0, 0});
        Camera& camera = view.AddComponent<Camera>();
        camera.SetOrthographic(true);
        camera.SetOrthographicSize(20);
        camera.SetAspect(1);

        SceneResources& resources = scene.CreateGameObject("SceneResources").AddComponent<SceneResources>();
        resources._mob = {"Mob", [](GameObject& root) {
                              auto& data = root.AddComponent<ActorDataForChainConnect>();
                              root.AddComponent<MobController>().actorDataForChainConnect = &data;
                          }};
        GameObject& group = scene.CreateGameObject("MobsPoints");
        group.SetTag(MobSpawner::MOBS_POINTS_TAG);
        for (const Vector3& p : points) scene.CreateGameObject("Point", &group.transform()).transform().SetPosition(p);
        spawner = &scene.CreateGameObject("MobSpawner").AddComponent<MobSpawner>();
        leaderData = &scene.CreateGameObject("Leader").AddComponent<ActorDataForChainConnect>();
        // This first frame lets the spawner do its opening fill, so a test may call Mobs()
        // straight after Build().
        engine.Frame(Time::fixedDeltaTime());
    }

    // Skips objects already marked as destroyed, which may still be listed among the scene's
    // components.
    std::vector<MobController*> Mobs() {
        std::vector<MobController*> mobs;
        for (Component* c : engine.scene().components())
            if (auto* mob = dynamic_cast<MobController*>(c); mob && !mob->gameObject().IsDestroyed())
                mobs.push_back(mob);
        return mobs;
    }
    static bool At(const MobController& mob, const Vector3& p) {
        return Vector3::Distance(mob.transform().position(), p) < 1e-3f;
    }
    int CountAt(const Vector3& p) {
        auto mobs = Mobs();
        return static_cast<int>(std::count_if(mobs.begin(), mobs.end(), [&](auto* m) { return At(*m, p); }));
    }
    void Run(float seconds) {
        // The slack absorbs rounding in the summed steps; without it t could end a hair below the
        // target and run one frame too many.
        for (float t = 0; t < seconds - 1e-4f; t += Time::fixedDeltaTime()) engine.Frame(Time::fixedDeltaTime());
    }

    Engine engine;
    // Both objects belong to the engine's scene, and the pointers stay null until Build().
    MobSpawner* spawner = nullptr;
    ActorDataForChainConnect* leaderData = nullptr;
};

// The view reaches 20 units from the origin each way, so OUT_A at x = 60 lies 40 past its edge and
// OUT_B at z = -70 lies 50 past it.
const Vector3 IN_VIEW_A{0, 0, 0}, IN_VIEW_B{10, 0, 5}, IN_VIEW_C{-10, 0, -5}, OUT_A{60, 0, 0}, OUT_B{0, 0, -70};

TEST_F(MobSpawnerTest, StartPutsOnePedestrianOnEveryPointInViewOrNot) {
    Build({IN_VIEW_A, IN_VIEW_B, OUT_A, OUT_B});
    ASSERT_EQ(Mobs().size(), 4u);
    for (const Vector3& p : {IN_VIEW_A, IN_VIEW_B, OUT_A, OUT_B}) EXPECT_EQ(CountAt(p), 1);
    for (MobController* mob : Mobs()) EXPECT_EQ(mob->MobType(), MobTypes::Pedepedestrian);
    EXPECT_EQ(spawner->MobsCount(), 4);
}

TEST_F(MobSpawnerTest, TopsUpItsOwnPedestriansOnlyAtPointsOutOfView) {
    Build({IN_VIEW_A, IN_VIEW_B, IN_VIEW_C, OUT_A});
    std::vector<MobController*> mobs = Mobs();
    // A pedestrian made by someone else joins too; it is not ours to replace.
    GameObject& stranger = Instantiate(SceneResources::instance->Mob(), {5, 0, 5});
    stranger.GetComponent<MobController>()->Init(MobTypes::Pedepedestrian);
    stranger.GetComponent<MobController>()->SetLeader(*leaderData);
    for (int i = 0; i < 3; ++i) mobs[static_cast<std::size_t>(i)]->SetLeader(*leaderData);
    // A second link of the same pedestrian is not counted twice.
    mobs[0]->SetLeader(*leaderData);
    EXPECT_EQ(spawner->MobsCount(), 1);

    // Taken after the joins and with the stranger included, so later growth comes from the spawner
    // alone.
    const std::size_t before = Mobs().size();
    Run(1.9f);
    EXPECT_EQ(Mobs().size(), before);
    Run(0.2f);
    EXPECT_EQ(Mobs().size(), before + 1);
    EXPECT_EQ(CountAt(OUT_A), 2);
    Run(2);
    EXPECT_EQ(CountAt(OUT_A), 3);
    Run(2);
    EXPECT_EQ(CountAt(OUT_A), 4);
    EXPECT_EQ(spawner->MobsCount(), 4);
    Run(2);
    EXPECT_EQ(CountAt(OUT_A), 4);
}

// Two points are out of view and every pedestrian has joined, so replacements would be due twice
// within 4.1 seconds. The empty scene also shows that those who joined are gone.
TEST_F(MobSpawnerTest, MakesNobodyAfterTheLevelEnds) {
    Build({IN_VIEW_A, OUT_A, OUT_B});
    for (MobController* mob : Mobs()) mob->SetLeader(*leaderData);
    EventController::LevelEnd_Call();
    Run(4.1f);
    EXPECT_TRUE(Mobs().empty());
}

}  // namespace
}  // namespace brigade::test
