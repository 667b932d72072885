/*
 * Holds the level files in the resources to the rules the game relies on. Each level is loaded
 * through the same loader, then checked for size, enough buildings, fires, spawn points and keys,
 * for colours that stay apart from the teams', and for a baked navigation mesh equal to a new
 * build. Two further tests look at the set as a whole: the number of files and settings, and that
 * no two cities share a layout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "content/CityBuilder.h"
#include "content/LevelFile.h"
#include "content/LevelSettingsFile.h"
#include "content/Tuning.h"
#include "platform/core/Resources.h"
#include "platform/navigation/NavMeshBake.h"

namespace brigade::test {
namespace {

// Levels are numbered from 0, so the files run from Level0 to Level7. Adding a level means raising
// this, adding its time to the settings and baking its mesh.
constexpr int SHIPPED_LEVELS = 8;

float ColourDistance(const Color& a, const Color& b) {
    // Straight-line distance in red, green and blue, with alpha left out: 0 for equal colours,
    // about 1.73 from black to white.
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

std::shared_ptr<const CityPlan> LoadShipped(int n) {
    ContentFault fault;
    std::shared_ptr<const CityPlan> plan = LevelFile::Load("Levels/Level" + std::to_string(n), fault);
    EXPECT_TRUE(plan) << fault.Message();
    // Null after a failed load. The failure is already recorded with its reason, but callers still
    // have to stop before using the plan.
    return plan;
}

TEST(ShippedLevelsTest, TheCatalogueHasEightLevelsEachWithItsLevelTime) {
    EXPECT_EQ(Resources::ListNames("Levels", ".json").size(), static_cast<std::size_t>(SHIPPED_LEVELS));
    std::vector<std::string> faults;
    std::optional<std::vector<LevelSetting>> settings = LevelSettingsFile::Load(faults);
    ASSERT_TRUE(settings);
    EXPECT_TRUE(faults.empty()) << faults.front();
    // One setting for each level, so no level is left without a time of its own.
    EXPECT_EQ(settings->size(), static_cast<std::size_t>(SHIPPED_LEVELS));
}

class ShippedLevelTest : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevelTest, LoadsAndHasWhatTheRulesNeed) {
    std::shared_ptr<const CityPlan> plan = LoadShipped(GetParam());
    ASSERT_TRUE(plan);
    for (float side : {plan->groundSize.x, plan->groundSize.y}) {
        EXPECT_GE(side, 150);
        EXPECT_LE(side, 250);
    }
    EXPECT_GE(plan->buildings.size(), 25u);
    EXPECT_LE(plan->buildings.size(), 45u);
    std::set<BuildingTypes> sizes;
    int candidates = 0;
    for (const CityPlan::Building& b : plan->buildings) {
        sizes.insert(b.buildingType);
        candidates += b.fireOnStart ? 1 : 0;
    }
    // A set keeps each type once, so its size is the number of different types used.
    EXPECT_EQ(sizes.size(), 3u) << "every size of building";
    EXPECT_GE(candidates, plan->firesOnStartCount) << "enough candidates for the opening fires";

    // Rivals start where the player cannot see them, with spare points for
    // the replacements; the camera sees far less than 60 units around the start.
    const Vector3 start = plan->playerStart.position;
    auto farFromStart = std::count_if(plan->enemyPoints.begin(), plan->enemyPoints.end(),
                                      [&](const Vector3& p) { return Vector3::Distance(p, start) > 60; });
    // With 5 rivals, for example, at least 8 points must lie more than 60 units away.
    EXPECT_GE(farFromStart, plan->enemiesCount + 3);
    EXPECT_GE(plan->mobsPoints.size(), 40u);
    EXPECT_GE(plan->interestsPoints.size(), 30u);
    EXPECT_GE(plan->keys.size(), 1u);
}

TEST_P(ShippedLevelTest, BuildingColoursNeverPassForATeamColour) {
    std::shared_ptr<const CityPlan> plan = LoadShipped(GetParam());
    ASSERT_TRUE(plan);
    ContentFault fault;
    std::optional<Tuning> tuning = Tuning::Load(fault);
    ASSERT_TRUE(tuning) << fault.Message();
    std::vector<Color> teams = tuning->colors.rivals;
    // The player's colour joins the rivals' in this copy, so one loop covers all the teams.
    teams.push_back(tuning->colors.player);
    for (std::size_t i = 0; i < plan->buildings.size(); ++i)
        for (const Color& team : teams)
            EXPECT_GT(ColourDistance(plan->buildings[i].color, team), 0.3f) << "buildings[" << i << "]";
}

// A level start installs the baked mesh only when its input is the level's
// own, but a stale bake would still cost every start a build.
TEST_P(ShippedLevelTest, BakedNavMeshIsAFreshBuildOfTheLevel) {
    std::shared_ptr<const CityPlan> plan = LoadShipped(GetParam());
    ASSERT_TRUE(plan);
    const std::string level = "Level" + std::to_string(GetParam());
    // Added to the failure messages, since the usual cause is a level edited without baking again.
    const std::string rebake = "; run scripts/bake-navmeshes and commit resources/NavMeshes";
    // The same input goes to the reading and to the new build, so a difference can only come from
    // the baked file.
    const NavMeshInput input = CityBuilder::NavMeshInputOf(*plan, Vector3::zero());
    std::string fault;
    std::optional<std::filesystem::path> file = Resources::Resolve(CityBuilder::BakedNavMeshName(level), &fault);
    ASSERT_TRUE(file) << fault << rebake;
    NavMeshBuilder::TileData baked, fresh;
    ASSERT_TRUE(NavMeshBake::Read(*file, input, baked, fault)) << file->string() << ": " << fault << rebake;
    ASSERT_TRUE(NavMeshBuilder::Build(input, fresh, fault)) << fault;
    // The sizes are compared first, so the byte comparison cannot run past the end of a shorter
    // buffer. Equal bytes also require that building twice from one input gives the same result.
    EXPECT_TRUE(baked.size == fresh.size &&
                std::equal(baked.bytes.get(), baked.bytes.get() + baked.size, fresh.bytes.get()))
        << file->string() << " differs from a fresh build" << rebake;
}

// The end of Range is left out, so this gives 0 to 7.
INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelTest, ::testing::Range(0, SHIPPED_LEVELS));

TEST(ShippedLevelsTest, EveryCityHasItsOwnStreets) {
    std::vector<std::vector<float>> layouts;
    for (int n = 0; n < SHIPPED_LEVELS; ++n) {
        std::shared_ptr<const CityPlan> plan = LoadShipped(n);
        ASSERT_TRUE(plan);
        // The ground size followed by four numbers per street, its two ends in x and z; height is
        // left out, since it does not change the plan of the streets.
        std::vector<float> layout{plan->groundSize.x, plan->groundSize.y};
        for (const CityPlan::Street& s : plan->streets)
            layout.insert(layout.end(), {s.from.x, s.from.z, s.to.x, s.to.z});
        layouts.push_back(std::move(layout));
    }
    // Starting b after a compares each pair once, 28 pairs for 8 levels, and never a level with
    // itself.
    for (int a = 0; a < SHIPPED_LEVELS; ++a)
        for (int b = a + 1; b < SHIPPED_LEVELS; ++b) EXPECT_NE(layouts[a], layouts[b]) << a << " and " << b;
}

}  // namespace
}  // namespace brigade::test
