/*
 * Checks the short-lived effects: score texts, water splashes, confetti and smiles. The fixture
 * fills SceneResources with simple templates, adds EffectsController and EffectsPool, and runs one
 * frame of no length before a test begins. Tests ask the controller for an effect, advance time,
 * and look at the pooled objects or at the scene. Texts and splashes come from fixed pools whose
 * active flag tells whether an entry is in use.
 */
#include <gtest/gtest.h>

#include "flow/EventController.h"
#include "platform/animation/TweenSystem.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/ui/TextMesh.h"
#include "ui/EffectsController.h"
#include "ui/EffectsPool.h"
#include "ui/Message.h"
#include "world/SceneResources.h"

namespace brigade::test {
namespace {

// The effects singletons over plain templates, with the camera away from
// the origin so that "carried by the camera" shows in the numbers.
class EffectsTest : public ::testing::Test {
protected:
    EffectsTest() {
        engine.AddSystem(std::make_unique<TweenSystem>());
        scene.BeginBuild();
        GameObject& cameraObject = scene.CreateGameObject("Main Camera");
        cameraObject.SetTag(Camera::MAIN_CAMERA_TAG);
        cameraObject.transform().SetPosition({0, 22, -15});
        camera = &cameraObject.AddComponent<Camera>();
        SceneResources& resources = scene.CreateGameObject("SceneResources").AddComponent<SceneResources>();
        // A template is a name and a function that fits out the new object; this one puts the text
        // and the message on the same object.
        resources._scoreMessage = {"ScoreMessage", [](GameObject& root) {
                                       root.AddComponent<Message>().messageText = &root.AddComponent<TextMesh>();
                                   }};
        resources._drops = {"Drops", [](GameObject& root) {
                                auto& drops = root.AddComponent<ParticleSystem>();
                                drops.looping = false;
                                // Half a second of emission and half a second of life for the last
                                // drop make a splash last one second at most, after which the stop
                                // action switches its object off.
                                drops.duration = 0.5f;
                                drops.startLifetime = 0.5f;
                                drops.stopAction = ParticleSystemStopAction::Disable;
                            }};
        // Empty objects are enough, as only their place, parent and removal are checked.
        resources._confetti = {"Confetti", [](GameObject&) {}};
        resources._smile = {"Smile", [](GameObject&) {}};
        scene.CreateGameObject("Effects").AddComponent<EffectsController>();
        scene.CreateGameObject("EffectsPool").AddComponent<EffectsPool>();
        scene.EndBuild();
        engine.Frame(0.0f);
    }
    // Frames of 0.02 seconds, with 1e-4 taken off so that rounding in t adds none: Advance(0.04f)
    // runs two.
    void Advance(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.02f) engine.Frame(0.02f);
    }
    // Takes either pool's list, as their entries differ in type but both lead to a game object.
    static int ActiveCount(const auto& entries) {
        int n = 0;
        for (const auto& e : entries) n += e->gameObject().activeSelf() ? 1 : 0;
        return n;
    }
    EffectsController& effects() { return *EffectsController::instance; }
    EffectsPool& pool() { return *EffectsPool::instance; }

