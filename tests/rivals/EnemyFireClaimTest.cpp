#include "RivalFixture.h"

#include "fires/BuildingFireController.h"
#include "fires/CityFirestController.h"
#include "flow/GameData.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/Rigidbody.h"
#include "teams/CollisionController.h"
#include "ui/RadialBarController.h"

namespace brigade::test {
namespace {

// Real burning buildings and the real fire director around the captains.
class EnemyFireClaimTest : public RivalFixture {
protected:
    EnemyFireClaimTest() {
        GameData::SetFireCount(0);
        GameData::SetFireBoost(false);
        engine.scene().CreateGameObject("CityFirestController").AddComponent<CityFirestController>();
    }

    // A small building at `at` with one rival spot beside it and a detector
    // box of `reach` on a side, by default too small to reach any captain of
    // these tests on its own.
    BuildingFireController& Building(const Vector3& at, float reach = 2, BuildingTypes type = BuildingTypes::Small) {
        Scene& scene = engine.scene();
        scene.BeginBuild();
        GameObject& go = scene.CreateGameObject("Building");
        go.transform().SetPosition(at);
        GameObject& detectorObject = scene.CreateGameObject("Detector", &go.transform());
        BoxCollider& box = detectorObject.AddComponent<BoxCollider>();
        box.SetIsTrigger(true);
        box.SetSize({reach, reach, reach});
        GameObject& spot = scene.CreateGameObject("RivalSpot", &go.transform());
        spot.transform().SetLocalPosition({0, 0, -3});
        BuildingFireController& building = go.AddComponent<BuildingFireController>();
        building.buildingType = type;
        building.minFireScale = 1;
        building.maxFireScale = 2;
        building.enemyPoints = {&spot.transform()};
        building.waterpressureDetector = &detectorObject.AddComponent<CollisionController>();
        scene.EndBuild();
        return building;
    }

    // Lights buildings in this order, so the director lists them so.
    void Ignite(std::initializer_list<BuildingFireController*> buildings) {
        Frames(1);
        for (BuildingFireController* b : buildings) b->SpawnFire();
    }

