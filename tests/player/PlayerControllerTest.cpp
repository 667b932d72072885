/*
 * A full player scene is run, and each test changes the team, pays for a fire or brings in a rival
 * jet, then checks everything that should follow. Team size feeds speed, water force, jet scale,
 * camera and counter; fire payments enter through the water collider and spread to score,
 * leaderboard, messages and crown. A hit by a bigger team starts a timed sequence of knockout,
 * removal and game over menu. Many checks follow a call with no frame between, so those effects
 * must happen within the call itself.
 */
#include <gtest/gtest.h>

#include "PlayerScene.h"
#include "camera/CameraFolower.h"
#include "flow/GameController.h"
#include "flow/GameData.h"
#include "platform/animation/Animator.h"
#include "platform/core/Transform.h"
#include "platform/graphics/CharacterFigure.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/TextMesh.h"
#include "teams/CollisionController.h"
#include "teams/WaterColliderController.h"
#include "ui/CrownController.h"
#include "ui/MembersCounter.h"
#include "ui/MenuController.h"
#include "ui/Message.h"
#include "ui/RadialBarController.h"
#include "ui/UIController.h"
#include "world/SceneResources.h"

namespace brigade::test {
namespace {

class PlayerControllerTest : public PlayerScene {
protected:
    // One frame runs before each test body, so the tests start from a scene that has already
    // updated once.
    PlayerControllerTest() { Frame(); }

