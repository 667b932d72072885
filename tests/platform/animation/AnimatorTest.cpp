/*
 * Checks the Animator's state machine and the simpler Animation component. Controllers are built
 * from plain data, then driven by setting parameters and calling Update with chosen times, or
 * through engine frames. Setting a parameter changes no state by itself: the next Update looks for
 * a transition, and the state entered starts at time zero. Layers run independently, and the
 * curves of the playing states are written to the object's transform.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace brigade::test {
namespace {

// Builds a clip; without curves it only takes up time, which is enough for tests about states and
// lengths.
AnimationClip Motion(float length, bool loop, std::vector<ClipCurve> curves = {}) {
    return AnimationClip{"", length, loop, std::move(curves)};
}

// A menu: closed until "IsOpen", then an opening that settles into an open
// loop, and a closing when the flag drops. Layer 1 holds an idle wobble.
std::shared_ptr<const AnimatorController> MenuController() {
    AnimatorControllerData data;
    data.name = "Menu";
    // isShow starts as true, so the transition in layer 1 that waits for false does not fire at
    // once.
    data.parameters = {{"IsOpen", false}, {"isShow", true}};
    AnimatorLayerData base;
    base.name = "Base";
    base.states = {{"Closed", Motion(0.5f, true)},
                   {"Opening", Motion(0.3f, false)},
                   {"Opened", Motion(1.0f, true)},
                   {"Closing", Motion(0.4f, false)}};
    base.defaultState = "Closed";
    base.transitions = {
        {.from = "Closed", .to = "Opening", .conditions = {{"IsOpen", true}}},
        {.from = "Opening", .to = "Opened", .exitTime = 1},
        {.from = "Opened", .to = "Closing", .conditions = {{"IsOpen", false}}, .duration = 0.2f},
        {.from = "Closing", .to = "Closed", .exitTime = 1},
    };
    AnimatorLayerData extra;
    extra.name = "Extra";
    extra.states = {{"Still", Motion(1, true)}, {"Idle", Motion(2, true)}};
    // Without a from state the transition applies in any state of its layer.
    extra.transitions = {{.to = "Still", .conditions = {{"isShow", false}}}};
    data.layers = {base, extra};
    return AnimatorController::Create(data);
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override { animator.SetController(MenuController()); }
    std::string Current(int layer = 0) const { return std::string(animator.GetCurrentAnimatorStateInfo(layer).name); }
    // The order of these members matters: the object is created in the engine's scene, and the
    // animator on that object.
    Engine engine;
    GameObject& go = engine.scene().CreateGameObject("Menu");
    Animator& animator = go.AddComponent<Animator>();
};

TEST_F(AnimatorTest, ParametersDriveStatesAndEachStateReportsItsLength) {
    EXPECT_EQ(Current(), "Closed");
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).length, 0.5f);
    EXPECT_FALSE(animator.GetBool("IsOpen"));
    EXPECT_TRUE(animator.GetBool("isShow"));

    animator.SetBool("IsOpen", true);
    EXPECT_EQ(Current(), "Closed") << "a transition waits for the animator's own update";
    animator.Update(0.1f);
    EXPECT_EQ(Current(), "Opening");
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).length, 0.3f);

    // Opening was entered at time 0, so 0.2 s more is still short of its 0.3 s.
    animator.Update(0.2f);
    EXPECT_EQ(Current(), "Opening");
    animator.Update(0.1f);  // played its whole length: leaves by exit time
    EXPECT_EQ(Current(), "Opened");

    // Hiding a menu reads the length of the state current when the flag drops.
    animator.SetBool("IsOpen", false);
    // No update has run since the flag dropped, so this is still the length of Opened, 1.0, and
    // not that of Closing.
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).length, 1.0f);
    animator.Update(0.1f);
    EXPECT_TRUE(animator.IsInTransition(0));
    EXPECT_EQ(animator.GetNextAnimatorStateInfo(0).name, "Closing");
    // The update that starts a fade adds nothing to it; the next 0.1 s of 0.2 s brings the weight
    // to 0.5.
    EXPECT_FLOAT_EQ(animator.TransitionWeight(0), 0.0f);
    animator.Update(0.1f);
    EXPECT_FLOAT_EQ(animator.TransitionWeight(0), 0.5f);
    animator.Update(0.1f);
    EXPECT_EQ(Current(), "Closing");
    EXPECT_FALSE(animator.IsInTransition(0));
    // Closing has been running since the fade began, so when it becomes current 0.2 s of its 0.4 s
    // are already played.
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5f);
    animator.Update(0.2f);
    animator.Update(0.0f);
    EXPECT_EQ(Current(), "Closed");
}

TEST_F(AnimatorTest, PlayKeepsARunningStateCrossFadeRestartsItAndBothFindTheLayer) {
    animator.Play("Idle");  // only layer 1 has it
    EXPECT_EQ(Current(1), "Idle");
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(1).length, 2.0f);
    animator.Update(1.0f);
    // The state is already running, so its time stays at 1 s of 2 s; a restart would read 0.
    animator.Play("Idle", 1);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(1).normalizedTime, 0.5f);

    // Even without a fade, and towards the state already playing, CrossFade begins again at 0.
    animator.CrossFade("Idle", 0.0f);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(1).normalizedTime, 0.0f);

    animator.CrossFade("Still", 0.5f, 1);
    animator.Update(0.25f);
    EXPECT_EQ(Current(1), "Idle");
    EXPECT_FLOAT_EQ(animator.TransitionWeight(1), 0.5f);
    animator.Update(0.25f);
    EXPECT_EQ(Current(1), "Still");
    // The target ran during the whole fade: 0.5 s of its 1 s.
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(1).normalizedTime, 0.5f);
    EXPECT_EQ(Current(0), "Closed") << "other layers are untouched";

    animator.Play("Idle");
    animator.SetBool("isShow", false);
    animator.Update(0.5f);
    EXPECT_EQ(Current(1), "Still") << "a transition from any state";
    // The condition still holds here. If the transition fired again, the time would be back at 0
    // instead of 0.5.
    animator.Update(0.5f);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(1).normalizedTime, 0.5f)
        << "and it does not re-enter the state it has reached";
}

TEST_F(AnimatorTest, AdvancesInLateFrameWithScaledTimeAndFreezesWhileDisabled) {
    engine.Frame(0.1f);
    // One frame of 0.1 s is a fifth of the 0.5 s Closed state. The same reading after the disabled
    // frame shows that time stood still.
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-5f);
    animator.SetEnabled(false);
    animator.SetBool("IsOpen", true);
    engine.Frame(0.1f);
    EXPECT_EQ(Current(), "Closed");
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-5f);
    animator.SetEnabled(true);
    engine.Frame(0.1f);
    EXPECT_EQ(Current(), "Opening") << "parameters set while disabled are kept";
}

// An animator that found nothing to fire skips the search until a parameter,
// the state or its time could change the answer; each of those must still
// be seen the frame it happens.
TEST_F(AnimatorTest, AWaitingStateSeesEachParameterChangeAndEachExitTime) {
    AnimatorControllerData data;
    data.name = "Beacon";
    data.parameters = {{"on", false}, {"fast", false}};
    data.layers = {{.name = "Base",
                    .states = {{"Off", Motion(1, true)}, {"Blink", Motion(1, false)}, {"Flash", Motion(1, true)}},
                    .transitions = {{.from = "Off", .to = "Blink", .conditions = {{"on", true}}, .exitTime = 0.5f},
                                    {.from = "Blink", .to = "Blink", .exitTime = 1},
                                    {.from = "Blink", .to = "Flash", .conditions = {{"fast", true}}},
                                    {.to = "Off", .conditions = {{"on", false}}}}}};
    animator.SetController(AnimatorController::Create(data));
    animator.Update(0.25f);
    animator.SetBool("on", true);
    // Off stands at 0.25, so the condition alone is not enough; the next 0.25 s completes the exit
    // time.
    animator.Update(0.0f);
    EXPECT_EQ(Current(), "Off") << "conditions hold, but the exit time is not reached";
    animator.Update(0.25f);
    EXPECT_EQ(Current(), "Blink");
    // Two rounds, because the restart itself must wake the search again: a state that transitions
    // to itself changes its time but not its name.
    for (int restart = 0; restart < 2; ++restart) {
        animator.Update(0.75f);
        EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f, 1e-6f);
        animator.Update(0.25f);
        EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f) << "restarts at every exit time";
    }
    // The second call undoes the first before an update looks, so the transition to Flash must not
    // see the brief true.
    animator.SetBool("fast", true);
    animator.SetBool("fast", false);
    animator.Update(0.25f);
    EXPECT_EQ(Current(), "Blink") << "a parameter set back before the update changes nothing";
    animator.SetBool("fast", true);
    animator.Update(0.25f);
    EXPECT_EQ(Current(), "Flash");
    animator.Play("Blink");
    // Left true, "fast" would also open the way from Blink to Flash and compete with the one to
    // Off.
    animator.SetBool("fast", false);
    animator.SetBool("on", false);
    animator.Update(0.25f);
    EXPECT_EQ(Current(), "Off") << "a transition from any state, after a jump by Play";
}

TEST_F(AnimatorTest, StateCurvesMoveTheObjectAndBlendDuringACrossFade) {
    AnimatorControllerData data;
    data.name = "Pulse";
    data.layers = {{.name = "Base",
                    .states = {{"Small", Motion(1, true, {{ClipProperty::ScaleX, AnimationCurve::Linear(0, 1, 1, 1)}})},
                               {"Big", Motion(1, true,
                                              {{ClipProperty::ScaleX, AnimationCurve::Linear(0, 3, 1, 3)},
                                               {ClipProperty::PositionY, AnimationCurve::Linear(0, 0, 1, 2)}})}}}};
    animator.SetController(AnimatorController::Create(data));
    // A scale of 5 differs from what either clip writes, so an axis touched by mistake would show.
    go.transform().SetLocalScale({5, 5, 5});
    animator.Update(0.1f);
    EXPECT_EQ(go.transform().localScale(), Vector3(1, 5, 5)) << "only the animated axis changes";
    animator.CrossFade("Big", 1.0f);
    // Halfway through the fade the constant scales 1 and 3 blend to 2. PositionY exists only in
    // Big, so its 1.0 at half time is not halved by the weight.
    animator.Update(0.5f);
    EXPECT_NEAR(go.transform().localScale().x, 2.0f, 1e-5f);
    EXPECT_NEAR(go.transform().localPosition().y, 1.0f, 1e-5f) << "a property of one state alone is taken whole";
}

TEST_F(AnimatorTest, FaultyDataIsReportedByNameAndLeftOut) {
    std::vector<std::string> said;
    // Takes lines of any level. Being set before Create, it hears the faults in the data first and
    // then those of the calls, which is the order checked below.
    Log::SetSink([&](LogLevel, std::string_view m) { said.emplace_back(m); });
    AnimatorControllerData data;
    data.name = "Chest";
    data.parameters = {{"isOpen", false}};
    data.layers = {{.name = "Empty"},
                   {.name = "Base",
                    .states = {{"Shut", Motion(1, true)}, {"Open", Motion(1, false)}},
                    .defaultState = "Missing",
                    .transitions = {{.from = "Shut", .to = "Gone", .conditions = {{"isOpen", true}}},
                                    {.from = "Shut", .to = "Open", .conditions = {{"isOpn", true}}},
                                    {.from = "Shut", .to = "Open", .conditions = {{"isOpen", true}}}}}};
    animator.SetController(AnimatorController::Create(data));
    animator.SetBool("nope", true);
    // Repeats the same mistake, which must not add a second line; hence six lines and not seven.
    animator.SetBool("nope", true);
    animator.Play("Nowhere");
    Log::SetSink({});

    ASSERT_EQ(said.size(), 6u) << "an unknown parameter is reported once per animator";
    for (const std::string& line : said) EXPECT_NE(line.find("'Chest'"), std::string::npos) << line;
    EXPECT_NE(said[0].find("Empty"), std::string::npos);
    EXPECT_NE(said[1].find("Missing"), std::string::npos);
    EXPECT_NE(said[2].find("Gone"), std::string::npos);
    EXPECT_NE(said[3].find("isOpn"), std::string::npos);
    EXPECT_NE(said[4].find("nope"), std::string::npos);
    EXPECT_NE(said[5].find("Nowhere"), std::string::npos);

    // The layer without states is left out, so Base moves from index 1 to 0. Its default state
    // does not exist, and it starts in its first one, Shut.
    ASSERT_EQ(animator.layerCount(), 1);
    EXPECT_EQ(Current(), "Shut");
    EXPECT_FALSE(animator.GetBool("nope"));
    animator.SetBool("isOpen", true);
    animator.Update(0.1f);
    EXPECT_EQ(Current(), "Open") << "the sound transition still works";
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(3).length, 0.0f) << "a missing layer reads as empty";
}

TEST(AnimationTest, PlaysOnEnableStopsAtTheEndAndIgnoresPlayWhileRunning) {
    Engine engine;
    GameObject& go = engine.scene().CreateGameObject("Danger");
    // Inactive first, so that adding the component does not start playback before the clip is set.
    go.SetActive(false);
    auto& clip = go.AddComponent<Animation>();
    clip.clip = Motion(1.0f, false, {{ClipProperty::ScaleY, AnimationCurve::Linear(0, 1, 1, 2)}});
    EXPECT_FALSE(clip.isPlaying());
    go.SetActive(true);
    EXPECT_TRUE(clip.isPlaying());
    engine.Frame(0.25f);
    // Ignored while the clip runs: the time goes on to 0.5 s instead of starting over and reading
    // 0.25.
    clip.Play();  // asked for again every step while the danger lasts
    engine.Frame(0.25f);
    EXPECT_FLOAT_EQ(clip.time(), 0.5f);
    EXPECT_FLOAT_EQ(go.transform().localScale().y, 1.5f);
    // Together 1.1 s, past the end of the clip, which must stop at its last value, 2, and not run
    // beyond it.
    engine.Frame(0.3f);
    engine.Frame(0.3f);
    EXPECT_FALSE(clip.isPlaying());
    EXPECT_FLOAT_EQ(go.transform().localScale().y, 2.0f) << "holds the last values";

    // The clip has ended, so this Play starts from the beginning: after 0.25 s the scale is 1.25.
    clip.Play();
    engine.Frame(0.25f);
    // Stop sets the time back to 0 but leaves the object as it is. The scale stays at 1.25 and
    // does not return to the clip's first value.
    clip.Stop();
    EXPECT_FALSE(clip.isPlaying());
    EXPECT_EQ(clip.time(), 0.0f);
    engine.Frame(0.25f);
    EXPECT_FLOAT_EQ(go.transform().localScale().y, 1.25f) << "a stopped clip writes nothing";
}

}  // namespace
}  // namespace brigade::test
