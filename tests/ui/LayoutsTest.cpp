/*
 * Builds the live board, the finish table and the overhead widgets through their layout builders
 * in a real engine, then checks where they land and what they show. Objects are made between
 * BeginBuild and EndBuild, then the controllers are driven by their public calls and frames are
 * run where a tween or a placement needs them. The results are read back as rectangles, texts and
 * colours. The contrast test works on plain colours without a scene, and the close-fight tests add
 * a camera so that widget blocks can be measured in screen pixels.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "flow/EventController.h"
#include "platform/animation/TweenSystem.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/input/Screen.h"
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
#include "ui/OverheadStack.h"
#include "ui/OverheadWidgetsLayout.h"
#include "ui/RadialBarController.h"
#include "ui/TextContrast.h"

namespace brigade::test {
namespace {

// The scene is a reference into the engine, so engine has to stay declared ahead of it.
class LayoutsTest : public ::testing::Test {
protected:
    // Each call makes another canvas, so a test that needs the same one twice keeps the returned
    // reference. The component's name is qualified because this method hides it inside the class.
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
    // Canvas y grows upwards, so the board's top edge is y plus height.
    Rect area = board.GetComponent<RectTransform>()->canvasRect();
    EXPECT_LT(area.x, 100.0f);
    EXPECT_GT(area.y + area.height, 1820.0f);

    // The three rivals tie at 10 and rank in the order they were added, which makes Cid third. YOU
    // has 0, comes fourth and so lands in the separate row.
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

TEST_F(LayoutsTest, PlayersRowPulsesAboutItsLeftEdgeAndStaysOnTheScreen) {
    // The pulse is a tween and advances only with this system in the engine.
    engine.AddSystem(std::make_unique<TweenSystem>());
    scene.BeginBuild();
    LeaderboardController& board = LeaderboardLayout::BuildLive(Canvas());
    scene.EndBuild();
    board.AddColor("YOU", Color(1, 0, 0));
    // Joining with 0 changes no score and starts no pulse, so the rectangle taken next is the row
    // at rest.
    board.ChangeScore("YOU", 0);
    // The pulse scales the row's first child, not the row object, so the child is measured.
    RectTransform& shown = *board.row1->transform().GetChild(0).gameObject().GetComponent<RectTransform>();
    const Rect still = shown.canvasRect();
    board.ChangeScore("YOU", 5);
    for (int i = 0; i < 30; ++i) engine.Frame(0.02f);  // the top of the 0.6 s pulse
    const Rect pulsed = shown.canvasRect();
    // All the growth must go to the right: a row 300 wide becomes 360 with x unchanged. Scaling
    // about the centre would shift x left by 30 and could push the row off the screen.
    EXPECT_NEAR(pulsed.width, still.width * 1.2f, 0.5f);
    EXPECT_NEAR(pulsed.x, still.x, 0.01f);
    EXPECT_GE(pulsed.x, 0.0f);
}

// Whatever colour a rival team has, its texts read on its row at the row's
// brightest: on the live board the row's background over the plate under
// it over a white city, on the finish table the row over white.
TEST_F(LayoutsTest, EveryTeamColourReadsOnItsRowOfEitherBoard) {
    scene.BeginBuild();
    Transform& canvas = Canvas();
    LeaderboardRow& live = *LeaderboardLayout::BuildLive(canvas).row2;
    RectTransform& area = scene.CreateGameObject("Area", &canvas).AddComponent<RectTransform>();
    area.sizeDelta = {900, 700};
    FinishLeaderboardRow& finish =
        *LeaderboardLayout::BuildFinish(scene.CreateGameObject("Results"), area.transform()).rows[1];
    scene.EndBuild();
    const Color plate = live.transform().GetChild(0).gameObject().GetComponent<Image>()->color();
    // Lets one loop test both boards: show puts a team colour on the row, texts are the labels to
    // check, and backdrop is the colour they are read against.
    struct Board {
        const char* name;
        std::function<void(const Color&)> show;
        std::vector<const Text*> texts;
        Color backdrop;
    };
    // The nested calls blend from the inside out: the plate over white, then the row's background
    // over that. Each backdrop is computed once, before any show call, so it holds only while
    // SetPlace leaves a rival's row background unchanged.
    const Board boards[] = {
        {"live",
         [&](const Color& c) { live.SetPlace("Ann", 2, 10, c); },
         {live.nameText, live.scoreText},
         TextContrast::Over(live.rowImage->color(), TextContrast::Over(plate, Color::white()))},
        {"finish",
         [&](const Color& c) { finish.SetPlace("Ann", 2, 10, 3, false, c); },
         {finish.nameText, finish.scoreText, finish.firesText},
         TextContrast::Over(finish.rowImage->color(), Color::white())},
    };
    // Four levels for each of three channels give 64 colours from black to white, each shown on
    // both boards.
    const float levels[] = {0, 0.33f, 0.66f, 1};
    for (const Board& board : boards)
        for (float r : levels)
            for (float g : levels)
                for (float b : levels) {
                    const Color team(r, g, b);
                    board.show(team);
                    for (const Text* text : board.texts)
                        EXPECT_GE(TextContrast::Ratio(text->color(), board.backdrop), TextContrast::READABLE_RATIO)
                            << board.name << " " << r << " " << g << " " << b;
                    // A colour that reads already is kept as it is.
                    if (TextContrast::Ratio(team, board.backdrop) >= TextContrast::READABLE_RATIO) {
                        // Compared exactly: a colour that already passes must come through
                        // untouched, not nearly the same after a conversion.
                        EXPECT_EQ(board.texts[0]->color(), team) << board.name;
                    }
                }
}

TEST(TextContrastTest, RatiosFollowLuminanceAndTintsKeepTheirHue) {
    // The ratio is (lighter luminance + 0.05) / (darker luminance + 0.05), so white on black gives
    // 1.05 / 0.05 = 21 and a colour on itself gives 1.
    EXPECT_NEAR(TextContrast::Ratio(Color::black(), Color::white()), 21.0f, 0.01f);
    EXPECT_NEAR(TextContrast::Ratio(Color(0.3f, 0.6f, 0.1f), Color(0.3f, 0.6f, 0.1f)), 1.0f, 1e-5f);
    // This grey has a luminance of about 0.181, so the ratio is 1.05 / 0.231, just above the 4.5
    // that the adjusted colours below must reach.
    EXPECT_NEAR(TextContrast::Ratio(Color::FromBytes(118, 118, 118), Color::white()), 4.54f, 0.01f);
    const Color navy = Color::FromBytes(20, 30, 110);
    // Readable moves a colour away from its background: navy has to get lighter on black, while
    // the yellow has to get darker on white.
    const Color onDark = TextContrast::Readable(navy, Color::black());
    const Color onLight = TextContrast::Readable(Color::FromBytes(240, 228, 66), Color::white());
    EXPECT_GE(TextContrast::Ratio(onDark, Color::black()), 4.5f);
    EXPECT_GE(TextContrast::Ratio(onLight, Color::white()), 4.5f);
    EXPECT_GT(onDark.b, 2 * onDark.r);  // still a strong blue, only lighter
    // Two dark teams of near hues stay apart: brightened, not washed to pastels.
    const Color wine = TextContrast::Readable(Color::FromBytes(150, 0, 80), Color::black());
    // The source colour has no green at all, so green in the result can only come from mixing in
    // white. Holding it under three tenths of red limits how pale the colour may turn.
    EXPECT_LT(wine.g, 0.3f * wine.r);
    EXPECT_LT(TextContrast::RelativeLuminance(onLight),
              TextContrast::RelativeLuminance(Color::FromBytes(240, 228, 66)));
}

TEST_F(LayoutsTest, FinishTableFillsItsRowsInTheMenuArea) {
    scene.BeginBuild();
    GameObject& host = scene.CreateGameObject("Results");
    RectTransform& area = scene.CreateGameObject("Area", &Canvas()).AddComponent<RectTransform>();
    area.sizeDelta = {900, 700};
    FinishLeaderBoardController& board = LeaderboardLayout::BuildFinish(host, area.transform());
    scene.EndBuild();
    // An assertion that ends the test, since rows are indexed up to 4 below.
    ASSERT_EQ(board.rows.size(), 5u);
    const ObjectId you(1);
    // The team's colour, fires, score and defeat are all recorded under one id, and the rows are
    // read only after the level-end event has been raised.
    board.AddColor(you, Color(0, 1, 0));
    board.AddFire(you, "YOU", 4);
    board.AddScore(you, "YOU", 120);
    board.EnemyDead(you);
    EventController::LevelEnd_Call();
    FinishLeaderboardRow& first = *board.rows[0];
    // The team was reported dead, so its row shows the skull where the place number would be.
    EXPECT_TRUE(first.skull->IsDrawn());
    EXPECT_FALSE(first.placeText->IsDrawn());
    EXPECT_EQ(first.firesText->text(), "4");
    // Only one team was recorded, so the second row has nobody to show and is switched off.
    EXPECT_FALSE(board.rows[1]->gameObject().activeSelf());
    // Five rows of equal height must fit into the area, which leaves each at most 700 / 5 = 140.
    EXPECT_GE(area.canvasRect().height, board.rows[4]->GetComponent<RectTransform>()->canvasRect().height * 5);
}

TEST_F(LayoutsTest, PlayerAndRivalLabelsEndAtTheSameHeights) {
    GameObject* leaders[2];
    scene.BeginBuild();
    for (int i = 0; i < 2; ++i) {
        leaders[i] = &scene.CreateGameObject(i == 0 ? "Player" : "Rival");
        // The same height is passed for both, so a difference measured later comes from the player
        // and rival variants themselves.
        OverheadWidgetsLayout::Build(*leaders[i], i == 0, 2.2f);
    }
    scene.EndBuild();
    for (GameObject* leader : leaders) {
        NameController& name = *leader->GetComponent<NameController>();
        name.SetName(Color(1, 0.4f, 0));
        leader->GetComponent<MembersCounter>()->SetCount(1);
        EXPECT_FALSE(leader->GetComponent<RadialBarController>()->radialBarCanvas->gameObject().activeSelf());
    }
    // A frame of zero length runs the per-frame placement before heights are read, without letting
    // time pass.
    engine.Frame(0.0f);
    auto height = [](const Component* part) { return part->transform().position().y; };
    NameController& player = *leaders[0]->GetComponent<NameController>();
    NameController& rival = *leaders[1]->GetComponent<NameController>();
    EXPECT_NEAR(height(player.nameText), height(rival.nameText), 1e-4f);
    EXPECT_NEAR(height(leaders[0]->GetComponent<MembersCounter>()->countText),
                height(leaders[1]->GetComponent<MembersCounter>()->countText), 1e-4f);
    // SetName was given only a colour, yet the player's label reads YOU and its flag is off.
    EXPECT_EQ(player.nameText->text(), "YOU");
    EXPECT_FALSE(player.flag->enabled());
}

// Leaders in a close fight under the game's camera: the blocks of widgets
// over them must not overlap on the screen, so both team sizes read.
class CloseFightTest : public LayoutsTest {
protected:
    // From 22 up and 15 back the origin lies atan(22 / 15), about 55.7 degrees, below the horizon,
    // so a pitch of 55 puts it close to the middle of the screen. The tag is what lets
    // Camera::main() find this camera in Span.
    CloseFightTest() {
        Screen::SetSize(540, 960);
        GameObject& view = scene.CreateGameObject("Main Camera");
        view.SetTag(Camera::MAIN_CAMERA_TAG);
        view.AddComponent<Camera>().SetFieldOfView(50);
        view.transform().SetPosition({0, 22, -15});
        view.transform().SetLocalEulerAngles({55, 0, 0});
    }
    // Opens and closes its own build, so a leader can also be added in the middle of a test after
    // frames have run.
    GameObject& Leader(Vector3 at, bool isPlayer, int count) {
        scene.BeginBuild();
        GameObject& leader = scene.CreateGameObject("Leader");
        leader.transform().SetPosition(at);
        OverheadWidgetsLayout::Build(leader, isPlayer, 2.2f);
        scene.EndBuild();
        leader.GetComponent<NameController>()->nameText->SetText(isPlayer ? "YOU" : "Catalina");
        leader.GetComponent<MembersCounter>()->SetCount(count);
        return leader;
    }
    // Relies on the stack being on the leader's first child, so nothing may be parented to the
    // leader before Build runs.
    static OverheadStack& Stack(GameObject& leader) {
        return *leader.transform().GetChild(0).gameObject().GetComponent<OverheadStack>();
    }
    // The block's bottom and top on the screen, in pixels.
    static std::pair<float, float> Span(GameObject& leader) {
        OverheadStack& stack = Stack(leader);
        const Camera& camera = *Camera::main();
        // The block's extent is measured along the camera's up axis, not the world's, so both ends
        // are offset that way before they are projected.
        const Vector3 up = camera.transform().up();
        const Vector3 at = stack.transform().position();
        return {camera.WorldToScreenPoint(at + up * stack.bottom).y, camera.WorldToScreenPoint(at + up * stack.top).y};
    }
    void Settle() {
        // One second of frames, enough for the raises to settle before they are compared.
        for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60);
    }
};

TEST_F(CloseFightTest, OverlappingBlocksAreRaisedApartAndLoneOnesStayPut) {
    GameObject& player = Leader({0, 0, 0}, true, 15);
    // This rival stands 0.8 to the side and 0.6 further from the camera, so its block meets the
    // player's slightly higher on the screen. The next leader is 14 to the side and clear of both.
    GameObject& rival = Leader({0.8f, 0, 0.6f}, false, 28);
    GameObject& far = Leader({14, 0, 0}, false, 4);
    Settle();
    auto [playerLow, playerHigh] = Span(player);
    auto [rivalLow, rivalHigh] = Span(rival);
    // Either order counts as apart: one block must end at or below the point where the other
    // begins.
    EXPECT_TRUE(rivalLow >= playerHigh || playerLow >= rivalHigh)
        << "player " << playerLow << ".." << playerHigh << ", rival " << rivalLow << ".." << rivalHigh;
    // The nearer leader, lower on the screen, keeps its place; the other rises.
    EXPECT_NEAR(Stack(player).Raise(), 0, 1e-3f);
    EXPECT_GT(Stack(rival).Raise(), 1.0f);
    EXPECT_NEAR(Stack(far).Raise(), 0, 1e-3f);

    // A defeated rival shows no team size and takes no room: the block it
    // pushed comes back down.
    rival.GetComponent<MembersCounter>()->DisableCounter();
    Leader({0.8f, 0, 1.4f}, false, 9);  // one more, above both
    Settle();
    EXPECT_NEAR(Stack(rival).TargetRaise(), 0, 1e-3f);
}

TEST_F(CloseFightTest, FireBarKeepsClearOfTheTeamSizeBesideIt) {
    GameObject& leader = Leader({0, 0, 0}, false, 41);
    RadialBarController& bar = *leader.GetComponent<RadialBarController>();
    bar.SetFireBarEnabled(true);
    engine.Frame(1.0f / 60);
    const TextMesh& count = *leader.GetComponent<MembersCounter>()->countText;
    // The text is centred, so it reaches half its width to the right. Each character adds half an
    // advance, scaled by the line height: two characters reach 2 * lineHeight *
    // HALF_GLYPH_ADVANCE.
    const float countRight = count.transform().localPosition().x +
                             count.text().size() * count.lineHeight * OverheadStack::HALF_GLYPH_ADVANCE;
    const Vector3 barAt = bar.radialBarCanvas->localPosition();
    // The 50 is in the bar canvas's own units and localScale brings it to the leader's: at a scale
    // of 0.01 it would be 0.5.
    const float barLeft = barAt.x - 50 * bar.radialBarCanvas->localScale().x;
    EXPECT_GT(barLeft, countRight + 0.1f);
}

}  // namespace
}  // namespace brigade::test
