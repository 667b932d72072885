/*
 * Builds the small test city with CityBuilder and checks the resulting objects against the plan
 * they came from. The fixture parses the city and instantiates it under a root shifted 100 along
 * x; the tests then find objects by tag, component or name. Plan positions are in city
 * coordinates, so expected world positions are the authored ones plus OFFSET, while sizes and
 * directions are compared without it.
 */
#include <gtest/gtest.h>

#include "SmallCity.h"
#include "content/CityBuilder.h"
#include "content/LevelFile.h"
#include "platform/core/Engine.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "world/CityBuilding.h"
#include "world/CityLevel.h"

namespace brigade::test {
namespace {

// Allows a thousandth on each axis, because turning and shifting positions leaves float rounding
// that an exact comparison would report. The label is printed with whichever axis differs.
void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

// The small city built into a scene, its root away from the origin so that
// anything placed in the wrong space shows.
class CityBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ContentFault fault;
        plan = LevelFile::Parse(SmallCity().dump(), "Small.json", fault);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on with a
        // null plan or root.
        ASSERT_TRUE(plan) << fault.Message();
        // The recipe reads the plan through the fixture, so the plan has to be parsed before the
        // template is instantiated.
        ObjectTemplate level{"Level0", [this](GameObject& root) { CityBuilder::Build(*plan, root); }};
        root = &Instantiate(level, OFFSET, Quaternion::identity());
    }
    static constexpr Vector3 OFFSET{100, 0, 0};
    Engine engine;
    std::shared_ptr<const CityPlan> plan;
    GameObject* root = nullptr;
};

TEST_F(CityBuilderTest, TaggedGroupsHaveOneChildPerPoint) {
    struct Group {
        const char* tag;
        // Refers to the list inside the plan, which the fixture keeps alive for the whole test.
        const std::vector<Vector3>& points;
    } groups[] = {{"EnemyPoints", plan->enemyPoints},
                  {"MobsPoints", plan->mobsPoints},
                  {"InterestsPoints", plan->interestsPoints}};
    for (const Group& g : groups) {
        GameObject* group = GameObject::FindWithTag(g.tag);
        ASSERT_NE(group, nullptr) << g.tag;
        std::vector<GameObject*> tagged;
        GameObject::FindGameObjectsWithTag(g.tag, tagged);
        // Only the group itself may carry the tag. A tag on its children as well would raise this
        // count above one.
        EXPECT_EQ(tagged.size(), 1u) << g.tag;
        ASSERT_EQ(group->transform().childCount(), static_cast<int>(g.points.size())) << g.tag;
        for (int i = 0; i < group->transform().childCount(); ++i)
            ExpectNear(group->transform().GetChild(i).position(), g.points[static_cast<std::size_t>(i)] + OFFSET,
                       g.tag);
    }
}

TEST_F(CityBuilderTest, ABuildingStandsOnItsRoofCentreWithItsSpotsWhereAuthored) {
    std::vector<CityBuilding*> buildings;
    root->GetComponentsInChildren(buildings);
    ASSERT_EQ(buildings.size(), 2u);
    // Index 1 is used on both sides, so the components have to come back in the order of the
    // plan's buildings.
    const CityBuilding& turned = *buildings[1];
    const CityPlan::Building& authored = plan->buildings[1];
    EXPECT_EQ(turned.buildingType, BuildingTypes::Large);
    EXPECT_FALSE(turned.fireOnStart);
    EXPECT_FLOAT_EQ(turned.maxFireScale, 2);
    EXPECT_FLOAT_EQ(turned.smokeScaleInc, 1.5f);
    EXPECT_EQ(turned.footprint, (Vector2{15, 11}));
    ExpectNear(turned.transform().position(), authored.position + Vector3{0, 20, 0} + OFFSET, "roof");
    const MeshRenderer* walls = turned.GetComponent<MeshRenderer>();
    ASSERT_NE(walls, nullptr);
    // The building's origin is at roof height, so its walls hang below it: 20 high with their
    // centre 10 down, they reach from 20 to 0. The size stays in the building's own axes, whatever
    // its turn.
    EXPECT_EQ(walls->size, (Vector3{15, 20, 11}));
    EXPECT_EQ(walls->offset, (Vector3{0, -10, 0}));

    // The walls are solid from the ground to the roof.
    const BoxCollider* solid = buildings[0]->GetComponent<BoxCollider>();
    ASSERT_NE(solid, nullptr);
    EXPECT_FALSE(solid->isTrigger());
    // The box is 8 by 8 and 7 high around (-20, 20) on the ground; with the offset its x range
    // becomes 76 to 84.
    ExpectNear(solid->bounds().min(), Vector3{-24, 0, 16} + OFFSET, "walls' lower corner");
    ExpectNear(solid->bounds().max(), Vector3{-16, 7, 24} + OFFSET, "walls' upper corner");

    ASSERT_EQ(turned.enemyPoints.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const Transform& spot = *turned.enemyPoints[i];
        EXPECT_TRUE(spot.IsChildOf(turned.transform()));
        // Spots are authored in city coordinates, not relative to the building, so being children
        // of a turned object 20 above the ground must not move them.
        ExpectNear(spot.position(), authored.enemyPoints[i].position + OFFSET, "rival spot");
        // Compares directions instead of angles, so that equal facings such as 270 and -90 degrees
        // count as the same.
        ExpectNear(spot.forward(), Quaternion::Euler(0, authored.enemyPoints[i].facing, 0) * Vector3::forward(),
                   "rival spot facing");
    }
    ASSERT_NE(turned.spawnPoint, nullptr);
    ExpectNear(turned.spawnPoint->position(), authored.spawnPoint.position + OFFSET, "spawn point");
}

TEST_F(CityBuilderTest, TheRootCarriesTheLevelSettingsAndPlayerStart) {
    const CityLevel* city = root->GetComponent<CityLevel>();
    ASSERT_NE(city, nullptr);
    EXPECT_EQ(city->groundSize, (Vector2{100, 80}));
    EXPECT_EQ(city->firesOnStartCount, 1);
    EXPECT_EQ(city->enemiesCount, 2);
    ASSERT_NE(city->playerStart, nullptr);
    // The authored start (0, 0, -30) lands at (100, 0, -30) in the world.
    ExpectNear(city->playerStart->position(), Vector3{0, 0, -30} + OFFSET, "player start");
    ExpectNear(city->playerStart->forward(), Vector3::right(), "player facing");
    ASSERT_NE(root->transform().Find("Finish"), nullptr);
    Transform* keys = root->transform().Find("Keys");
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->childCount(), 1);
}

}  // namespace
}  // namespace brigade::test
