/*
 * Registers two teams in a leader pool and looks them up by either of two keys, the id of the
 * team's object or that of its water collider, both leading to the same CommandLeader. The cases
 * cover keys that are taken, removed or unknown, and a leader destroyed without being removed
 * first. The pool also holds rival transforms under plain int keys, tested apart from the leaders.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "teams/CharactersGameDataPool.h"
#include "teams/CommandLeader.h"

namespace brigade::test {
namespace {

// Two registered teams; each leader's water jet is a child object whose
// identifier stands for its collider's.
class CharactersGameDataPoolTest : public ::testing::Test {
protected:
    struct Team {
        CommandLeader* leader;
        ObjectId mainId;
        ColliderId colliderId;
    };

    CharactersGameDataPoolTest() {
        pool = &engine.scene().CreateGameObject("Pool").AddComponent<CharactersGameDataPool>();
        a = MakeTeam("A");
        b = MakeTeam("B");
        pool->AddLeaderToPool(a.mainId, a.colliderId, *a.leader);
        pool->AddLeaderToPool(b.mainId, b.colliderId, *b.leader);
    }

    Team MakeTeam(const char* name) {
        GameObject& go = engine.scene().CreateGameObject(name);
        GameObject& jet = engine.scene().CreateGameObject("Water", &go.transform());
        return {&go.AddComponent<CommandLeader>(), ObjectId::Of(go), ColliderId(jet.GetInstanceID())};
    }

    // Owns the scene objects that pool, a and b point into, so those pointers must not outlive it.
    Engine engine;
    CharactersGameDataPool* pool = nullptr;
    Team a{}, b{};
};

TEST_F(CharactersGameDataPoolTest, PublishesItselfWhenCreated) {
    EXPECT_EQ(CharactersGameDataPool::instance.get(), pool);
}

TEST_F(CharactersGameDataPoolTest, FindsATeamByItsObjectAndByItsWaterCollider) {
    EXPECT_EQ(pool->GetLeaderController(a.colliderId), a.leader);
    EXPECT_EQ(pool->GetLeaderController(a.mainId), a.leader);
    EXPECT_EQ(pool->GetLeaderController(b.colliderId), b.leader);
    EXPECT_EQ(pool->GetLeaderController(ColliderId(-12345)), nullptr);
}

TEST_F(CharactersGameDataPoolTest, FirstRegistrationOfAKeyStays) {
    Team c = MakeTeam("C");
    // Each key is judged by itself: a.mainId is taken and keeps leader A, while c.colliderId from
    // the same call is still stored.
    pool->AddLeaderToPool(a.mainId, c.colliderId, *c.leader);
    EXPECT_EQ(pool->GetLeaderController(a.mainId), a.leader);
    // The key that was free is taken.
    EXPECT_EQ(pool->GetLeaderController(c.colliderId), c.leader);
}

TEST_F(CharactersGameDataPoolTest, RemovedOrDestroyedLeadersAreNotFound) {
    pool->RemoveFromLeaderPool(a.mainId, a.colliderId);
    EXPECT_EQ(pool->GetLeaderController(a.mainId), nullptr);
    EXPECT_EQ(pool->GetLeaderController(a.colliderId), nullptr);
    // Removing what is not there changes nothing.
    pool->RemoveFromLeaderPool(a.mainId, a.colliderId);
    EXPECT_EQ(pool->GetLeaderController(b.mainId), b.leader);

    Destroy(b.leader->gameObject());
    // The pool is not told of this removal. A frame of zero length carries out the destruction,
    // and the lookup must then give null.
    engine.Frame(0.0f);
    EXPECT_EQ(pool->GetLeaderController(b.colliderId), nullptr);
}

TEST_F(CharactersGameDataPoolTest, RivalTransformsByIdOnceEach) {
    Transform& first = engine.scene().CreateGameObject("Rival").transform();
    Transform& second = engine.scene().CreateGameObject("Other").transform();
    pool->AddEnemyTransform(7, first);
    // The second transform under 7 is dropped and does not replace the first.
    pool->AddEnemyTransform(7, second);
    EXPECT_EQ(pool->GetEnemieTransform(7), &first);
    pool->RemoveEnemyTransform(7);
    pool->RemoveEnemyTransform(7);
    EXPECT_EQ(pool->GetEnemieTransform(7), nullptr);
}

}  // namespace
}  // namespace brigade::test
