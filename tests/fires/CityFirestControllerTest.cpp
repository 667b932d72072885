/*
 * Checks how the director picks the opening fires and keeps its list of burning buildings.
 * Buildings are added first, and the next step runs the opening draw, so the wanted count has to
 * be set before that step. The list tests light and remove buildings directly, without water, to
 * pin down the order of entries.
 */
#include <gmock/gmock.h>

#include "FireFixture.h"

namespace brigade::test {
namespace {

using CityFirestControllerTest = FireFixture;

TEST_F(CityFirestControllerTest, WantingMoreOpeningFiresThanCandidatesLightsEachCandidateOnce) {
    director->firesOnStartCount = 5;
    std::vector<BuildingFireController*> candidates;
    for (int i = 0; i < 3; ++i) candidates.push_back(&AddBuilding({i * 30.0f, 0, 0}, BuildingTypes::Small, true));
    BuildingFireController& ordinary = AddBuilding({0, 0, 40}, BuildingTypes::Small);
    // The tutorial holds the game; opening fires light anyway.
    gameController->SetGamePaused(true);
    Step();

    // The draw writes the clamped number back to the field, so the 5 set above now reads 3.
    EXPECT_EQ(director->firesOnStartCount, 3);
    EXPECT_EQ(GameData::FireCount(), 3);
    EXPECT_THAT(director->BuildingsOnFire(), ::testing::UnorderedElementsAreArray(candidates));
    for (BuildingFireController* b : candidates) {
        EXPECT_TRUE(b->FireEnable());
        // A building starts with two children and a lit fire adds one, so a candidate drawn twice
        // would show up here as four.
        EXPECT_EQ(b->gameObject().transform().childCount(), 3) << "detector, spawn point and one fire";
        // Lit before its own first frame, yet at the full health of its size.
        EXPECT_EQ(b->FireHealthCur(), 10);
    }
    EXPECT_FALSE(ordinary.FireEnable());

    // Only the first call draws.
    director->FireOnStart();
    EXPECT_EQ(GameData::FireCount(), 3);
}

TEST_F(CityFirestControllerTest, CandidatesLeftOutOfTheDrawStayUnlitForTheLevel) {
    director->firesOnStartCount = 1;
    std::vector<BuildingFireController*> candidates;
    for (int i = 0; i < 4; ++i) candidates.push_back(&AddBuilding({i * 30.0f, 0, 0}, BuildingTypes::Small, true));
    Step();
    // Longer than the 5 to 10 seconds after which a waiting fire tries again, so a candidate that
    // had been put on a retry would be burning by now.
    RunSeconds(15);
    int lit = 0;
    for (BuildingFireController* b : candidates) {
        lit += b->FireEnable() ? 1 : 0;
        if (!b->FireEnable()) {
            EXPECT_FALSE(b->IsInvoking("SpawnFire"));
        }
    }
    EXPECT_EQ(lit, 1);
}

TEST_F(CityFirestControllerTest, BurningListKeepsRegistryOrderReusesFreedPlacesAndIsAFreshCopy) {
    EXPECT_TRUE(director->BuildingsOnFire().empty());
    BuildingFireController& a = AddBuilding({0, 0, 0}, BuildingTypes::Small);
    BuildingFireController& b = AddBuilding({30, 0, 0}, BuildingTypes::Small);
    BuildingFireController& c = AddBuilding({60, 0, 0}, BuildingTypes::Small);
    BuildingFireController& d = AddBuilding({90, 0, 0}, BuildingTypes::Small);
    Step();
    for (BuildingFireController* x : {&c, &a, &b}) x->SpawnFire();
    using List = std::vector<BuildingFireController*>;
    // The order is that in which the fires were lit, not that in which the buildings were created.
    EXPECT_EQ(director->BuildingsOnFire(), (List{&c, &a, &b}));

    director->RemoveFireBuilding(a.gameObject().GetInstanceID());
    // An id the registry doesn't hold must leave the list as it is.
    director->RemoveFireBuilding(12345);  // never registered
    d.SpawnFire();
    // Removing a frees the second place and d takes it, so d comes before b although it was lit
    // last. Code that reads this list can't take it as oldest first.
    EXPECT_EQ(director->BuildingsOnFire(), (List{&c, &d, &b}));

    List copy = director->BuildingsOnFire();
    copy.clear();
    EXPECT_EQ(director->BuildingsOnFire().size(), 3u);
}

}  // namespace
}  // namespace brigade::test