    Engine engine;
    // Bound to the engine above, which must therefore stay declared first: members are initialised
    // in the order of declaration.
    Scene& scene = engine.scene();
    Camera* camera = nullptr;
};

TEST_F(EffectsTest, PoolIsMadeOnceBeforeTheFirstFrameAndStartsFree) {
    ASSERT_EQ(pool().Messages().size(), std::size_t(EffectsPool::MESSAGE_COUNT));
    ASSERT_EQ(pool().Drops().size(), std::size_t(EffectsPool::DROPS_COUNT));
    EXPECT_EQ(ActiveCount(pool().Messages()), 0);
    EXPECT_EQ(ActiveCount(pool().Drops()), 0);
    // Counted once the pools exist. The number must not grow through 40 requests of each kind, so
    // showing an effect has to reuse what is there.
    const std::size_t objects = scene.objects().size();
    for (int i = 0; i < 40; ++i) {
        effects().ShowScoreMessage({1, 0, 1}, "+1");
        effects().ShowDrops({1, 0, 1});
    }
    engine.Frame(0.02f);
    EXPECT_EQ(scene.objects().size(), objects);
}

TEST_F(EffectsTest, ScoreTextFloatsWithTheCameraForItsMoveAndLandsItsShrinkOnReturn) {
    effects().ShowScoreMessage({4, 1, 2}, "+15");
    Message& m = *pool().Messages()[0];
    EXPECT_TRUE(m.gameObject().activeSelf());
    // The text becomes a child of the camera yet keeps the world position it was asked for.
    EXPECT_EQ(m.transform().parent(), &camera->transform());
    EXPECT_EQ(m.transform().position(), Vector3(4, 1, 2));
    EXPECT_EQ(m.messageText->text(), "+15");
    // The scale starts flat, with 0 for z, but ends with the same value on all three axes.
    EXPECT_EQ(m.transform().localScale(), Vector3(Message::START_SCALE, Message::START_SCALE, 0));

    // 0.78 and then 0.82 seconds in all enclose the end of a showing at about 0.8.
    Advance(0.78f);
    EXPECT_TRUE(m.gameObject().activeSelf());
    Advance(0.04f);
    EXPECT_FALSE(m.gameObject().activeSelf());
    // Read after the text was switched off, so the shrink must have reached its exact end by then.
    EXPECT_EQ(m.transform().localScale(), Vector3(Message::END_SCALE, Message::END_SCALE, Message::END_SCALE));
}

TEST_F(EffectsTest, ThirtyFirstScoreTextRestartsTheFirstMessageWhereAndWithWhatItIsAsked) {
    for (int i = 0; i < EffectsPool::MESSAGE_COUNT; ++i)
        effects().ShowScoreMessage({static_cast<float>(i), 0, 0}, fmt::format("+{0}", i));
    // About half of a showing, so all texts are still up and the next request finds none free.
    Advance(0.4f);
    effects().ShowScoreMessage({100, 0, 5}, "+99");
    Message& first = *pool().Messages()[0];
    EXPECT_EQ(first.transform().position(), Vector3(100, 0, 5));
    EXPECT_EQ(first.messageText->text(), "+99");
    // It gets a whole showing of its own from the restart.
    Advance(0.6f);
    // One second after the first batch its texts are gone, while the restarted one is only 0.6
    // seconds into its own showing. At 0.84 it is over as well.
    EXPECT_TRUE(first.gameObject().activeSelf());
    EXPECT_EQ(ActiveCount(pool().Messages()), 1);
    Advance(0.24f);
    EXPECT_FALSE(first.gameObject().activeSelf());
}

TEST_F(EffectsTest, ScoreTextsShrinkAndFadeWhileManyAreUpAndAreWholeAgainOnceTheyAreGone) {
    effects().ShowScoreMessage({0, 0, 0}, "+1");
    const TextMesh& lone = *pool().Messages()[0]->messageText;
    // The line height of a text shown alone, which the crowded ones are measured against.
    const float restLine = lone.lineHeight;
    EXPECT_EQ(lone.GetAlpha(), 1.0f);
    // No frame runs in between, so all 20 texts are up together and the last one meets the full
    // crowd.
    for (int i = 1; i < 20; ++i) effects().ShowScoreMessage({0, 0, 0}, "+1");
    const TextMesh& crowded = *pool().Messages()[19]->messageText;
    EXPECT_FLOAT_EQ(crowded.lineHeight, restLine * Message::CROWD_SMALLEST);
    EXPECT_FLOAT_EQ(crowded.GetAlpha(), Message::CROWD_FAINTEST);
    // Each text keeps the size it was shown at; only the next ones change.
    EXPECT_EQ(lone.lineHeight, restLine);
    // Shown as the fourth, it lies strictly between the two limits: the shrinking is gradual and
    // not a switch.
    const TextMesh& fourth = *pool().Messages()[3]->messageText;
    EXPECT_GT(fourth.lineHeight, crowded.lineHeight);
    EXPECT_LT(fourth.lineHeight, restLine);

    // Longer than a showing, so the next text is again the only one up and takes the first entry.
    Advance(1.0f);
    ASSERT_EQ(ActiveCount(pool().Messages()), 0);
    effects().ShowScoreMessage({0, 0, 0}, "+1");
    EXPECT_EQ(pool().Messages()[0]->messageText->lineHeight, restLine);
    EXPECT_EQ(pool().Messages()[0]->messageText->GetAlpha(), 1.0f);
}

TEST_F(EffectsTest, TwentyFirstSplashShowsNothingAndFinishedSplashesReturnToThePool) {
    for (int i = 0; i < EffectsPool::DROPS_COUNT; ++i) effects().ShowDrops({static_cast<float>(i), 0, 0});
    EXPECT_EQ(ActiveCount(pool().Drops()), EffectsPool::DROPS_COUNT);
    // A full pool drops the request, unlike the score texts, which restart an entry. The earlier
    // splashes all have z at 0, so one moved here would be noticed.
    effects().ShowDrops({50, 0, 50});
    for (const auto& d : pool().Drops()) EXPECT_NE(d->transform().position(), Vector3(50, 0, 50));
    // More than the one second that a splash can last.
    Advance(1.2f);
    EXPECT_EQ(ActiveCount(pool().Drops()), 0);
    effects().ShowDrops({50, 0, 50});
    EXPECT_EQ(pool().Drops()[0]->transform().position(), Vector3(50, 0, 50));
    EXPECT_TRUE(pool().Drops()[0]->isPlaying());
}

TEST_F(EffectsTest, ConfettiSitsInFrontOfTheCameraAndTheLevelStartRemovesTheLatest) {
    EventController::LevelStart_Call();  // nothing shown yet: nothing to remove
    effects().ShowConfetti();
    effects().ShowConfetti();
    GameObject* latest = effects().ConfettiInstance();
    ASSERT_NE(latest, nullptr);
    EXPECT_EQ(latest->transform().parent(), &camera->transform());
    EXPECT_EQ(latest->transform().localPosition(), EffectsController::CONFETTI_OFFSET);
    // Ref can still be asked after the object is gone, which the plain pointer cannot. The check
    // waits for a frame after the event.
    Ref<GameObject> watch = latest;
    EventController::LevelStart_Call();
    engine.Frame(0.0f);
    EXPECT_FALSE(watch);
    EXPECT_EQ(effects().ConfettiInstance(), nullptr);
}

TEST_F(EffectsTest, SmileFollowsTheRescuedPersonThreeUnitsUp) {
    GameObject& person = scene.CreateGameObject("Rescued");
    person.transform().SetPosition({10, 0, 10});
    effects().ShowSmile(person.transform());
    ASSERT_EQ(person.transform().childCount(), 1);
    EXPECT_EQ(person.transform().GetChild(0).localPosition(), EffectsController::SMILE_OFFSET);
    person.transform().SetPosition({20, 0, 10});
    // Moving the person alone carries the smile along: its offset of 3 in y is added to the new
    // position, with no frame needed.
    EXPECT_EQ(person.transform().GetChild(0).position(), Vector3(20, 3, 10));
}

}  // namespace
}  // namespace brigade::test
