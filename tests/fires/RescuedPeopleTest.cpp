/*
 * Follows rescued people from the building's door until they join the player's team. The spawner
 * creates them from the real mob template with the loaded tuning, and running frames moves them on
 * from rescued to pedestrian, and to inactive when they are far from the player. The tests find
 * the mobs by scanning the scene's components, so they check what was really created. The spawn
 * tests look at the mobs before a frame has run, while the life-cycle test depends on the tuned
 * run time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "content/CrownTemplate.h"
#include "content/MobTemplate.h"
#include "content/PlayerTemplate.h"
#include "content/Tuning.h"
#include "fires/RescuedMobSpawner.h"
#include "platform/animation/TweenSystem.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Screen.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/PlayerController.h"
#include "teams/CharactersGameDataPool.h"
#include "teams/MobController.h"
#include "world/SceneResources.h"

namespace brigade::test {
namespace {

// A building's spawn point facing +z with the game's own mob template, and
// the camera looking down on the square around it.
class RescuedPeopleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ContentFault fault;
        // The tuning comes first because the mob template below is made from its values.
        ASSERT_TRUE(Tuning::LoadInstance(fault)) << fault.Message();
        Screen::SetSize(1080, 1080);
        engine.AddSystem(std::make_unique<PhysicsWorld>());
        engine.AddSystem(std::make_unique<TweenSystem>());
        Scene& scene = engine.scene();
        GameObject& view = scene.CreateGameObject("Main Camera");
        view.SetTag(Camera::MAIN_CAMERA_TAG);
        view.transform().SetPosition({0, 50, 0});
        view.transform().SetEulerAngles({90, 0, 0});
        Camera& camera = view.AddComponent<Camera>();
        camera.SetOrthographic(true);
        camera.SetOrthographicSize(20);
        // Matches the square 1080 by 1080 screen set above.
        camera.SetAspect(1);
        scene.CreateGameObject("Pool").AddComponent<CharactersGameDataPool>();
        SceneResources& resources = scene.CreateGameObject("SceneResources").AddComponent<SceneResources>();
        resources._mob = MobTemplate::Create(Tuning::instance->mob);
        resources.crown = CrownTemplate::Crown();
        resources.freeMobColor = Material::Create("Free", Color::FromBytes(200, 200, 200));
        resources.playerColor = Material::Create("Player", Color::FromBytes(213, 94, 0));

        GameObject& building = scene.CreateGameObject("Building");
        spawner = &building.AddComponent<RescuedMobSpawner>();
        spawner->spawnPoint = &scene.CreateGameObject("Door", &building.transform()).transform();
        // The door is off the origin and turned by 30 degrees, so a spawner that ignored the spawn
        // point's position or heading would fail the checks on both.
        spawner->spawnPoint->SetPositionAndRotation({0, 0, 2}, Quaternion::Euler(0, 30, 0));
    }

    std::vector<MobController*> Mobs() {
        std::vector<MobController*> mobs;
        for (Component* c : engine.scene().components())
            if (auto* mob = dynamic_cast<MobController*>(c)) mobs.push_back(mob);
        return mobs;
    }
    void Run(float seconds) {
        // The small slack absorbs rounding in the summed time. Run(0.1f) with steps of 0.02 s
        // gives five frames, where a sum just under 0.1 would otherwise add a sixth.
        for (float t = 0; t < seconds - 1e-4f; t += Time::fixedDeltaTime()) engine.Frame(Time::fixedDeltaTime());
    }

    Engine engine;
    RescuedMobSpawner* spawner = nullptr;
};

TEST_F(RescuedPeopleTest, ALargeBuildingReleasesFiveWithFiveDifferentHeadings) {
    spawner->Spawn(BuildingTypes::Large, false);
    // No frame has run since the spawn, so the mobs still stand exactly at the door with the
    // heading they were given.
    std::vector<MobController*> mobs = Mobs();
    ASSERT_EQ(mobs.size(), 5u);
    std::set<int> offsets;
    for (MobController* mob : mobs) {
        EXPECT_EQ(mob->MobType(), MobTypes::Rescued);
        EXPECT_NEAR(Vector3::Distance(mob->transform().position(), {0, 0, 2}), 0, 1e-4f);
        // Takes the signed shortest turn from the door's heading, so a yaw of 350 degrees reads as
        // -40 and not as 320.
        const float offset = Mathf::DeltaAngle(30, mob->transform().eulerAngles().y);
        EXPECT_TRUE(std::any_of(RescuedMobSpawner::HEADING_OFFSETS.begin(), RescuedMobSpawner::HEADING_OFFSETS.end(),
                                [&](float o) { return std::abs(o - offset) < 0.01f; }))
            << offset;
        // Rounding to whole degrees lets the set drop equal headings despite float noise. Five
        // entries for five mobs then mean that no heading was used twice.
        offsets.insert(static_cast<int>(std::lround(offset)));
    }
    EXPECT_EQ(offsets.size(), 5u);
}

TEST_F(RescuedPeopleTest, SizesAndUnknownTypes) {
    EXPECT_EQ(RescuedMobSpawner::RescuedCount(BuildingTypes::Small), 2);
    EXPECT_EQ(RescuedMobSpawner::RescuedCount(BuildingTypes::Medium), 3);
    // A value outside the known sizes must release nobody.
    spawner->Spawn(static_cast<BuildingTypes>(7), true);
    EXPECT_TRUE(Mobs().empty());
}

// The rescued run off, become pedestrians near the player, go quiet far
// from it, and joining the player's team pays exactly one point.
TEST_F(RescuedPeopleTest, RunOffBecomePedestriansAndPayOnePointWhenThePlayerTakesThem) {
    // The leader stands behind the door, which faces mostly along +z, so the rescued run away from
    // it and aren't picked up by chance.
    PlayerController* player = Instantiate(PlayerTemplate::Leader(), {0, 0, -6}).GetComponent<PlayerController>();
    ASSERT_NE(player, nullptr);
    spawner->Spawn(BuildingTypes::Small, true);
    // The extra 0.1 s carries the mobs past the end of their run, so the change to pedestrian has
    // happened by the time they are checked.
    Run(Tuning::instance->mob.resqueRunTime + 0.1f);
    std::vector<MobController*> mobs = Mobs();
    ASSERT_EQ(mobs.size(), 2u);
    for (MobController* mob : mobs) {
        EXPECT_EQ(mob->MobType(), MobTypes::Pedepedestrian);
        // The door is at z = 2, so passing 4 means more than two units gained along z even with
        // the headings spread out.
        EXPECT_GT(mob->transform().position().z, 4.0f);  // ran about 2.7 units/s away from the door
    }

    // Measured from the leader's starting place at z = -6, this is about 80.2 units away and the
    // later spot at x = 70 about 70.3. The distance at which a mob goes quiet must lie between the
    // two, so tuning it outside that range breaks this test.
    mobs[1]->transform().SetPosition({80, 0, 0});
    Run(0.1f);
    EXPECT_EQ(mobs[1]->MobType(), MobTypes::Inactive);
    // Coming back into range must wake the same mob, so being inactive isn't final.
    mobs[1]->transform().SetPosition({70, 0, 0});
    Run(0.1f);
    EXPECT_EQ(mobs[1]->MobType(), MobTypes::Pedepedestrian);

    const int before = player->Score();
    // Calls the contact handler directly with the leader's own collider, so the result doesn't
    // depend on steering the two into each other. The first mob is used because the second has
    // been moved far away.
    mobs[0]->OnLeaderTriggerEnter(*player->gameObject().GetComponent<CapsuleCollider>());
    EXPECT_EQ(mobs[0]->MobType(), MobTypes::PlayerTeamMember);
    // Compared with the score just before the contact, so points gained earlier don't matter.
    EXPECT_EQ(player->Score(), before + 1);
}

}  // namespace
}  // namespace brigade::test
