/*
 * Checks that people can get around each level from 0 to 7. The fixture starts the level through
 * the game scene with a navigation mesh, and loads the same level file again to learn the authored
 * points. The test puts one agent at the player's start and sends it towards each point in turn,
 * asking for a nearby spot on the mesh and a complete path ending there. Plan points serve
 * directly as world positions, so the city has to stand at the origin.
 */
#include <gtest/gtest.h>

#include "content/GameScene.h"
#include "content/LevelFile.h"
#include "flow/LevelsController.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/storage/Settings.h"

namespace brigade::test {
namespace {

// Distance on the ground only: (0, 5, 0) and (3, 0, 4) are 5 apart. Height is ignored so that a
// mesh lying slightly above or below a point does not count as a miss.
float Flat(const Vector3& a, const Vector3& b) { return Vector2{a.x - b.x, a.z - b.z}.magnitude(); }

// A shipped city started with its navigation mesh, and one walker from the
// player's start.
class CityWalkTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        // Comes first, so that settings written by the calls below stay in memory.
        Settings::UseMemory();
        LevelsController::SetCurrentLevel(GetParam());
        engine.AddSystem(std::make_unique<NavMesh>());
        GameScene::Install(engine);
        engine.LoadSceneNow(GameScene::INDEX);
        // A negative number means no level is loaded yet; the check keeps a level that is already
        // running from being loaded twice.
        if (LevelsController::Instance->CurrentTemplateNumber() < 0) LevelsController::Instance->LoadLevel();
        ContentFault fault;
        plan = LevelFile::Load("Levels/Level" + std::to_string(GetParam()), fault);
        ASSERT_TRUE(plan) << fault.Message();
    }

    // Every place people start from, stand on or walk to.
    std::vector<std::pair<std::string, Vector3>> StandingPoints() const {
        std::vector<std::pair<std::string, Vector3>> points;
        auto add = [&](const std::string& list, const std::vector<Vector3>& ps) {
            for (std::size_t i = 0; i < ps.size(); ++i)
                points.emplace_back(list + "[" + std::to_string(i) + "]", ps[i]);
        };
        add("EnemyPoints", plan->enemyPoints);
        add("MobsPoints", plan->mobsPoints);
        add("InterestsPoints", plan->interestsPoints);
        add("keys", plan->keys);
        for (std::size_t i = 0; i < plan->buildings.size(); ++i) {
            const std::string b = "buildings[" + std::to_string(i) + "]";
            for (const CityPlan::Spot& spot : plan->buildings[i].enemyPoints)
                points.emplace_back(b + ".enemyPoints", spot.position);
            points.emplace_back(b + ".spawnPoint", plan->buildings[i].spawnPoint.position);
        }
        return points;
    }

    Engine engine;
    std::shared_ptr<const CityPlan> plan;
};

TEST_P(CityWalkTest, EveryPointIsOnTheMeshAndReachableFromTheStart) {
    ASSERT_TRUE(NavMesh::IsBuilt());
    GameObject& walker = engine.scene().CreateGameObject("Walker");
    // The walker is placed before it gets its agent, and one frame runs before the agent is asked
    // whether it stands on the mesh.
    walker.transform().SetPosition(plan->playerStart.position);
    NavMeshAgent& agent = walker.AddComponent<NavMeshAgent>();
    engine.Frame(0.02f);
    ASSERT_TRUE(agent.isOnNavMesh());

    for (const auto& [name, point] : StandingPoints()) {
        NavMeshHit hit;
        // The search reaches 2 units, but the hit must then lie within 0.3 on the ground. A point
        // 1 unit outside the mesh is therefore found here and reported by name below.
        ASSERT_TRUE(NavMesh::SamplePosition(point, hit, 2.0f, NavMesh::AllAreas)) << name;
        EXPECT_LT(Flat(hit.position, point), 0.3f) << name << " lies off the walkable ground";

        ASSERT_TRUE(agent.SetDestination(point)) << name;
        // Gives the path one frame to be worked out. The walker is not put back between points, so
        // each path starts from wherever it stands.
        engine.Frame(0.02f);
        ASSERT_FALSE(agent.pathPending()) << name;
        EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete) << name;
        ASSERT_FALSE(agent.pathCorners().empty()) << name;
        // The last corner is compared with the authored point itself, in case the path ends at a
        // substitute spot. The emptiness check above must stay, as back() on an empty list is
        // undefined.
        EXPECT_LT(Flat(agent.pathCorners().back(), point), 0.3f) << name << " cannot be walked to";
    }
}

// The end of the range is excluded, so this runs levels 0 to 7; a further level needs a higher
// end.
INSTANTIATE_TEST_SUITE_P(Levels, CityWalkTest, ::testing::Range(0, 8));

}  // namespace
}  // namespace brigade::test