    // The captain's own jet sprays the building until its fire is out.
    void PutOut(BuildingFireController& building, EnemyController& captain) {
        building.WaterEnter(Jet(captain));
        for (int step = 0; step < 50 * 60 && building.FireEnable(); ++step) building.WaterStay(Jet(captain));
        ASSERT_FALSE(building.FireEnable());
    }
};

TEST_F(EnemyFireClaimTest, TwoCaptainsOneFireTheFirstToSearchClaimsItTheOtherWanders) {
    BuildingFireController& fire = Building({20, 0, 20});
    EnemyController& first = Captain({5, 0, 5});
    EnemyController& second = Captain({30, 0, 5});
    Ignite({&fire});
    Frames(2);

    EXPECT_EQ(first.SelectedFire(), &fire);
    ASSERT_NE(first.CurrentTarget(), nullptr);
    EXPECT_EQ(first.CurrentTarget(), fire.enemyPoints[0].get());
    EXPECT_TRUE(fire.BuildingEnemySelected());
    EXPECT_EQ(second.SelectedFire(), nullptr);
    EXPECT_EQ(second.CurrentTarget(), nullptr);
}

TEST_F(EnemyFireClaimTest, TakesTheFirstListedFireInReachNotTheNearest) {
    const Vector3 at{0, 0, 10};
    BuildingFireController& outOfReach = Building(at + Vector3{0, 0, 50});
    BuildingFireController& farInReach = Building(at + Vector3{-40, 0, 0});
    BuildingFireController& near = Building(at + Vector3{5, 0, 0});
    EnemyController& captain = Captain(at);
    Ignite({&outOfReach, &farInReach, &near});
    Frames(1);

    EXPECT_EQ(captain.SelectedFire(), &farInReach);
    EXPECT_FALSE(outOfReach.BuildingEnemySelected());
    EXPECT_FALSE(near.BuildingEnemySelected());
}

TEST_F(EnemyFireClaimTest, AFireOutStaysClaimedUntilItBurnsAgain) {
    BuildingFireController& fire = Building({20, 0, 20});
    EnemyController& captain = Captain({5, 0, 5});
    Captain({30, 0, 5});
    Ignite({&fire});
    Frames(1);
    ASSERT_EQ(captain.SelectedFire(), &fire);

    PutOut(fire, captain);
    EXPECT_EQ(captain.FiresComplete(), 1);
    EXPECT_GE(captain.Score(), 10) << "the small building's prize";

    // Dropped by the captain at its next step, yet nobody may take it while it is out.
    Frames(1);
    EXPECT_EQ(captain.SelectedFire(), nullptr);
    EXPECT_EQ(captain.CurrentTarget(), nullptr);
    for (int step = 0; step < 50 * 30 && !fire.FireEnable(); ++step) {
        ASSERT_TRUE(fire.BuildingEnemySelected()) << "step " << step;
        Frames(1);
    }
    ASSERT_TRUE(fire.FireEnable()) << "the fire comes back by itself";

    // Lit again: free, and the first captain to search claims it anew.
    Frames(1);
    EXPECT_TRUE(fire.BuildingEnemySelected());
    EXPECT_EQ(captain.SelectedFire(), &fire);
}

TEST_F(EnemyFireClaimTest, ACaptainStandsStillAtItsFireSpotFromTheStepItTurnsIdle) {
    engine.AddSystem(std::make_unique<NavMesh>());
    NavMeshInput ground;
    ground.groundSize = {80, 60};
    std::string error;
    ASSERT_TRUE(NavMesh::Build(ground, &error)) << error;
    // Walks 30 units at full speed, so it comes in running.
    BuildingFireController& fire = Building({15, 0, 10});
    EnemyController& captain = Captain({-15, 0, 7});
    Ignite({&fire});
    Frames(1);
    ASSERT_EQ(captain.CurrentTarget(), fire.enemyPoints[0].get());

    int steps = 0;
    for (; steps < 50 * 10 && captain.MobState() != MobStatesType::Idle; ++steps) Frames(1);
    ASSERT_EQ(captain.MobState(), MobStatesType::Idle) << "never arrived";
    ASSERT_GT(steps, 50 * 3) << "it walked there";
    const Vector3 arrived = captain.Transform().position();
    for (int step = 0; step < 50; ++step) {
        Frames(1);
        ASSERT_EQ(captain.MobState(), MobStatesType::Idle) << "step " << step;
    }
    EXPECT_LT(Vector3::Distance(captain.Transform().position(), arrived), 0.2f) << "drift in the idle pose";
    EXPECT_EQ(captain.Transform().rotation(), fire.enemyPoints[0]->rotation()) << "faces the way the spot does";
}

TEST_F(EnemyFireClaimTest, AKnockedOutCaptainsJetNoLongerWorksOnItsFire) {
    // In view of the camera, with its jet reaching into the building's
    // detector; the player's leader looks the other way, so its jet does not.
    player->Transform().SetRotation(Quaternion::Euler(0, 180, 0));
    EnemyController& captain = Captain({2, 0, 6});
    BuildingFireController& fire = Building({2, 0, 9}, 6, BuildingTypes::Large);
    Ignite({&fire});
    Frames(50 * 3 / 2);
    ASSERT_GT(captain.Score(), 0) << "the jet touches the fire and is paid for it";

    Grow(*player->leaderController, 3);
    captain.waterpressureDetector->OnTriggerEnter(Jet(*player));
    ASSERT_EQ(captain.MobState(), MobStatesType::WaterPushed);
    // Pinned where it stands, as against a wall, so its jet stays in the fire.
    captain.MainRigidbody()->SetIsKinematic(true);
    const int score = captain.Score();
    const float health = fire.FireHealthCur();
    Frames(50 * 3 / 2);
    EXPECT_EQ(captain.Score(), score);
    EXPECT_FALSE(captain.fireHealthBarController->radialBarCanvas->gameObject().activeSelf());
    EXPECT_TRUE(fire.FireEnable());
    EXPECT_GE(fire.FireHealthCur(), health) << "nobody else sprays it, so it only regrows";
}

}  // namespace
}  // namespace brigade::test
