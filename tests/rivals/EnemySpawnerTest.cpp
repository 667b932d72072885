/*
 * Checks how many captains the spawner places, where they appear and when a removed one is
 * replaced. The first two tests call its static rules directly; the others build spawn points and
 * a spawner, remove captains one by one or end the level, and step a frame after each removal
 * before they read the counts.
 */
#include "rivals/EnemySpawner.h"

#include "RivalFixture.h"
#include "flow/EventController.h"

namespace brigade::test {
namespace {

// The steps are not all closed on the same side: 60 still gives the smaller team, while 90 and 140
// already give the larger.
TEST(EnemySpawnerRulesTest, StartingTeamByDistance) {
    EXPECT_EQ(EnemySpawner::StartingTeam(0), 0);
    EXPECT_EQ(EnemySpawner::StartingTeam(60), 0);
    EXPECT_EQ(EnemySpawner::StartingTeam(60.5f), 3);
    EXPECT_EQ(EnemySpawner::StartingTeam(89.9f), 3);
    EXPECT_EQ(EnemySpawner::StartingTeam(90), 5);
    EXPECT_EQ(EnemySpawner::StartingTeam(139.9f), 5);
    EXPECT_EQ(EnemySpawner::StartingTeam(140), 7);
}

// Fractions go up: seven eighths of 100 is 87.5 and gives 88, and of 7 is 6.125 and gives 7.
TEST(EnemySpawnerRulesTest, ReplacementStartsAtSevenEighthsOfTheLowestTopScore) {
    EXPECT_EQ(EnemySpawner::RespawnScore(100), 88);
    EXPECT_EQ(EnemySpawner::RespawnScore(7), 7);
    EXPECT_EQ(EnemySpawner::RespawnScore(0), 0);
}

// Spawn points behind the camera, so every one is off screen.
class EnemySpawnerTest : public RivalFixture {
protected:
    // The group is tied to the spawner only by its name and tag, so it is built first. The count
    // is set after the component is added yet still in time, because the captains appear during
    // the frame stepped here.
    EnemySpawner& Spawner(int enemiesCount, int points) {
        GameObject& group = engine.scene().CreateGameObject("EnemyPoints");
        group.SetTag("EnemyPoints");
        for (int i = 0; i < points; ++i)
            engine.scene().CreateGameObject("Point", &group.transform()).transform().SetPosition({i * 10.0f, 0, -100});
        EnemySpawner& spawner = engine.scene().CreateGameObject("EnemySpawner").AddComponent<EnemySpawner>();
        spawner.enemiesCount = enemiesCount;
        Frames(1);
        return spawner;
    }

    // Destroyed objects can still be in the scene's list, so they are skipped. Each call searches
    // afresh, and a list kept across a removal would hold a captain that is gone.
    std::vector<EnemyController*> Captains() {
        std::vector<EnemyController*> out;
        for (const auto& go : engine.scene().objects())
            if (EnemyController* c = go->GetComponent<EnemyController>(); c && !go->IsDestroyed()) out.push_back(c);
        return out;
    }
};

TEST_F(EnemySpawnerTest, NoRivalsWithEnemiesCountZero) {
    EnemySpawner& spawner = Spawner(0, 4);
    EXPECT_TRUE(Captains().empty());
    // A direct call still brings in a captain, even with a count of zero.
    spawner.Respawn();
    EXPECT_EQ(spawner.CurrentEnemyCount(), 1);
    EXPECT_EQ(spawner.CurrentRespawn(), 1);
}

TEST_F(EnemySpawnerTest, LoneCaptainIsNotReplaced) {
    EnemySpawner& spawner = Spawner(1, 4);
    ASSERT_EQ(Captains().size(), 1u);
    // Half of 1 is 0 in whole numbers, and the 0 captains left are not below that, so no
    // replacement is due.
    Captains()[0]->DestroyEnemy();
    Frames(1);
    EXPECT_EQ(spawner.CurrentEnemyCount(), 0);
    EXPECT_TRUE(Captains().empty());
}

TEST_F(EnemySpawnerTest, FewerPointsThanCaptainsPlacesOnePerPoint) {
    EnemySpawner& spawner = Spawner(5, 3);
    EXPECT_EQ(Captains().size(), 3u);
    EXPECT_EQ(spawner.CurrentEnemyCount(), 3);
}

TEST_F(EnemySpawnerTest, AtMostThreeReplacementsAtTheFarthestPoint) {
    EnemySpawner& spawner = Spawner(4, 4);
    ASSERT_EQ(Captains().size(), 4u);
    // Two removals leave 2, not below 4 / 2; each later removal asks for one.
    for (int removal = 1; removal <= 6; ++removal) {
        // The count runs 4, 3, 2, then drops to 1 and is refilled to 2 on the third, fourth and
        // fifth removals; the sixth leaves 1.
        Captains()[0]->DestroyEnemy();
        Frames(1);
    }
    EXPECT_EQ(spawner.CurrentRespawn(), 3);
    EXPECT_FALSE(spawner.SpawnEnable());
    // Four of six removals qualified; the fourth found spawning off.
    EXPECT_EQ(spawner.CurrentEnemyCount(), 1);
    // The points have x 0, 10, 20 and 30, so the last is farthest from the player at the origin.
    for (EnemyController* c : Captains()) EXPECT_FLOAT_EQ(c->Transform().position().x, 30);
}

TEST_F(EnemySpawnerTest, LevelEndRemovesCaptainsAndSendsNoReplacement) {
    EnemySpawner& spawner = Spawner(4, 4);
    EventController::LevelEnd_Call();
    Frames(1);
    EXPECT_TRUE(Captains().empty());
    // Losing all four falls below half, which would otherwise call for a replacement.
    EXPECT_EQ(spawner.CurrentRespawn(), 0);
}

}  // namespace
}  // namespace brigade::test
