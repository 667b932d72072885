/*
 * Builds the shipped city from its level file on top of the fire fixture and checks that the
 * authored building data reaches the fires. Set-up loads the tuning and the level plan,
 * instantiates a template that builds the city from that plan, then runs one step, after which the
 * opening fires must be lit. One test compares each building's authored fields with its fire
 * component, and the other puts a rival's jet beside a wall to prove that the water can reach the
 * fire.
 */
#include "FireFixture.h"

#include "content/CityBuilder.h"
#include "content/LevelFile.h"
#include "content/Tuning.h"
#include "world/CityBuilding.h"

namespace brigade::test {
namespace {

// A shipped city built the way a level starts, with its fires.
class CityFiresTest : public FireFixture {
protected:
    void SetUp() override {
        FireFixture::SetUp();
        ContentFault fault;
        ASSERT_TRUE(Tuning::LoadInstance(fault)) << fault.Message();
        plan = LevelFile::Load("Levels/Level1", fault);
        ASSERT_TRUE(plan) << fault.Message();
        // The build function reads the plan through the fixture, so the plan has to be loaded and
        // checked before the template is instantiated.
        ObjectTemplate level{"Level1", [this](GameObject& root) { CityBuilder::Build(*plan, root); }};
        Instantiate(level);
        Step();
    }
    std::shared_ptr<const CityPlan> plan;
};

TEST_F(CityFiresTest, EveryBuildingCanBurnWithItsAuthoredFieldsAndTheOpeningFiresAreLit) {
    std::vector<BuildingFireController*> fires;
    int candidates = 0;
    for (const auto& go : engine.scene().objects()) {
        const CityBuilding* building = go->GetComponent<CityBuilding>();
        if (!building) continue;
        BuildingFireController* fire = go->GetComponent<BuildingFireController>();
        ASSERT_NE(fire, nullptr);
        fires.push_back(fire);
        candidates += building->fireOnStart ? 1 : 0;
        EXPECT_EQ(fire->buildingType, building->buildingType);
        EXPECT_EQ(fire->maxFireScale, building->maxFireScale);
        EXPECT_EQ(fire->fireOnStart, building->fireOnStart);
        EXPECT_EQ(fire->enemyPoints.size(), building->enemyPoints.size());
        ASSERT_TRUE(fire->waterpressureDetector);
        ASSERT_TRUE(fire->rescuedMobSpawner);
        EXPECT_EQ(fire->rescuedMobSpawner->spawnPoint, building->spawnPoint);
    }
    EXPECT_EQ(fires.size(), plan->buildings.size());
    // The plan may ask for more opening fires than there are candidates, so the smaller number
    // counts: 5 wanted with 3 candidates gives 3.
    const int opening = std::min(plan->firesOnStartCount, candidates);
    ASSERT_GT(opening, 0);
    EXPECT_EQ(director->firesOnStartCount, opening);
    EXPECT_EQ(GameData::FireCount(), opening);
    EXPECT_EQ(director->BuildingsOnFire().size(), static_cast<std::size_t>(opening));
}

TEST_F(CityFiresTest, AJetAtTheFootOfABurningWallReachesItsFire) {
    ASSERT_FALSE(director->BuildingsOnFire().empty());
    BuildingFireController& burning = *director->BuildingsOnFire().front();
    const CityBuilding& building = *burning.GetComponent<CityBuilding>();
    // Half a unit out from the wall the building faces along its forward, one up from the ground.
    const Transform& t = burning.transform();
    // The building's position is at roof height, so going down by height minus one ends one unit
    // above the ground. With height 12 and footprint.y 10 that is 11 down and 5.5 forward.
    const Vector3 foot =
        t.position() - Vector3{0, building.height - 1, 0} + t.forward() * (building.footprint.y / 2 + 0.5f);
    Jet rival = AddJet(false);
    rival.MoveTo(foot);
    Step(10);
    EXPECT_LT(burning.FireHealthCur(), burning.FireHealthMax());
    EXPECT_GT(rival.listener->progressReports, 0);
}

}  // namespace
}  // namespace brigade::test