    // Texts of the messages now visible; inactive objects and messages without a text component
    // are left out.
    std::vector<std::string> Messages() {
        std::vector<std::string> out;
        for (const auto& go : engine.scene().objects()) {
            const Message* m = go->GetComponent<Message>();
            if (m && go->activeInHierarchy() && m->messageText) out.push_back(m->messageText->text());
        }
        return out;
    }
    WaterColliderController& Water() const { return *player->waterPressureCollider; }
    bool JetBlinks() const {
        return player->waterPressureParticlesAnimator->GetCurrentAnimatorStateInfo(0).IsName("Blink");
    }
    // Looks through the whole chain of open menus, so a menu counts as shown even when it is not
    // the last one opened. MenuController::instance must exist.
    bool MenuShown(MenuTypes menu) const {
        const auto& chain = MenuController::instance->MenuOpenChain();
        return std::find(chain.begin(), chain.end(), menu) != chain.end();
    }
    // Places the jet on the player, one unit above its position, and runs a frame so that physics
    // can report the contact to the detector.
    void Hit(BoxCollider& jet) {
        jet.transform().SetPosition(player->Transform().position() + Vector3{0, 1, 0});
        Frame();
    }
};

TEST_F(PlayerControllerTest, BeforeTheFirstRecruitTheLeaderIsWiredAndListedWithNothing) {
    ASSERT_NE(player, nullptr);
    CommandLeader& team = *player->leaderController;
    EXPECT_EQ(team.LeaderId(), ColliderId::Of(*player->waterPressureCollider->Collider()));
    EXPECT_TRUE(team.Enableb());
    EXPECT_EQ(team.LeaderType(), MobTypes::PlayerTeamMember);
    EXPECT_EQ(CharactersGameDataPool::instance->GetLeaderController(team.LeaderId()), &team);
    // The leader can be looked up by two ids, that of its water collider and that of its game
    // object, and both must give the same controller.
    EXPECT_EQ(CharactersGameDataPool::instance->GetLeaderController(ObjectId::Of(player->gameObject())), &team);
    EXPECT_NE(LeaderboardController::instance->row1->nameText->text().find("YOU"), std::string::npos);
    EXPECT_EQ(player->Score(), 0);
    // The counter includes the leader, so it reads 1 with no followers.
    EXPECT_EQ(player->membersCounter->countText->text(), "1");
    EXPECT_EQ(player->FiresComplete(), 0);
    EXPECT_EQ(GameData::PlayerFireCompleteCount(), 0);
    EXPECT_EQ(player->waterPressureColliderTransform->localScale(), Vector3::one());
    EXPECT_FLOAT_EQ(player->moveController->MoveSpeed(), 7);
    EXPECT_EQ(player->colorRender->material, SceneResources::instance->PlayerColor());
    EXPECT_EQ(player->gameObject().GetComponent<CameraFolower>(), nullptr);
    EXPECT_TRUE(player->cameraFollower->IsActive());
}

TEST_F(PlayerControllerTest, TeamSizeRetunesSpeedWaterJetAndCamera) {
    struct Row {
        int n;
        float speedBonus, waterForce, growth;
    };
    // Rows sit on both sides of the points where the step changes. Speed gains 0.3 per follower up
    // to 5, then 0.2 up to 10, then 0.005: 11 followers give 1.5 + 1.0 + 0.005 = 2.505. Water
    // force gains an even 0.005 each.
    const Row table[] = {{1, 0.3f, 10.005f, 0.5f},     {2, 0.6f, 10.01f, 1.0f},  {5, 1.5f, 10.025f, 1.9f},
                         {6, 1.7f, 10.03f, 2.1f},      {10, 2.5f, 10.05f, 2.9f}, {11, 2.505f, 10.055f, 3.07f},
                         {29, 2.595f, 10.145f, 5.19f}, {30, 2.6f, 10.15f, 5.24f}};
    // Taken with no followers yet, since the camera offset is checked as this base plus 0.15 per
    // follower.
    const Vector3 shiftBase = player->cameraFollower->Shift();
    std::vector<Recruit*> chain;
    for (const Row& row : table) {
        // Adds just the difference, so one team grows through all the rows. The rows must
        // therefore be in ascending order, and the first must add someone, because chain.back() is
        // read below.
        for (Recruit* r : AddRecruits(row.n - static_cast<int>(chain.size()))) chain.push_back(r);
        SCOPED_TRACE(row.n);
        ASSERT_EQ(player->MembersCount(), row.n);
        EXPECT_NEAR(PlayerController::SpeedBonus(row.n), row.speedBonus, 1e-4f);
        EXPECT_NEAR(player->moveController->MoveSpeed(), 7 + row.speedBonus, 1e-4f);
        EXPECT_NEAR(chain.back()->ActorDataForChain().MoveSpeedForChainFollowers(), 7 + row.speedBonus, 1e-4f);
        EXPECT_NEAR(player->WaterForce(), row.waterForce, 1e-4f);
        EXPECT_NEAR(PlayerController::WaterGrowth(row.n), row.growth, 1e-4f);
        const Vector3 jet = player->waterPressureColliderTransform->localScale();
        // The jet widens more slowly than it lengthens: with 2 followers growth is 1.0, so x and y
        // are about 1.71 while z is 2.
        EXPECT_NEAR(jet.x, row.growth / 1.4f + 1, 1e-4f);
        EXPECT_NEAR(jet.y, row.growth / 1.4f + 1, 1e-4f);
        EXPECT_NEAR(jet.z, row.growth + 1, 1e-4f);
        EXPECT_NEAR(player->waterPressureParticlesTransform->localScale().x, row.growth - 0.05f + 1, 1e-4f);
        EXPECT_NEAR(player->cameraFollower->Shift().y, shiftBase.y + row.n * 0.15f, 1e-4f);
        EXPECT_EQ(player->membersCounter->countText->text(), std::to_string(row.n + 1));
        // Compared exactly, without a tolerance: the last follower must have the very speed that
        // the player hands to the first link.
        EXPECT_EQ(chain.back()->ActorDataForChain().MoveSpeedForChainFollowers(),
                  player->actorDataForChainConnect->MoveSpeedForChainFollowers());
    }
}

TEST_F(PlayerControllerTest, LosingTheLastFollowerRestoresTheBaseButTheSprayIsSmaller) {
    std::vector<Recruit*> chain = AddRecruits(1);
    chain[0]->HitByWater();
    ASSERT_EQ(player->MembersCount(), 0);
    EXPECT_EQ(player->waterPressureColliderTransform->localScale(), Vector3::one());
    // Growth is 0 without followers, but the particles' scale is growth - 0.05 + 1, which leaves
    // 0.95 while the collider returns to exactly 1.
    EXPECT_FLOAT_EQ(player->waterPressureParticlesTransform->localScale().z, 0.95f);
    EXPECT_FLOAT_EQ(player->moveController->MoveSpeed(), 7);
    EXPECT_FLOAT_EQ(player->WaterForce(), 10);
    EXPECT_EQ(player->membersCounter->countText->text(), "1");
}

TEST_F(PlayerControllerTest, JetBlinksOnChangesAtThreeFollowersOrFewer) {
    std::vector<Recruit*> chain = AddRecruits(3);
    EXPECT_TRUE(JetBlinks());
    // Frames takes seconds, and one second is enough for the blink to end.
    Frames(1);
    EXPECT_FALSE(JetBlinks());
    // A fourth follower puts the team above the limit of three, so this change starts no blink.
    chain.push_back(AddRecruits(1).front());
    EXPECT_FALSE(JetBlinks());
    chain.back()->HitByWater();  // the last one: 3 left
    EXPECT_TRUE(JetBlinks());
}

TEST_F(PlayerControllerTest, FirePaymentsReachScoreBoardsMessagesAndTheHud) {
    // The flag tells whether the fire is out: false pays the points but leaves both fire counts
    // alone.
    Water().OnWaterExtinguishFireFinishScore(1, false);
    EXPECT_EQ(player->Score(), 1);
    EXPECT_EQ(GameData::Score(), 1);
    EXPECT_EQ(LeaderboardController::instance->MaxScore(), 1);
    EXPECT_EQ(player->FiresComplete(), 0);
    EXPECT_EQ(GameData::PlayerFireCompleteCount(), 0);

    Water().OnWaterExtinguishFireFinishScore(25, true);
    EXPECT_EQ(player->Score(), 26);
    EXPECT_EQ(GameData::Score(), 26);
    EXPECT_EQ(LeaderboardController::instance->row1->scoreText->text(), "26");
    EXPECT_EQ(player->FiresComplete(), 1);
    EXPECT_EQ(GameData::PlayerFireCompleteCount(), 1);
    // No frame has run between the two payments, so both messages are still up, one for each
    // payment rather than a single sum.
    const std::vector<std::string> shown = Messages();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "+1"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "+25"), shown.end());
}

