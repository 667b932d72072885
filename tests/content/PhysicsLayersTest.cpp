/*
 * Guards the table of which physics layers meet, and the layer each collider of a real level is
 * put on. The first test applies the table to a bare world and asks about pairs; the others start
 * a level and look at the placed objects. Both halves are needed, since a right table does nothing
 * for a volume on the wrong layer. The last tests show that a key can still be picked up and that
 * the table stays in force after the scene is loaded again.
 */
#include <gtest/gtest.h>

#include <string>

#include "chests/Key.h"
#include "content/GameScene.h"
#include "content/PhysicsLayers.h"
#include "flow/LevelsController.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/Settings.h"
#include "player/PlayerController.h"
#include "rivals/EnemyController.h"
#include "teams/MobController.h"

namespace brigade::test {
namespace {

using L = PhysicsLayers;

// A pair that should meet but does not loses its trigger without any error, and a needless pair
// costs contact work, so the table lists both kinds.
TEST(PhysicsLayersTest, OnlyThePairsTheHandlersAnswerMeet) {
    PhysicsWorld world;
    PhysicsLayers::Apply(world);
    const struct {
        int a, b;
        bool meet;
    } cases[] = {
        // Recruiting: a pedestrian's leader detector and a leader's body.
        {L::LEADER_DETECTOR, L::PLAYER_LEADER, true},
        {L::LEADER_DETECTOR, L::RIVAL_LEADER, true},
        // Water: every water detector and every jet.
        {L::WATER_DETECTOR, L::PLAYER_WATER, true},
        {L::WATER_DETECTOR, L::RIVAL_WATER, true},
        // Keys and the finish: the player only.
        {L::PICKUP, L::PLAYER_WATER, true},
        {L::PICKUP, L::PLAYER_LEADER, true},
        {L::PICKUP, L::RIVAL_WATER, false},
        {L::PICKUP, L::RIVAL_LEADER, false},
        // Solid bodies stand on the city, followers after recruiting too.
        {L::CITY, L::PLAYER_LEADER, true},
        {L::CITY, L::RIVAL_LEADER, true},
        {L::CITY, L::PEDESTRIAN, true},
        {L::CITY, L::PLAYER_TEAM, true},
        {L::CITY, L::RIVAL_TEAM, true},
        {L::GROUND, L::PLAYER_LEADER, true},
        {L::GROUND, L::RIVAL_TEAM, true},
        {L::GROUND, L::WATER_DETECTOR, false},
        // Detectors never meet the city, each other, or plain bodies.
        {L::LEADER_DETECTOR, L::CITY, false},
        {L::WATER_DETECTOR, L::CITY, false},
        {L::LEADER_DETECTOR, L::WATER_DETECTOR, false},
        {L::LEADER_DETECTOR, L::LEADER_DETECTOR, false},
        {L::WATER_DETECTOR, L::WATER_DETECTOR, false},
        {L::LEADER_DETECTOR, L::PEDESTRIAN, false},
        {L::LEADER_DETECTOR, L::PLAYER_TEAM, false},
        {L::WATER_DETECTOR, L::PLAYER_LEADER, false},
        {L::PLAYER_WATER, L::RIVAL_WATER, false},
        {L::PLAYER_WATER, L::CITY, false},
        // Characters pass through one another.
        {L::PEDESTRIAN, L::PEDESTRIAN, false},
        {L::PLAYER_TEAM, L::RIVAL_TEAM, false},
        {L::PLAYER_LEADER, L::RIVAL_LEADER, false},
        // A volume nothing answers meets nothing the game places.
        {L::SILENT, L::PEDESTRIAN, false},
        {L::SILENT, L::LEADER_DETECTOR, false},
        // Unplaced objects keep the engine's default and meet everything.
        {L::DEFAULT, L::LEADER_DETECTOR, true},
        {L::DEFAULT, L::CITY, true},
    };
    for (const auto& c : cases) {
        // Asked in both orders, as a table filled in on one side only would answer differently
        // depending on which collider comes first.
        EXPECT_EQ(world.LayersMeet(c.a, c.b), c.meet) << c.a << " and " << c.b;
        EXPECT_EQ(world.LayersMeet(c.b, c.a), c.meet) << c.b << " and " << c.a;
    }
}

// A level started the way the game starts it, with its captains out.
class PlacedLayersTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::UseMemory();
        LevelsController::SetCurrentLevel(0);
        engine.AddSystem(std::make_unique<PhysicsWorld>());
        engine.AddSystem(std::make_unique<NavMesh>());
        GameScene::Install(engine);
        engine.LoadSceneNow(GameScene::INDEX);
        // A negative template number means that the scene came up without a level. It is loaded
        // here only in that case, so that a level is not placed twice.
        if (LevelsController::Instance && LevelsController::Instance->CurrentTemplateNumber() < 0)
            LevelsController::Instance->LoadLevel();
        // Half a second of play, for what comes out after the load to be in place.
        for (int frame = 0; frame < 30; ++frame) engine.Frame(1.0f / 60.0f);
    }

