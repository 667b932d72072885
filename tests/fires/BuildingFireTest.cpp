#include "FireFixture.h"

#include <cmath>

#include "platform/effects/ParticleSystem.h"

namespace brigade::test {
namespace {

class BuildingFireTest : public FireFixture {
protected:
    // A building at the origin, in view, burning from its first frame.
    BuildingFireController& BurningBuilding(BuildingTypes type) {
        BuildingFireController& b = AddBuilding(Vector3::zero(), type);
        Step();
        b.SpawnFire();
        return b;
    }
};

TEST_F(BuildingFireTest, LargeFirePutOutByThePlayerAlonePaysEverySecondThenThePrize) {
    BuildingFireController& building = BurningBuilding(BuildingTypes::Large);
    EXPECT_EQ(building.FireHealthCur(), 40);
    EXPECT_EQ(GameData::FireCount(), 1);
    ASSERT_EQ(director->BuildingsOnFire().size(), 1u);

    Jet player = AddJet(true);
    player.MoveTo(Vector3::zero());
    const int steps = StepUntilOut(building);
    ASSERT_FALSE(building.FireEnable());

    // Every step the water stays (one progress report each, 0.02 s) counts
    // towards one point per whole second.
    const int stays = player.listener->progressReports;
    EXPECT_GE(stays, steps - 1);
    const auto& paid = player.listener->paid;
    ASSERT_FALSE(paid.empty());
    EXPECT_EQ(player.listener->Ones(), static_cast<int>(stays * Time::fixedDeltaTime()));
    EXPECT_EQ(player.listener->Ones(), 4);
    EXPECT_EQ(paid.back().score, 25);
    EXPECT_TRUE(paid.back().finish);
    EXPECT_EQ(player.listener->Prizes(), 1);

    EXPECT_EQ(GameData::FireCount(), 0);
    EXPECT_TRUE(director->BuildingsOnFire().empty());
    EXPECT_EQ(CountObjectsNamed(RESCUED_NAME), 5);
    Step();
    EXPECT_EQ(building.FireObject(), nullptr);
    EXPECT_TRUE(building.IsInvoking("SpawnFire"));

    // Water that stays on the put-out building does nothing more.
    const std::size_t payments = paid.size();
    Step(10);
    EXPECT_EQ(paid.size(), payments);
}

TEST_F(BuildingFireTest, JetsInContactAtTheEndShareThePrizeAndOneThatLeftAStepEarlierGetsNothing) {
    BuildingFireController& building = BurningBuilding(BuildingTypes::Small);
    Jet rivalA = AddJet(false), rivalB = AddJet(false), leaver = AddJet(false);
    for (const Jet& j : {rivalA, rivalB, leaver}) j.MoveTo(Vector3::zero());
    Step();

    // Each jet takes 0.2 health a step; once two alone can finish the fire on
    // the next step, the third leaves.
    while (building.FireHealthCur() > 0.38f) Step();
    leaver.MoveTo(FAR_AWAY);
    Step();
    ASSERT_FALSE(building.FireEnable());

    for (const Jet& j : {rivalA, rivalB}) {
        EXPECT_EQ(j.listener->Prizes(), 1);
        EXPECT_EQ(j.listener->paid.back().score, 10);
    }
    EXPECT_EQ(leaver.listener->Prizes(), 0);
    EXPECT_EQ(leaver.listener->cancels, 1);
    // Rivals' rescues come out too, with no banner to show them.
    EXPECT_EQ(CountObjectsNamed(RESCUED_NAME), 2);
}

TEST_F(BuildingFireTest, ThePlayersWaterCannotFightAFireOffScreenWhileARivalsCan) {
    BuildingFireController& building = AddBuilding({0, 0, -200}, BuildingTypes::Medium);
    Step();
    building.SpawnFire();
    Step();
    Jet player = AddJet(true);
    player.MoveTo({0, 0, -200});
    Step(20);
    EXPECT_EQ(building.FireHealthCur(), 20);
    EXPECT_EQ(player.listener->progressReports, 0);
    EXPECT_EQ(building.SmokeObject(), nullptr);

    Jet rival = AddJet(false);
    rival.MoveTo({0, 0, -200});
    Step(20);
    EXPECT_LT(building.FireHealthCur(), 20);
    EXPECT_GT(rival.listener->progressReports, 0);
    // Every jet in contact hears of progress, the player's too.
    EXPECT_EQ(player.listener->progressReports, rival.listener->progressReports);
}

struct ComebackCase {
    const char* name;
    bool player;
    int otherFires;  // burning elsewhere in the city
    float earliest;
    float latest;
};

class FireComebackTest : public BuildingFireTest, public ::testing::WithParamInterface<ComebackCase> {};

TEST_P(FireComebackTest, FireComesBackAfterTheDelayOfWhoPutItOut) {
    const ComebackCase& c = GetParam();
    BuildingFireController& building = BurningBuilding(BuildingTypes::Small);
    GameData::SetFireCount(GameData::FireCount() + c.otherFires);
    Jet jet = AddJet(c.player);
    jet.MoveTo(Vector3::zero());
    StepUntilOut(building);
    jet.MoveTo(FAR_AWAY);

    // One step of slack: delayed calls run in the frame after they fall due.
    const float delay = SecondsUntilLit(building);
    EXPECT_GE(delay, c.earliest - 0.001f);
    EXPECT_LE(delay, c.latest + 0.041f);
    // A fire put out by a rival with the boost on is back after a whole 4 or 5 seconds.
    if (!c.player && c.otherFires == 0) {
        EXPECT_TRUE(std::fabs(delay - 4) < 0.041f || std::fabs(delay - 5) < 0.041f) << delay;
    }
}

INSTANTIATE_TEST_SUITE_P(Delays, FireComebackTest,
                         ::testing::Values(ComebackCase{"Player", true, 0, 12, 12},
                                           ComebackCase{"PlayerInABusyCity", true, 20, 12, 12},
                                           ComebackCase{"RivalWithBoost", false, 0, 4, 5},
                                           ComebackCase{"RivalWithoutBoost", false, 20, 5, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FireBoostTest, StaysOnNearTheCapAndOtherwiseFollowsFewerThanFifteenFires) {
    struct Case {
        bool boostBefore;
        int firesAfter;
        bool expected;
    };
    const Case cases[] = {{true, 29, true},  {true, 28, true}, {true, 27, false},  {true, 15, false}, {true, 14, true},
                          {false, 14, true}, {false, 0, true}, {false, 15, false}, {false, 28, false}};
    Engine engine;
    BuildingFireController& b = engine.scene().CreateGameObject("Building").AddComponent<BuildingFireController>();
    for (const Case& c : cases) {
        GameData::SetFireBoost(c.boostBefore);
        GameData::SetFireCount(c.firesAfter);
        EXPECT_EQ(b.CheckFireBoost(), c.expected) << c.boostBefore << " with " << c.firesAfter;
        EXPECT_EQ(GameData::FireBoost(), c.expected);
    }
    GameData::SetFireCount(0);
    GameData::SetFireBoost(false);
}

TEST_F(BuildingFireTest, ARelitFireStartsAtOrBelowZeroAndWaterWaitsForItToRegrow) {
    BuildingFireController& building = BurningBuilding(BuildingTypes::Small);
    Jet rival = AddJet(false);
    rival.MoveTo(Vector3::zero());
    StepUntilOut(building);
    // The jet stays on the building while it is out.
    SecondsUntilLit(building);
    ASSERT_TRUE(building.FireEnable());
    EXPECT_LE(building.FireHealthCur(), 0);

    const int reportsBefore = rival.listener->progressReports;
    while (building.FireHealthCur() <= 0 && building.FireEnable()) {
        EXPECT_EQ(rival.listener->progressReports, reportsBefore);
        Step();
    }
    // The first step with health above zero takes more than one frame of
    // regrowth, so it puts the fire straight out again.
    Step();
    EXPECT_FALSE(building.FireEnable());
    EXPECT_EQ(rival.listener->Prizes(), 2);
}

TEST_F(BuildingFireTest, SmokeIsReusedWhileTheFireBurnsAndFadesAwayWhenItGoesOut) {
    BuildingFireController& building = BurningBuilding(BuildingTypes::Medium);
    Jet player = AddJet(true);
    player.MoveTo(Vector3::zero());
    Step(5);
    GameObject* smoke = building.SmokeObject();
    ASSERT_NE(smoke, nullptr);
    auto* puffs = smoke->GetComponent<ParticleSystem>();
    ASSERT_NE(puffs, nullptr);
    EXPECT_TRUE(puffs->isPlaying());
    EXPECT_EQ(smoke->transform().localScale(), Vector3(1.5f, 1.5f, 1.5f));

    player.MoveTo(FAR_AWAY);
    Step();
    EXPECT_FALSE(puffs->isPlaying());
    EXPECT_EQ(player.listener->cancels, 1);

    player.MoveTo(Vector3::zero());
    Step(2);
    EXPECT_EQ(building.SmokeObject(), smoke);
    EXPECT_TRUE(puffs->isPlaying());

    StepUntilOut(building);
    EXPECT_EQ(building.SmokeObject(), nullptr);
    Ref<GameObject> fading(smoke);
    Step();
    ASSERT_TRUE(fading);
    EXPECT_FALSE(puffs->isPlaying());
    EXPECT_GT(puffs->particleCount(), 0);
    RunSeconds(4);
    EXPECT_FALSE(fading);

    // The next fire's first contact makes smoke of its own.
    player.MoveTo(FAR_AWAY);
    SecondsUntilLit(building);
    RunSeconds(3);
    EXPECT_EQ(building.SmokeObject(), nullptr);
    player.MoveTo(Vector3::zero());
    Step(2);
    ASSERT_NE(building.SmokeObject(), nullptr);
    EXPECT_TRUE(building.SmokeObject()->GetComponent<ParticleSystem>()->isPlaying());
}

TEST_F(BuildingFireTest, IgnitionWaitsWhileThirtyFiresBurnOrTheGameIsPaused) {
    BuildingFireController& ordinary = AddBuilding(Vector3::zero(), BuildingTypes::Small);
    BuildingFireController& opening = AddBuilding({30, 0, 0}, BuildingTypes::Small, true);
    Step();

    GameData::SetFireCount(30);
    ordinary.SpawnFire();
    EXPECT_EQ(ordinary.FireObject(), nullptr);
    EXPECT_TRUE(ordinary.IsInvoking("SpawnFire"));
    EXPECT_TRUE(director->BuildingsOnFire().empty());

    // Paused: an ordinary fire keeps waiting, an opening fire lights anyway.
    GameData::SetFireCount(29);
    gameController->SetGamePaused(true);
    ordinary.CancelInvoke("SpawnFire");
    ordinary.SpawnFire();
    opening.SpawnFire();
    EXPECT_FALSE(ordinary.FireEnable());
    EXPECT_TRUE(ordinary.IsInvoking("SpawnFire"));
    EXPECT_TRUE(opening.FireEnable());
    EXPECT_EQ(GameData::FireCount(), 30);

    // Retried after 5 to 10 seconds, as often as needed, until there is room.
    gameController->SetGamePaused(false);
    RunSeconds(10.1f);
    EXPECT_FALSE(ordinary.FireEnable());
    EXPECT_TRUE(ordinary.IsInvoking("SpawnFire"));
    GameData::SetFireCount(29);
    SecondsUntilLit(ordinary, 10.1f);
    EXPECT_TRUE(ordinary.FireEnable());
    EXPECT_EQ(GameData::FireCount(), 30);
}

TEST_F(BuildingFireTest, FireGrowsToItsFullScaleAndShrinksWithItsHealth) {
    BuildingFireController& building = BurningBuilding(BuildingTypes::Medium);
    GameObject* fire = building.FireObject();
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->transform().parent(), &building.transform());
    EXPECT_EQ(fire->transform().localScale(), Vector3::one());
    RunSeconds(0.3f);
    EXPECT_EQ(fire->transform().localScale(), Vector3(2, 2, 2));

    Jet rival = AddJet(false);
    rival.MoveTo(Vector3::zero());
    RunSeconds(1);
    const float s = 1 + building.FireHealthCur() / 20;
    EXPECT_NEAR(fire->transform().localScale().x, s, 1e-4f);
    EXPECT_LT(s, 2);
}

}  // namespace
}  // namespace brigade::test
