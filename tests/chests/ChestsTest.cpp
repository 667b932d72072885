/*
 * Plays the chests from key pickup to paid prize in hand-stepped frames of 0.02 s. A Level wires
 * the real controller, panel and key to a recorder. A test then picks up keys, taps chests, lets
 * Run move time on, and reads the recorder, the label, the chests and Settings. Settings are
 * static and outlast a Level, which lets a test build a second one and see what was carried over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chests/Chest.h"
#include "chests/ChestsController.h"
#include "chests/ChestsPanel.h"
#include "chests/FlyingCoin.h"
#include "chests/Key.h"
#include "chests/PrizeController.h"
#include "content/ChestTemplates.h"
#include "platform/animation/Animator.h"
#include "platform/animation/TweenSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/SphereCollider.h"
#include "platform/services/RecordingAudioService.h"
#include "platform/services/Services.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/KeyCounter.h"

namespace brigade::test {
namespace {

// Hears what the controller announces.
class PrizeRecorder : public Component {
public:
    void Score(int value) { scores.push_back(value); }
    void Star(int value) { stars.push_back(value); }
    void Hidden() { ++hides; }
    // Kept as lists in order of arrival, so a comparison with {amount} also fails when a prize is
    // paid twice.
    std::vector<int> scores;
    std::vector<int> stars;
    int hides = 0;
};

// One level: a canvas, the real chest controller and panel, a key pickup
// and the player's tagged body. Settings live in memory across "levels".
class Level {
public:
    // With no kinds the controller keeps its own pool. The pool and the subscriptions are in place
    // before the first frame, so that what the controller does and announces on starting already
    // goes by them.
    explicit Level(std::vector<ChestPrizeType> kinds = {}) {
        engine.AddSystem(std::make_unique<TweenSystem>());
        Scene& scene = engine.scene();
        GameObject& canvas = scene.CreateGameObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        controller = &ChestTemplates::Controller(canvas.transform());
        // Only the kinds asked for, so a test knows what every chest hides.
        if (!kinds.empty()) {
            std::vector<Prize> pool;
            for (ChestPrizeType kind : kinds)
                pool.push_back(
                    {kind, kind == ChestPrizeType::Star ? ChestTemplates::StarPrize() : ChestTemplates::ScorePrize()});
            controller->prizes = pool;
        }
        recorder = &scene.CreateGameObject("Recorder").AddComponent<PrizeRecorder>();
        controller->AddScoreEvent.Subscribe(recorder, &PrizeRecorder::Score);
        controller->AddStarEvent.Subscribe(recorder, &PrizeRecorder::Star);
        controller->ChestPanelHideAfterUse.Subscribe(recorder, &PrizeRecorder::Hidden);

        GameObject& keyObject = scene.CreateGameObject("Key");
        keyObject.AddComponent<SphereCollider>().SetIsTrigger(true);
        key = &keyObject.AddComponent<Key>();
        // Both bodies have the same collider, so the tag is what sets the player apart from the
        // pedestrian.
        GameObject& body = scene.CreateGameObject("PlayerBody");
        body.SetTag("Player");
        player = &body.AddComponent<SphereCollider>();
        stranger = &scene.CreateGameObject("Pedestrian").AddComponent<SphereCollider>();
        engine.Frame(0.02f);
    }

    void Run(float seconds) {
        // The small margin absorbs float rounding in the sum of steps, which could otherwise add a
        // frame: 0.5 s gives 25 frames. A time that is no multiple of 0.02 s rounds up, so 0.05 s
        // gives 3.
        for (float t = 0; t < seconds - 1e-4f; t += 0.02f) engine.Frame(0.02f);
    }
    ChestsPanel& Panel() const { return *controller->ChestPanel(); }
    Chest& ChestAt(int i) const { return *Panel().Chests()[static_cast<std::size_t>(i)]; }
    std::string Label() const { return Panel().scoreAddPointText->text(); }
    // Goes straight to the chest without the input system, so no frame has to pass before the tap
    // counts.
    void Tap(int i) { ChestAt(i).OnTapped(); }

    Engine engine;
    ChestsController* controller = nullptr;
    PrizeRecorder* recorder = nullptr;
    Key* key = nullptr;
    Collider* player = nullptr;
    Collider* stranger = nullptr;
};

class ChestsTest : public ::testing::Test {
protected:
    // The fixture is built anew for each test and before its Levels, so no Level reads or writes
    // stored settings on disk.
    ChestsTest() { Settings::UseMemory(); }
};

TEST_F(ChestsTest, FirstRunHasNoKeysAndAHiddenPanelOfThreeChests) {
    Level level;
    EXPECT_EQ(level.controller->KeysPickUpped(), 0);
    EXPECT_FALSE(level.Panel().gameObject().activeSelf());
    // The controller announces a hide while it starts, before the panel was ever shown. Tests that
    // close the panel once therefore expect 2.
    EXPECT_EQ(level.recorder->hides, 1);
    ASSERT_EQ(level.Panel().Chests().size(), 3u);
    EXPECT_EQ(level.Label(), "0");
    level.controller->ShowChests();
    EXPECT_TRUE(level.Panel().gameObject().activeInHierarchy());
}

TEST_F(ChestsTest, PlayerTaggedTouchesCountUntilTheKeyGoesAfterAMoment) {
    Level level;
    level.key->OnTriggerEnter(*level.stranger);
    EXPECT_EQ(level.controller->KeysPickUpped(), 0);
    level.key->OnTriggerEnter(*level.player);
    EXPECT_EQ(level.controller->KeysPickUpped(), 1);
    level.Run(0.5f);
    ASSERT_TRUE(level.key->gameObject().activeSelf());
    // The key is still there 0.5 s after the first touch and counts again. It is gone 0.3 s later,
    // so the second touch does not start the wait over.
    level.key->OnTriggerEnter(*level.player);
    EXPECT_EQ(level.controller->KeysPickUpped(), 2);
    level.Run(0.3f);
    EXPECT_FALSE(level.key->gameObject().activeSelf());
}

TEST_F(ChestsTest, KeysLeftUnspentAreLostWithTheLevel) {
    {
        // The inner block destroys this Level before the next is built, as a restart would. Two
        // keys less one spent leaves one, which must not reach the next Level.
        Level level;
        level.controller->KeyPickUp();
        level.controller->KeyPickUp();
        level.controller->ShowChests();
        level.Tap(0);
        level.Run(1.5f);
        EXPECT_EQ(level.controller->KeysPickUpped(), 1);
    }
    Level restarted;
    EXPECT_EQ(restarted.controller->KeysPickUpped(), 0);
    EXPECT_FALSE(Settings::HasKey(ChestsController::CURRENT_KEY_COUNT_TAG));
}

TEST_F(ChestsTest, LastKeySpentStoresZeroAndHidesThePanelTwoSecondsLater) {
    Level level({ChestPrizeType::Star});
    level.controller->KeyPickUp();
    level.controller->KeyPickUp();
    level.controller->ShowChests();
    level.Tap(0);
    level.Run(1.5f);
    EXPECT_EQ(level.recorder->stars.size(), 1u);
    EXPECT_FALSE(Settings::HasKey(ChestsController::CURRENT_KEY_COUNT_TAG));
    EXPECT_TRUE(level.Panel().gameObject().activeSelf());

    level.Tap(1);
    level.Run(1.4f);
    EXPECT_EQ(level.recorder->stars.size(), 2u);
    EXPECT_TRUE(Settings::HasKey(ChestsController::CURRENT_KEY_COUNT_TAG));
    // The default of -1 tells a stored zero from a value that was never stored.
    EXPECT_EQ(Settings::GetInt(ChestsController::CURRENT_KEY_COUNT_TAG, -1), 0);
    // This reaches 3.1 s after the last tap. The prize is reported at about 1.3 s and the panel
    // stays 2 s more, until about 3.3 s, so it is still up here and gone after the next 0.3 s.
    level.Run(1.7f);
    EXPECT_TRUE(level.Panel().gameObject().activeSelf());
    level.Run(0.3f);
    EXPECT_FALSE(level.Panel().gameObject().activeSelf());
    EXPECT_EQ(level.recorder->hides, 2);
}

TEST_F(ChestsTest, TapsWithoutAKeyOrOnAnOpenChestChangeNothing) {
    Level level;
    level.controller->ShowChests();
    level.Tap(0);
    level.Run(0.5f);
    EXPECT_FALSE(level.ChestAt(0).IsOpened());
    EXPECT_FALSE(level.ChestAt(0).prizeContainer->activeSelf());
    // The panel tells why nothing opened, and forgets it when shown again.
    ASSERT_TRUE(level.Panel().noKeysText);
    EXPECT_TRUE(level.Panel().noKeysText->gameObject().activeSelf());
    EXPECT_EQ(level.Panel().noKeysText->text(), "No keys left");
    level.controller->HideChests();
    level.controller->ShowChests();
    EXPECT_FALSE(level.Panel().noKeysText->gameObject().activeSelf());

    level.controller->KeyPickUp();
    level.controller->KeyPickUp();
    // Both taps hit the same chest. The second finds it open and must cost nothing, so 2 - 1 = 1
    // key is left.
    level.Tap(0);
    level.Tap(0);
    EXPECT_TRUE(level.ChestAt(0).IsOpened());
    EXPECT_EQ(level.controller->KeysPickUpped(), 1);
    EXPECT_TRUE(level.ChestAt(0).animator->GetBool(Chest::IS_OPEN));
    EXPECT_FALSE(level.ChestAt(1).animator->GetBool(Chest::IS_OPEN));
}

TEST_F(ChestsTest, ContinueClosesThePanelAtAnyTimeAndTheKeysLeftStayForAnotherLook) {
    Level level({ChestPrizeType::Star});
    level.controller->KeyPickUp();
    level.controller->KeyPickUp();
    level.controller->ShowChests();
    level.Tap(0);
    ASSERT_TRUE(level.Panel().continueButton);
    // No frame runs between the tap and this press, so the prize is still to be reported when the
    // panel goes inactive. Its timing must not depend on the panel staying active.
    EXPECT_TRUE(level.Panel().continueButton->Press());
    EXPECT_FALSE(level.Panel().gameObject().activeSelf());
    EXPECT_EQ(level.recorder->hides, 2);
    // The chest opened before the close still pays, and nothing is stored
    // while a key is left.
    level.Run(1.5f);
    EXPECT_EQ(level.recorder->stars.size(), 1u);
    EXPECT_EQ(level.controller->KeysPickUpped(), 1);
    EXPECT_FALSE(Settings::HasKey(ChestsController::CURRENT_KEY_COUNT_TAG));
    level.controller->ShowChests();
    EXPECT_TRUE(level.Panel().gameObject().activeInHierarchy());
    EXPECT_TRUE(level.ChestAt(0).IsOpened());
}

TEST_F(ChestsTest, HudKeyCountFollowsTheKeysHeldAndBumpsOnlyOnAPickup) {
    Level level;
    GameObject& hud = level.engine.scene().CreateGameObject("Keys");
    hud.AddComponent<RectTransform>();
    KeyCounter& counter = hud.AddComponent<KeyCounter>();
    counter.countText = &hud.AddComponent<Text>();
    counter.block = &hud.transform();
    // The counter joined after the Level's first frame, so it needs a frame of its own to start
    // and show the count.
    level.Run(0.02f);
    EXPECT_EQ(counter.countText->text(), "0");

    level.key->OnTriggerEnter(*level.player);
    EXPECT_EQ(counter.countText->text(), "1");
    level.Run(0.1f);
    EXPECT_GT(hud.transform().localScale().x, 1.2f);
    level.key->OnTriggerEnter(*level.player);  // a second pickup mid-bump
    EXPECT_EQ(counter.countText->text(), "2");
    // The second bump began while the block was enlarged. It must still end at exactly one; a bump
    // that took the current size as its base would leave the block larger after each quick pickup.
    level.Run(0.5f);
    EXPECT_EQ(hud.transform().localScale(), Vector3::one());

    level.controller->ShowChests();
    level.Tap(0);
    EXPECT_EQ(counter.countText->text(), "1");
    level.Run(0.1f);
    EXPECT_EQ(hud.transform().localScale(), Vector3::one());  // spending is no pickup
}

TEST_F(ChestsTest, ScoreChestFollowsItsTimelineFromRevealToTheLabel) {
    Level level({ChestPrizeType::Score});
    level.controller->KeyPickUp();
    level.controller->ShowChests();
    Chest& chest = level.ChestAt(0);
    // The amount is settled before the tap, so it can be read here and compared with the display,
    // the report and the label later on.
    const int amount = chest.PrizeCountValue();
    const std::vector<int> table(std::begin(Chest::SCORE_AMOUNTS), std::end(Chest::SCORE_AMOUNTS));
    EXPECT_NE(std::find(table.begin(), table.end(), amount), table.end());
    PrizeController* display = chest.prizeContainer->GetComponentInChildren<PrizeController>(true);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->message->text(), "+" + std::to_string(amount));
    // The Ref turns false when the coin is destroyed, so the test can still ask about it
    // afterwards. A plain pointer would dangle.
    Ref<FlyingCoin> coin = chest.flyingCoin;

    // The times noted below count from this tap. Each check sits a little to one side of an event,
    // such as 0.26 s and 0.34 s around the reveal at 0.3 s, so a frame of rounding does not upset
    // it.
    level.Tap(0);
    level.Run(0.26f);
    EXPECT_FALSE(chest.prizeContainer->activeSelf());
    level.Run(0.08f);  // 0.34 s
    EXPECT_TRUE(chest.prizeContainer->activeSelf());
    EXPECT_FALSE(coin->gameObject().activeSelf());
    level.Run(0.5f);  // 0.84 s
    EXPECT_TRUE(coin->gameObject().activeSelf());
    EXPECT_TRUE(level.recorder->scores.empty());
    level.Run(0.5f);  // 1.34 s
    // The score is reported while the coin is still in flight, so the payment does not wait for
    // the landing.
    EXPECT_EQ(level.recorder->scores, std::vector<int>{amount});
    level.Run(0.5f);  // 1.84 s: landed, still shrinking
    ASSERT_TRUE(coin);
    EXPECT_NEAR(
        Vector3::Distance(coin->transform().position(), level.Panel().scoreAddPointText->transform().position()), 0,
        1e-2f);
    level.Run(0.2f);  // 2.04 s
    EXPECT_FALSE(coin);
    // The coin is gone but the label keeps its old text, as the new amount appears only after the
    // label's bump.
    EXPECT_EQ(level.Label(), "0");
    level.Run(0.5f);  // 2.54 s
    EXPECT_EQ(level.Label(), "+" + std::to_string(amount));
}

TEST_F(ChestsTest, StarChestAndCoinlessScoreChestLeaveTheLabelButStillPay) {
    Level stars({ChestPrizeType::Star});
    stars.controller->KeyPickUp();
    stars.controller->ShowChests();
    const int amount = stars.ChestAt(2).PrizeCountValue();
    EXPECT_GE(amount, 1);
    EXPECT_LE(amount, 10);
    stars.Tap(2);
    // Three seconds go past the 2.54 s by which a flown coin would have changed the label, so an
    // unchanged "0" means that no coin landed.
    stars.Run(3);
    EXPECT_EQ(stars.recorder->stars, std::vector<int>{amount});
    EXPECT_TRUE(stars.ChestAt(2).flyingCoin);
    EXPECT_FALSE(stars.ChestAt(2).flyingCoin->gameObject().activeSelf());
    EXPECT_EQ(stars.Label(), "0");

    // The first Level is still alive here. Each recorder is subscribed to its own controller, so
    // the two cannot mix their prizes.
    Level coinless({ChestPrizeType::Score});
    coinless.controller->KeyPickUp();
    coinless.controller->ShowChests();
    // Without a target the coin has nowhere to fly and must stay inactive, while the prize is
    // still shown and paid.
    coinless.ChestAt(1).flyingCoinTarget = nullptr;
    coinless.Tap(1);
    coinless.Run(3);
    EXPECT_TRUE(coinless.ChestAt(1).prizeContainer->activeSelf());
    EXPECT_EQ(coinless.recorder->scores, std::vector<int>{coinless.ChestAt(1).PrizeCountValue()});
    EXPECT_FALSE(coinless.ChestAt(1).flyingCoin->gameObject().activeSelf());
    EXPECT_EQ(coinless.Label(), "0");
}

TEST_F(ChestsTest, TwoQuickScoreChestsLeaveTheLabelWithTheLastCoinsAmount) {
    Level level({ChestPrizeType::Score});
    level.controller->KeyPickUp();
    level.controller->KeyPickUp();
    level.controller->ShowChests();
    level.Tap(0);
    level.Run(0.2f);
    level.Tap(2);
    // This is 2.5 s after the first tap but 2.3 s after the second. Another 0.5 s brings the
    // second to 2.8 s, past its own label change.
    level.Run(2.3f);  // the first coin's amount is up, the second's not yet
    EXPECT_EQ(level.Label(), "+" + std::to_string(level.ChestAt(0).PrizeCountValue()));
    level.Run(0.5f);
    EXPECT_EQ(level.Label(), "+" + std::to_string(level.ChestAt(2).PrizeCountValue()));
    EXPECT_NEAR(level.Panel().scoreAddPointTextTransform->localScale().x, 1, 1e-3f);
}

TEST_F(ChestsTest, TheKeyTheChestAndItsPrizeEachSoundAsTheyHappen) {
    // Installed before the Level so that its sounds are recorded from the start. The reference
    // points at what Services holds, so it must not be used after the Reset at the end.
    RecordingAudioService& audio = Services::InstallAudio(std::make_unique<RecordingAudioService>());
    Level level({ChestPrizeType::Star});
    level.key->OnTriggerEnter(*level.stranger);
    EXPECT_TRUE(audio.calls.empty());
    level.key->OnTriggerEnter(*level.player);
    EXPECT_EQ(audio.calls, std::vector<std::string>{"effect Key 0.80"});
    level.controller->ShowChests();
    // Drops the key's sound, so the lists below hold just what the tap sets off.
    audio.calls.clear();
    level.Tap(0);
    EXPECT_EQ(audio.calls, std::vector<std::string>{"effect ChestOpen 0.80"});
    level.Run(1.5f);
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"effect ChestOpen 0.80", "effect Prize 0.80"}));
    Services::Reset();
}

TEST_F(ChestsTest, ChestsRattleAfterTheirOwnDelayOnceShown) {
    Level level;
    level.controller->ShowChests();
    level.Run(0.2f);
    EXPECT_TRUE(level.ChestAt(0).animator->enabled());
    EXPECT_EQ(level.ChestAt(0).animator->GetCurrentAnimatorStateInfo(Chest::IDLE_LAYER).IsName(Chest::IDLE_STATE),
              true);
    // A rattle still waiting for its delay when the panel hides must not switch the animator on
    // during the second that follows.
    level.controller->HideChests();
    level.Run(1);
    EXPECT_FALSE(level.ChestAt(2).animator->enabled());
}

}  // namespace
}  // namespace brigade::test
