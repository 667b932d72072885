/*
 * Feeds times, kill counts and banner requests to the HUD controller and reads back its texts,
 * colours and animator flags. Hud builds and wires the elements, then runs one zero-length frame
 * so the controller is ready. Texts and flags set directly are checked right after the call, while
 * bumps and the banner's hide need Advance to move time on. Hud works both as a fixture base and
 * as a local object, for cases that each need an untouched screen.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/animation/TweenSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"
#include "ui/TextContrast.h"
#include "ui/UIController.h"

namespace brigade::test {
namespace {

// Holds the show flag, initially false, and a single state without transitions. That is enough
// here, since the tests read the flag and not the state being played.
std::shared_ptr<const AnimatorController> ShowAnimation() {
    AnimatorControllerData data;
    data.name = "Shown";
    data.parameters = {{UIController::IS_SHOW, false}};
    data.layers = {AnimatorLayerData{"Base", {{"Hidden", AnimationClip{"Hidden", 0.25f}}}}};
    return AnimatorController::Create(data);
}

// A bare HUD: every element the controller drives, with nothing to look at.
struct Hud {
    Hud() {
        // Added before the first frame, so that tweens started from then on have a system to
        // advance them.
        engine.AddSystem(std::make_unique<TweenSystem>());
        scene.BeginBuild();
        GameObject& root = scene.CreateGameObject("HUD");
        // Has to be assigned before Child, Label or Shown is called, because they parent new
        // objects to its transform.
        hud = &root.AddComponent<UIController>();
        hud->tutorialPanel = &Child("Tutorial");
        hud->timerText = &Label("Timer");
        hud->killsText = &Label("Kills");
        // The block is the text's own transform here, so the scale checked in the kill test is
        // that of the number itself.
        hud->killsBlockTransform = &hud->killsText->transform();
        hud->fireCompleteText = &Label("Fires");
        hud->fireCompleteBlockTransform = &hud->fireCompleteText->transform();
        hud->tenSecondsLeftAnimController = &Shown("TenLeft");
        hud->fiveSecondsLeftAnimController = &Shown("FiveLeft");
        hud->fiveSecondsLeftText = &Label("FiveLeftText");
        // A known starting text shows whether the controller has written a number yet.
        hud->fiveSecondsLeftText->SetText("Hurry!");
        hud->infoBannerAnimController = &Shown("Banner");
        hud->killEnemyBlock = &Child("KillEnemyBlock");
        hud->killEnemyInInfoBlockNameText = &Label("KillEnemyName");
        hud->fireBlock = &Child("FireBlock");
        hud->fireCountInInfoBlock = &Label("FireCount");
        scene.EndBuild();
        engine.Frame(0.0f);
    }
    GameObject& Child(const char* name) { return scene.CreateGameObject(name, &hud->transform()); }
    Text& Label(const char* name) { return Child(name).AddComponent<Text>(); }
    Animator& Shown(const char* name) {
        Animator& a = Child(name).AddComponent<Animator>();
        a.SetController(ShowAnimation());
        return a;
    }
    void Advance(float seconds) {
        // Adding 0.02 repeatedly drifts slightly, so the loop stops 1e-4 short of the target.
        // Advance(1.0f) then runs 50 frames, not a 51st caused by rounding.
        for (float t = 0; t < seconds - 1e-4f; t += 0.02f) engine.Frame(0.02f);
    }

    Engine engine;
    Scene& scene = engine.scene();
    UIController* hud = nullptr;
};

class UIControllerTest : public ::testing::Test, protected Hud {};

struct TimeCase {
    int value;
    const char* clock;
    bool tenShown;
    bool fiveShown;
    const char* fiveText;
};

TEST(UIControllerTimeTest, ShowTimeFormatsTheClockAndRaisesEachWarningInTheLastMinute) {
    // 65 splits into 1 minute and 5 seconds, padded to "1:05", and -5 is clamped to zero. The
    // five-second warning is already up at 6, but its text changes to a number only from 5. The
    // row for 9 shows that the first warning does not need to have seen 10.
    const TimeCase cases[] = {
        {90, "1:30", false, false, "Hurry!"}, {65, "1:05", false, false, "Hurry!"},
        {60, "1:00", false, false, "Hurry!"}, {10, "0:10", true, false, "Hurry!"},
        {9, "0:09", true, false, "Hurry!"},   {6, "0:06", true, true, "Hurry!"},
        {5, "0:05", true, true, "5"},         {0, "0:00", true, true, "0"},
        {-5, "0:00", true, true, "0"},
    };
    for (const TimeCase& c : cases) {
        // Warnings stay up once raised, so a shared HUD would carry flags from one case into the
        // next.
        Hud fresh;
        UIController& h = *fresh.hud;
        h.ShowTime(c.value);
        EXPECT_EQ(h.timerText->text(), c.clock) << c.value;
        EXPECT_EQ(h.tenSecondsLeftAnimController->GetBool(UIController::IS_SHOW), c.tenShown) << c.value;
        EXPECT_EQ(h.fiveSecondsLeftAnimController->GetBool(UIController::IS_SHOW), c.fiveShown) << c.value;
        EXPECT_EQ(h.fiveSecondsLeftText->text(), c.fiveText) << c.value;
    }
}

TEST_F(UIControllerTest, WarningsStayShownAndTheLastSecondsCountDown) {
    std::vector<std::string> lastSeconds;
    for (int left = 12; left >= 0; --left) {
        hud->ShowTime(left);
        lastSeconds.push_back(hud->fiveSecondsLeftText->text());
    }
    // Thirteen calls: 12 down to 6 leave the text alone, and 5 down to 0 write the number.
    EXPECT_EQ(lastSeconds, (std::vector<std::string>{"Hurry!", "Hurry!", "Hurry!", "Hurry!", "Hurry!", "Hurry!",
                                                     "Hurry!", "5", "4", "3", "2", "1", "0"}));
    EXPECT_TRUE(hud->tenSecondsLeftAnimController->GetBool(UIController::IS_SHOW));
    EXPECT_TRUE(hud->fiveSecondsLeftAnimController->GetBool(UIController::IS_SHOW));
}

TEST_F(UIControllerTest, SecondKillWithinTheBumpFinishesTheFirstAndEndsOnTheSecondValue) {
    Advance(1.0f);  // the start bump writes 0
    EXPECT_EQ(hud->killsText->text(), "0");
    hud->ShowKills(1);
    // The bump writes its number later than 0.3 s in, so the old one is still showing.
    Advance(0.3f);
    EXPECT_EQ(hud->killsText->text(), "0");
    hud->ShowKills(2);
    // The first bump completed at once: its number is written.
    EXPECT_EQ(hud->killsText->text(), "1");
    // Half a second into the second bump the block is enlarged, but 2 has not been written yet.
    Advance(0.5f);
    EXPECT_EQ(hud->killsText->text(), "1");
    EXPECT_GT(hud->killsBlockTransform->localScale().x, 3.0f);
    // 2.0 s after the second call the bump is over, with scale and alpha back to normal.
    Advance(1.5f);
    EXPECT_EQ(hud->killsText->text(), "2");
    EXPECT_EQ(hud->killsBlockTransform->localScale(), Vector3::one());
    EXPECT_FLOAT_EQ(hud->killsText->GetAlpha(), 1.0f);
    EXPECT_EQ(hud->fireCompleteText->text(), "0");
}

TEST_F(UIControllerTest, ALightRivalColourIsDarkenedUntilItReadsOnTheBannerCard) {
    // Set before the banner is requested, since the name's colour is settled against it during
    // that call.
    hud->infoBannerColor = Color::FromBytes(246, 246, 250);
    const Color yellow = Color::FromBytes(240, 228, 66);
    hud->ShowKillEnemyBanner("Mia", yellow);
    const Color shown = hud->killEnemyInInfoBlockNameText->color();
    // Proves that the controller changed the colour, not that yellow happened to be readable
    // already.
    EXPECT_NE(shown, yellow);
    EXPECT_GE(TextContrast::Ratio(shown, hud->infoBannerColor), TextContrast::READABLE_RATIO);
}

TEST_F(UIControllerTest, BannerDropsRequestsWhileShowingAndTakesTheNextAfterItsHide) {
    const Color blue = Color::FromBytes(0, 114, 178);
    hud->ShowKillEnemyBanner("Mia", blue);
    EXPECT_TRUE(hud->killEnemyBlock->activeSelf());
    EXPECT_FALSE(hud->fireBlock->activeSelf());
    EXPECT_EQ(hud->killEnemyInInfoBlockNameText->text(), "Mia");
    // Blue already reads on the light card, so it is shown as it is.
    EXPECT_EQ(hud->killEnemyInInfoBlockNameText->color(), blue);
    EXPECT_TRUE(hud->infoBannerAnimController->GetBool(UIController::IS_SHOW));

    Advance(1.0f);
    // Both requests arrive while the banner is up and are dropped, so neither the blocks nor the
    // name change.
    hud->ShowFireBanner(3);
    hud->ShowKillEnemyBanner("Leo", blue);
    EXPECT_FALSE(hud->fireBlock->activeSelf());
    EXPECT_EQ(hud->killEnemyInInfoBlockNameText->text(), "Mia");

    // This makes 2.02 s since the banner appeared, by which time it has hidden. The flag being
    // down also shows that no dropped request was kept and raised in its place.
    Advance(1.02f);
    EXPECT_FALSE(hud->infoBannerAnimController->GetBool(UIController::IS_SHOW));
    // The same request that was dropped earlier is now accepted, and the two blocks swap so that
    // one shows at a time.
    hud->ShowFireBanner(3);
    EXPECT_TRUE(hud->fireBlock->activeSelf());
    EXPECT_FALSE(hud->killEnemyBlock->activeSelf());
    EXPECT_EQ(hud->fireCountInInfoBlock->text(), "3");
    EXPECT_TRUE(hud->infoBannerAnimController->GetBool(UIController::IS_SHOW));
}

}  // namespace
}  // namespace brigade::test