TEST_F(PlayerControllerTest, FireBarShowsWhileWaterWorksAndHidesWhenItLeaves) {
    GameObject& bar = player->fireHealthBarController->radialBarCanvas->gameObject();
    EXPECT_FALSE(bar.activeSelf());
    // The bar follows these calls at once, without waiting for a frame.
    Water().OnWaterExtinguishFire(40, 100);
    EXPECT_TRUE(bar.activeSelf());
    Water().OnWaterExtinguishFireCancel();
    EXPECT_FALSE(bar.activeSelf());
}

TEST_F(PlayerControllerTest, CrownShowsOnATieWithARivalAndGoesWhenOvertaken) {
    LeaderboardController& board = *LeaderboardController::instance;
    board.AddColor("Rival", Color(0, 0, 1));
    Water().OnWaterExtinguishFireFinishScore(5, false);
    EXPECT_TRUE(player->crownController->IsShown());
    // Level at 5 each: a tie does not take the crown from the player, only a higher score does.
    board.ChangeScore("Rival", 5);
    EXPECT_TRUE(player->crownController->IsShown());
    board.ChangeScore("Rival", 6);
    EXPECT_FALSE(player->crownController->IsShown());
}

TEST_F(PlayerControllerTest, OnlyAJetOfABiggerTeamKnocksTheLeaderOut) {
    AddRecruits(2);
    // Two against two followers is a tie, and a tie leaves the player untouched.
    BoxCollider& equal = RivalJet(2);
    Hit(equal);
    EXPECT_FALSE(player->moveController->IsMoveDisabled());
    EXPECT_EQ(player->MembersCount(), 2);
    EXPECT_EQ(GameData::Kills(), 0);
    // The player's own jet maps to its own team, which is never bigger.
    EXPECT_FALSE(player->CheckEnemyDangerous(player->leaderController->LeaderId()));

    // Three against two is enough. The hit takes away control and all followers at once, while the
    // removal of the character is only scheduled, as the pending DestroyCharacter shows.
    BoxCollider& bigger = RivalJet(3);
    Hit(bigger);
    EXPECT_TRUE(player->moveController->IsMoveDisabled());
    EXPECT_FALSE(player->leaderController->Enableb());
    EXPECT_EQ(player->MembersCount(), 0);
    EXPECT_EQ(GameData::Kills(), 1);
    EXPECT_TRUE(player->IsInvoking("DestroyCharacter"));
    // The detector is switched off so that later jets raise no new contact.
    EXPECT_FALSE(player->waterpressureDetector->collider->enabled());
    EXPECT_TRUE(player->mainAnimator->GetBool("isFly"));
    EXPECT_TRUE(player->mainRigidbody->useGravity());
    // With gravity on and no constraints left, physics is free to throw the body about.
    EXPECT_EQ(player->mainRigidbody->constraints(), RigidbodyConstraints::None);
}