    // The layer each of the game's volumes must sit on, from what owns it.
    static int ExpectedLayer(const Collider& c) {
        // The order of the checks matters. Volumes known by name come first, then bodies known by
        // their controller, and the leader detector and the scenery last.
        const GameObject& go = c.gameObject();
        const std::string& name = go.name();
        if (name == "WaterDetector") return L::WATER_DETECTOR;
        // Both kinds of jet share one name, so the tag tells the player's from a rival's.
        if (name == "WaterPressure") return go.CompareTag("Player") ? L::PLAYER_WATER : L::RIVAL_WATER;
        if (name == "Key" || name == "Finish") return L::PICKUP;
        if (go.GetComponent<PlayerController>()) return L::PLAYER_LEADER;
        if (go.GetComponent<EnemyController>()) return L::RIVAL_LEADER;
        if (const MobController* mob = go.GetComponent<MobController>()) {
            if (mob->MobType() == MobTypes::PlayerTeamMember) return L::PLAYER_TEAM;
            if (mob->MobType() == MobTypes::EnemyTeamMember) return L::RIVAL_TEAM;
            // A mob in neither team is still a pedestrian. Recruiting changes the type, so the
            // layer has to change with it.
            return L::PEDESTRIAN;
        }
        if (name == "LeaderDetector")
            return c.transform().parent()->gameObject().GetComponent<MobController>() ? L::LEADER_DETECTOR : L::SILENT;
        if (name == "Ground") return L::GROUND;
        if (name == "Edge" || name == "Building") return L::CITY;
        // A volume without a rule above gets -1 and so fails the comparison, which keeps a new
        // kind of collider from slipping in unnoticed.
        return -1;
    }

    Engine engine;
};

TEST_F(PlacedLayersTest, EveryVolumeOfTheLevelSitsOnItsLayer) {
    int rivals = 0, mobs = 0;
    // One walk does both jobs: it counts rivals and mobs, and checks each component that is a
    // collider.
    for (Component* component : engine.scene().components()) {
        rivals += dynamic_cast<EnemyController*>(component) ? 1 : 0;
        mobs += dynamic_cast<MobController*>(component) ? 1 : 0;
        const auto* c = dynamic_cast<Collider*>(component);
        if (!c) continue;
        EXPECT_EQ(c->gameObject().layer(), ExpectedLayer(*c)) << c->gameObject().name();
    }
    // Otherwise the loop above proved little.
    EXPECT_GT(rivals, 0);
    // With no mobs placed, their bodies and detectors would not have been checked at all.
    EXPECT_GT(mobs, 0);
    ASSERT_TRUE(PlayerController::instance);
}

// The key asks for the tag "Player", which only the leader's jet carries.
TEST_F(PlacedLayersTest, TheLeaderStillPicksUpAKey) {
    GameObject* spot = nullptr;
    for (const auto& go : engine.scene().objects()) {
        Transform* group = go->transform().parent();
        // The parent's name is asked too, so that only a key from the level's own group is taken.
        // With several keys the last one found is used.
        if (go->name() == "Key" && group && group->gameObject().name() == "Keys") spot = go.get();
    }
    ASSERT_NE(spot, nullptr);
    ASSERT_NE(spot->GetComponent<Key>(), nullptr);
    ASSERT_TRUE(PlayerController::instance);
    // Puts the leader right on the key, so that the next physics steps find the overlap.
    PlayerController::instance->transform().SetPosition(spot->transform().position());
    for (int frame = 0; frame < 5; ++frame) engine.Frame(1.0f / 60.0f);
    // A pickup shows as this call waiting on the key. It is looked up by its name as text, so the
    // spelling here must match the one in the key's code.
    EXPECT_TRUE(spot->GetComponent<Key>()->IsInvoking("DisactivateKey"));
}

TEST_F(PlacedLayersTest, TheMatrixOutlivesAReload) {
    // Loads the scene again on the same engine, so the same PhysicsWorld goes on.
    engine.LoadSceneNow(GameScene::INDEX);
    engine.Frame(1.0f / 60.0f);
    PhysicsWorld& world = *engine.GetSystem<PhysicsWorld>();
    // One pair that must not meet and one that must, so neither a table reset to meet everything
    // nor an emptied one would pass.
    EXPECT_FALSE(world.LayersMeet(L::WATER_DETECTOR, L::CITY));
    EXPECT_TRUE(world.LayersMeet(L::LEADER_DETECTOR, L::PLAYER_LEADER));
}

}  // namespace
}  // namespace brigade::test
