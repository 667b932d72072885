#include <gtest/gtest.h>

#include "flow/EventController.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"
#include "ui/FinishLeaderBoardController.h"
#include "ui/FinishLeaderboardRow.h"
#include "ui/LeaderboardController.h"
#include "ui/LeaderboardLayout.h"
#include "ui/LeaderboardRow.h"
#include "ui/MembersCounter.h"
#include "ui/NameController.h"
#include "ui/OverheadWidgetsLayout.h"
#include "ui/RadialBarController.h"

namespace brigade::test {
namespace {

class LayoutsTest : public ::testing::Test {
protected:
    Transform& Canvas() {
        GameObject& go = scene.CreateGameObject("Canvas");
        go.AddComponent<RectTransform>();
        go.AddComponent<brigade::Canvas>();
        return go.transform();
    }
    Engine engine;
    Scene& scene = engine.scene();
};

TEST_F(LayoutsTest, LiveBoardSitsInTheTopLeftCornerWithItsRowsWired) {
    scene.BeginBuild();
    LeaderboardController& board = LeaderboardLayout::BuildLive(Canvas());
    scene.EndBuild();
    Rect area = board.GetComponent<RectTransform>()->canvasRect();
    EXPECT_LT(area.x, 100.0f);
    EXPECT_GT(area.y + area.height, 1820.0f);

    for (const char* team : {"Ann", "Bob", "Cid", "YOU"}) {
        board.AddColor(team, Color(1, 0, 0));
        board.ChangeScore(team, team[0] == 'Y' ? 0 : 10);
    }
    EXPECT_EQ(board.row3->nameText->text(), "#3 Cid");
    EXPECT_TRUE(board.row3->rowImage->IsDrawn());
    EXPECT_EQ(board.playerLastRow->nameText->text(), "#4 YOU");
    EXPECT_TRUE(board.playerLastRow->nameText->IsDrawn());
    // The player's row is below the third.
    EXPECT_LT(board.playerLastRow->GetComponent<RectTransform>()->canvasRect().y,
              board.row3->GetComponent<RectTransform>()->canvasRect().y);
}

TEST_F(LayoutsTest, FinishTableFillsItsRowsInTheMenuArea) {
    scene.BeginBuild();
    GameObject& host = scene.CreateGameObject("Results");
    RectTransform& area = scene.CreateGameObject("Area", &Canvas()).AddComponent<RectTransform>();
    area.sizeDelta = {900, 700};
    FinishLeaderBoardController& board = LeaderboardLayout::BuildFinish(host, area.transform());
    scene.EndBuild();
    ASSERT_EQ(board.rows.size(), 5u);
    board.AddColor(1, Color(0, 1, 0));
    board.AddFire(1, "YOU", 4);
    board.AddScore(1, "YOU", 120);
    board.EnemyDead(1);
    EventController::LevelEnd_Call();
    FinishLeaderboardRow& first = *board.rows[0];
    EXPECT_TRUE(first.skull->IsDrawn());
    EXPECT_FALSE(first.placeText->IsDrawn());
    EXPECT_EQ(first.firesText->text(), "4");
    EXPECT_FALSE(board.rows[1]->gameObject().activeSelf());
    EXPECT_GE(area.canvasRect().height, board.rows[4]->GetComponent<RectTransform>()->canvasRect().height * 5);
}

TEST_F(LayoutsTest, PlayerAndRivalLabelsEndAtTheSameHeights) {
    GameObject* leaders[2];
    scene.BeginBuild();
    for (int i = 0; i < 2; ++i) {
        leaders[i] = &scene.CreateGameObject(i == 0 ? "Player" : "Rival");
        OverheadWidgetsLayout::Build(*leaders[i], i == 0, 2.2f);
    }
    scene.EndBuild();
    for (GameObject* leader : leaders) {
        NameController& name = *leader->GetComponent<NameController>();
        name.SetName(Color(1, 0.4f, 0));
        leader->GetComponent<MembersCounter>()->SetCount(1);
        EXPECT_FALSE(leader->GetComponent<RadialBarController>()->radialBarCanvas->gameObject().activeSelf());
    }
    engine.Frame(0.0f);
    auto height = [](const Component* part) { return part->transform().position().y; };
    NameController& player = *leaders[0]->GetComponent<NameController>();
    NameController& rival = *leaders[1]->GetComponent<NameController>();
    EXPECT_NEAR(height(player.nameText), height(rival.nameText), 1e-4f);
    EXPECT_NEAR(height(leaders[0]->GetComponent<MembersCounter>()->countText),
                height(leaders[1]->GetComponent<MembersCounter>()->countText), 1e-4f);
    EXPECT_EQ(player.nameText->text(), "YOU");
    EXPECT_FALSE(player.flag->enabled());
}

}  // namespace
}  // namespace brigade::test