TEST_F(PlayerControllerTest, SecondJetAfterTheHitIsIgnored) {
    // With no followers, a jet of a team of one is already bigger.
    Hit(RivalJet(1));
    ASSERT_EQ(GameData::Kills(), 1);
    // Straight through the relay, as if the switched-off detector still reported.
    player->waterpressureDetector->OnTriggerEnter(RivalJet(4));
    // A team of 4 would count as dangerous, so the unchanged count shows that the earlier hit
    // itself blocks the second.
    EXPECT_EQ(GameData::Kills(), 1);
}

TEST_F(PlayerControllerTest, GameOverMenuOpensThreeSecondsAndThreeTenthsAfterTheHit) {
    Hit(RivalJet(1));
    // The checks stand on both sides of each deadline, at 2.2 and 2.35 s for the removal and at
    // 3.25 and 3.35 s for the menu, so a frame of rounding does not decide the result.
    Frames(2.2f);
    EXPECT_NE(CharactersGameDataPool::instance->GetLeaderController(player->leaderController->LeaderId()), nullptr);
    Frames(0.15f);  // 2.35 s: removed, menu on its way
    EXPECT_EQ(CharactersGameDataPool::instance->GetLeaderController(player->leaderController->LeaderId()), nullptr);
    EXPECT_FALSE(MenuShown(MenuTypes::GameOver));
    Frames(0.9f);  // 3.25 s
    EXPECT_FALSE(MenuShown(MenuTypes::GameOver));
    Frames(0.1f);  // 3.35 s
    EXPECT_TRUE(MenuShown(MenuTypes::GameOver));
    // Out of every subscription: the jet pays nothing any more.
    Water().OnWaterExtinguishFireFinishScore(10, false);
    EXPECT_EQ(player->Score(), 0);
}

TEST_F(PlayerControllerTest, ReloadWithinTheRemovalDelayCancelsIt) {
    Hit(RivalJet(1));
    Frames(1);
    // Keeps hold of the old controller across the reload; the Ref tests false once that object is
    // destroyed.
    const Ref<PlayerController> knockedOut = player;
    SceneManager::LoadScene(GameScene::INDEX);
    Frame();
    EXPECT_FALSE(knockedOut);
    ASSERT_NE(PlayerController::instance.get(), nullptr);
    // Over four seconds after the hit in total, past the 3.3 s at which the menu would have
    // opened, so a removal that survived the reload would show here.
    Frames(3);
    ASSERT_TRUE(MenuController::instance);
    EXPECT_FALSE(MenuShown(MenuTypes::GameOver));
    // The new player starts with its movement enabled and takes over nothing from the knockout.
    EXPECT_FALSE(PlayerController::instance->moveController->IsMoveDisabled());
}

}  // namespace
}  // namespace brigade::test
