/*
 * Checks tweens by stepping an engine by hand, in frames of 0.1 s, and comparing values and
 * finished callbacks after a known number of frames. A tween call returns a handle; the system
 * added to the engine advances the tween, and its completion appends a name to a shared list, so
 * the list shows both which callbacks ran and in what order. Time scale outlives a test, so it is
 * reset before the fixture's tests. The last test builds its own engine, without the system.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/IFadeTarget.h"
#include "platform/animation/TweenSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace brigade::test {
namespace {

using ::testing::ElementsAre;

// Being a component ties the fade target's life to its game object, which the destruction test
// relies on.
class Label : public Component, public IFadeTarget {
public:
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
    float alpha = 1;
};

class TweenTest : public ::testing::Test {
protected:
    // A scale of zero left over from another test would keep tweens from moving.
    void SetUp() override { Time::SetTimeScale(1.0f); }
    void Run(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) engine.Frame(dt);
    }
    Transform& NewObject(const char* name) { return engine.scene().CreateGameObject(name).transform(); }
    Engine engine;
    // Initialised from engine, so it must stay declared after it.
    TweenSystem& tweens = engine.AddSystem(std::make_unique<TweenSystem>());
    std::vector<std::string> done;
};

TEST_F(TweenTest, RunsFromTheNextFrameAndCompletesInTheOrderTheyWereMade) {
    Transform& a = NewObject("A");
    Transform& b = NewObject("B");
    a.SetPosition({0, 0, 0});
    Tween::Move(a, {10, 0, 0}, 0.4f).SetEase(Ease::Linear).OnComplete([&] {
        done.push_back("move");
        // A tween started from a completion begins on the next frame.
        Tween::Scale(b, 0.0f, 0.2f).OnComplete([&] { done.push_back("shrink"); });
    });
    Tween::Scale(b, 3.0f, 0.4f).OnComplete([&] { done.push_back("grow"); });
    Tween::LocalMove(b, {0, 5, 0}, 0.1f).OnComplete([&] { done.push_back("lift"); });

    Run(1);
    EXPECT_NEAR(a.position().x, 2.5f, 1e-4f) << "one frame of 0.1 s out of 0.4 s";
    // Elapsed time reaches 0.4 s, where move and grow end in the same frame; move was made first,
    // so it reports first. The shrink made by that completion has not advanced yet, so b still has
    // scale 3.
    Run(3);
    EXPECT_THAT(done, ElementsAre("lift", "move", "grow"));
    EXPECT_EQ(a.position(), Vector3(10, 0, 0)) << "ends exactly on the target";
    EXPECT_EQ(b.localScale(), Vector3(3, 3, 3));
    // Shrink is at 0.1 s of 0.2 s: out-quad gives 1 - 0.5 * 0.5 = 0.75 of the way from 3 to 0,
    // which leaves 0.75.
    Run(1);
    EXPECT_NEAR(b.localScale().x, 0.75f, 1e-4f) << "halfway with the default out-quad easing";
    Run(1);
    EXPECT_THAT(done, ElementsAre("lift", "move", "grow", "shrink"));
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenTest, CompleteMidWayJumpsToTheEndAndRunsTheCompletionOnce) {
    Transform& row = NewObject("Row");
    // Declared before it is assigned because the completion captures it by reference and stores
    // the second tween in it.
    Tween pulse;
    // The live board's pulse: up, and back down once that completes.
    pulse = Tween::Scale(row, 1.2f, 0.6f).OnComplete([&] {
        done.push_back("up");
        pulse = Tween::Scale(row, 1.0f, 0.3f).OnComplete([&] { done.push_back("down"); });
    });
    // The copy keeps naming the upward tween after the completion overwrites pulse.
    Tween first = pulse;
    Run(2);
    EXPECT_TRUE(first.IsActive());
    // Runs the completion before returning, at 0.2 s of 0.6 s, so the checks below need no further
    // frame.
    first.Complete();
    EXPECT_EQ(row.localScale(), Vector3(1.2f, 1.2f, 1.2f));
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(pulse.IsActive()) << "the completion started the way back";
    first.Complete();
    first.Kill();
    EXPECT_THAT(done, ElementsAre("up"));
    EXPECT_TRUE(pulse.IsActive()) << "a finished handle touches nothing, even once its record is reused";
    Run(3);
    EXPECT_THAT(done, ElementsAre("up", "down"));
    EXPECT_EQ(row.localScale(), Vector3(1, 1, 1));
}

TEST_F(TweenTest, AFinishingTweenMayCompleteItselfAndOthersFromItsCompletion) {
    // A floating score text: the move's completion returns the message to its
    // pool, which completes both of the message's tweens.
    Transform& text = NewObject("Text");
    text.SetLocalScale({4, 4, 0});
    Tween scale = Tween::Scale(text, 0.3f, 0.9f);
    Tween move;
    // Needs eight frames where the scale needs nine, so the scale can be at its end value after
    // Run(8) only through the Complete call. Completing move from its own completion must not run
    // that completion again.
    move = Tween::LocalMove(text, {5, 15, 0}, 0.8f).SetEase(Ease::Linear).OnComplete([&] {
        done.push_back("returned");
        scale.Complete();
        move.Complete();
    });
    Run(8);
    EXPECT_THAT(done, ElementsAre("returned"));
    EXPECT_EQ(text.localScale(), Vector3(0.3f, 0.3f, 0.3f)) << "cut short at its end value";
    EXPECT_FALSE(scale.IsActive());
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedDiesQuietly) {
    GameObject& coin = engine.scene().CreateGameObject("Coin");
    Label& label = coin.AddComponent<Label>();
    Tween fly = Tween::Move(coin.transform(), {0, 10, 0}, 1.0f).OnComplete([&] { done.push_back("arrived"); });
    Tween fade = Tween::Fade(label, 0.0f, 1.0f).OnComplete([&] { done.push_back("faded"); });
    Run(2);
    // Takes effect at the end of a frame, hence the extra Run(1) before the handles are checked.
    Destroy(coin);
    Run(1);
    EXPECT_FALSE(fly.IsActive());
    EXPECT_FALSE(fade.IsActive());
    fly.Complete();
    // Goes well past the 1 s duration, so a tween that was still alive would have reported by now.
    Run(12);
    EXPECT_TRUE(done.empty());
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenTest, FadesAlphaWithTheNamedEasingAndStandsStillAtTimeScaleZero) {
    Label& label = engine.scene().CreateGameObject("Kills").AddComponent<Label>();
    Tween::Fade(label, 0.0f, 1.0f).SetEase(Ease::Linear);
    Run(5);
    EXPECT_NEAR(label.alpha, 0.5f, 1e-4f);
    Time::SetTimeScale(0.0f);
    // These five frames add no tween time; the five after them bring the total to 1 s and the
    // alpha to exactly 0.
    Run(5);
    EXPECT_NEAR(label.alpha, 0.5f, 1e-4f);
    Time::SetTimeScale(1.0f);
    Run(5);
    EXPECT_EQ(label.alpha, 0.0f);
}

TEST_F(TweenTest, SceneReloadDropsEveryTweenWithoutCompletions) {
    // An empty recipe makes the reloaded scene start without objects.
    engine.SetSceneRecipe(0, [] {});
    Transform& t = NewObject("Fire");
    Tween grow = Tween::Scale(t, 2.0f, 1.0f).OnComplete([&] { done.push_back("grown"); });
    Run(1);
    engine.LoadSceneNow(0);
    Run(12);
    EXPECT_FALSE(grow.IsActive());
    EXPECT_TRUE(done.empty());
}

// Uses no fixture because TweenTest would add the system whose absence is tested.
TEST(TweenWithoutSystemTest, AnEngineWithoutTweensSaysSoAndHandsBackAnEmptyHandle) {
    Engine engine;
    Transform& t = engine.scene().CreateGameObject("Lonely").transform();
    std::string said;
    Log::SetSink([&](LogLevel, std::string_view m) { said = std::string(m); });
    Tween tween = Tween::Scale(t, 2.0f, 1.0f);
    // The sink writes to a local string, so it is removed before that string goes away.
    Log::SetSink({});
    EXPECT_NE(said.find("TweenSystem"), std::string::npos);
    EXPECT_FALSE(tween.IsActive());
    tween.Complete();
    EXPECT_EQ(t.localScale(), Vector3(1, 1, 1));
}

}  // namespace
}  // namespace brigade::test
