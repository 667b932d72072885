/*
 * Pins down when component hooks run, and in what order, as objects are created, switched on and
 * off, and destroyed. Recorders append their label and hook name to one static log; a test acts on
 * the scene, steps the engine and compares the entries gathered since it last emptied the log.
 * Within a frame the order is starts, physics steps, frame hooks, due invocations, late hooks and
 * finally removals. The other tests cover lookup, instance ids and a hook that throws.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace brigade::test {
namespace {

using ::testing::ElementsAre;

class LifecycleTest : public ::testing::Test {
protected:
    // The log is static and would otherwise carry entries over from an earlier test.
    void SetUp() override { Recorder::log.clear(); }
    // Returns the log and leaves it empty, so an expectation covers just what happened since the
    // previous call.
    std::vector<std::string> Take() { return std::exchange(Recorder::log, {}); }
    Engine engine;
    Scene& scene = engine.scene();
};

TEST_F(LifecycleTest, InstantiateCreatesWholeTreeBeforeAnyHookAndNestsInstantiation) {
    ObjectTemplate child{"Child", [](GameObject& root) { root.AddComponent<Recorder>("inner"); }};
    ObjectTemplate parent{"Parent", [&](GameObject& root) {
                              auto& a = root.AddComponent<Recorder>("a");
                              // An object made inside OnCreated is fully created before Instantiate returns.
                              a.onCreated = [&](Recorder&) {
                                  Instantiate(child);
                                  Recorder::log.push_back("returned");
                              };
                              // Parented to the root while the template is still being built, so
                              // it belongs to the tree whose hooks wait for the build to finish.
                              GameObject& kid = scene.CreateGameObject("Kid", &root.transform());
                              kid.AddComponent<Recorder>("b");
                              Recorder::log.push_back("built");
                          }};
    GameObject& go = Instantiate(parent, {1, 2, 3});
    EXPECT_EQ(go.transform().position(), Vector3(1, 2, 3));
    // "built" comes first because no hook runs during the build. After that a component gets
    // created and enabled before the next one's turn, so the nested object's hooks fall between
    // a.created and a.enabled, and b follows last.
    EXPECT_THAT(Take(), ElementsAre("built", "a.created", "inner.created", "inner.enabled", "returned", "a.enabled",
                                    "b.created", "b.enabled"));
}

TEST_F(LifecycleTest, FrameOrderStartsStepsFramesRoutinesLateFrames) {
    GameObject& go = scene.CreateGameObject("G");
    auto& r = go.AddComponent<Recorder>("r");
    r.RegisterCall("Later", [] { Recorder::log.push_back("r.invoked"); });
    // A zero delay does not call at once: the call waits for the next frame and runs between the
    // frame and late hooks.
    r.Invoke("Later", 0.0f);
    // Discards the entries logged while the component was added.
    Take();
    // 0.02 s is enough for one physics step, which is why r.step appears here and not in the
    // shorter frame below.
    engine.Frame(0.02f);
    EXPECT_THAT(Take(), ElementsAre("r.start", "r.step", "r.frame", "r.invoked", "r.late"));
    engine.Frame(0.01f);  // not enough time for a physics step
    EXPECT_THAT(Take(), ElementsAre("r.frame", "r.late"));
}

TEST_F(LifecycleTest, ComponentsRunInCreationOrderAndLateComersStartNextFrame) {
    GameObject& go = scene.CreateGameObject("G");
    auto& first = go.AddComponent<Recorder>("first");
    first.onFrame = [&](Recorder&) {
        // The hook runs again in later frames; the check on the count keeps it from making a
        // second object.
        if (Time::frameCount() == 1) scene.CreateGameObject("Late").AddComponent<Recorder>("late");
    };
    scene.CreateGameObject("H").AddComponent<Recorder>("second");
    Take();
    engine.Frame(0.0f);
    // The late object is created and enabled on the spot, but gets no start, frame or late hook in
    // the frame that made it.
    EXPECT_THAT(Take(), ElementsAre("first.start", "second.start", "first.frame", "late.created", "late.enabled",
                                    "second.frame", "first.late", "second.late"));
    engine.Frame(0.0f);
    // Starts run as a pass of their own, so late.start precedes first.frame although the component
    // is last in creation order.
    EXPECT_THAT(Take(), ElementsAre("late.start", "first.frame", "second.frame", "late.frame", "first.late",
                                    "second.late", "late.late"));
}

TEST_F(LifecycleTest, DestroyMidFrameRemovesAtEndOfFrameAndRefsGoNull) {
    GameObject& parent = scene.CreateGameObject("P");
    GameObject& child = scene.CreateGameObject("C", &parent.transform());
    auto& p = parent.AddComponent<Recorder>("p");
    child.AddComponent<Recorder>("c");
    // These refs watch objects they do not keep alive, so they can show the removal below.
    Ref<GameObject> parentRef = &parent;
    Ref<Recorder> childRecorder = child.GetComponent<Recorder>();
    engine.Frame(0.0f);
    Take();
    // Requests the destruction from inside the frame pass, while c, on the child, is still waiting
    // for its turn.
    p.onFrame = [&](Recorder&) { Destroy(parent); };
    // Still there during the frame, gone after it.
    engine.Frame(0.0f);
    // Removal covers the child too and goes in two rounds: both components are disabled before the
    // first is destroyed.
    EXPECT_THAT(Take(), ElementsAre("p.frame", "c.frame", "p.late", "c.late", "p.disabled", "c.disabled", "p.destroyed",
                                    "c.destroyed"));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRecorder);
    EXPECT_TRUE(scene.objects().empty());
    EXPECT_TRUE(scene.components().empty());
}

// Overrides OnLateFrame only; the other two hooks are the empty defaults,
// which the scene's loops drop after their first call.
class LateOnly : public Component {
public:
    explicit LateOnly(std::string label) : _label(std::move(label)) {}
    // Uses the recorders' label format, so both kinds can be compared in one list.
    void OnLateFrame() override { Recorder::log.push_back(_label + ".late"); }

private:
    std::string _label;
};

TEST_F(LifecycleTest, ComponentsLeavingHooksEmptyKeepTheOthersInCreationOrder) {
    auto& a = scene.CreateGameObject("A").AddComponent<Recorder>("a");
    GameObject& mixed = scene.CreateGameObject("Mixed");
    mixed.AddComponent<LateOnly>("l");
    mixed.AddComponent<Recorder>("b");
    // A bare component overrides no hook and logs nothing; it only takes a place in the creation
    // order.
    scene.CreateGameObject("Plain").AddComponent<Component>();
    auto& c = scene.CreateGameObject("C").AddComponent<Recorder>("c");
    // Made in the frame where the others are dropped from their empty hooks.
    a.onFrame = [&](Recorder&) {
        // In this first frame the new component joins behind c, so n.late closes the late entries
        // from the second frame on.
        if (Time::frameCount() == 1) scene.CreateGameObject("Late").AddComponent<LateOnly>("n");
    };
    engine.Frame(0.02f);
    Take();
    // By the time c's hook runs, a has had its step and frame hooks. It still gets a.late, because
    // removal waits for the end of the frame.
    c.onFrame = [&](Recorder&) { Destroy(a.gameObject()); };
    engine.Frame(0.02f);
    EXPECT_THAT(Take(), ElementsAre("a.step", "b.step", "c.step", "a.frame", "b.frame", "c.frame", "a.late", "l.late",
                                    "b.late", "c.late", "n.late", "a.disabled", "a.destroyed"));
    // The hook refers to a, which no longer exists, so it must not run again.
    c.onFrame = nullptr;
    engine.Frame(0.02f);
    EXPECT_THAT(Take(), ElementsAre("b.step", "c.step", "b.frame", "c.frame", "l.late", "b.late", "c.late", "n.late"));
}

TEST_F(LifecycleTest, ComponentsWokenInAPassRunInItOnlyIfTheirPlaceIsStillAhead) {
    auto& x = scene.CreateGameObject("X").AddComponent<Recorder>("x");
    auto& y = scene.CreateGameObject("Y").AddComponent<Recorder>("y");
    GameObject& z = scene.CreateGameObject("Z");
    z.AddComponent<Recorder>("z");
    engine.Frame(0.02f);
    // Asleep for a whole frame, so the hooks' passes have seen them asleep.
    x.SetEnabled(false);
    z.SetActive(false);
    engine.Frame(0.02f);
    Take();
    y.onFrame = [&](Recorder&) {
        // The place of x in the frame pass is already behind, so it gets no x.frame, but the late
        // pass is still to come and includes it. z comes after y and gets both.
        x.SetEnabled(true);
        z.SetActive(true);
    };
    engine.Frame(0.02f);
    // No step is logged for x or z, since the step pass ended before y woke them, and no start,
    // since they started in the first frame.
    EXPECT_THAT(Take(),
                ElementsAre("y.step", "y.frame", "x.enabled", "z.enabled", "z.frame", "x.late", "y.late", "z.late"));
    y.onFrame = nullptr;
    engine.Frame(0.02f);
    EXPECT_THAT(Take(), ElementsAre("x.step", "y.step", "z.step", "x.frame", "y.frame", "z.frame", "x.late", "y.late",
                                    "z.late"));
}

TEST_F(LifecycleTest, DeactivateAndReactivate) {
    GameObject& parent = scene.CreateGameObject("P");
    GameObject& child = scene.CreateGameObject("C", &parent.transform());
    parent.AddComponent<Recorder>("p");
    child.AddComponent<Recorder>("c");
    engine.Frame(0.0f);
    Take();
    parent.SetActive(false);
    // A child keeps its own flag when its parent is switched off; only the combined state turns
    // false.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    // Long enough for a physics step, yet it adds nothing to the log because both objects are
    // inactive.
    engine.Frame(0.02f);
    parent.SetActive(true);
    engine.Frame(0.0f);
    // Waking runs enabled again but neither created nor start, which happen once.
    EXPECT_THAT(Take(), ElementsAre("p.disabled", "c.disabled", "p.enabled", "c.enabled", "p.frame", "c.frame",
                                    "p.late", "c.late"));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnFirstActivationAndDisabledComponentNeverStarts) {
    ObjectTemplate sleeper{"Sleeper", [](GameObject& root) {
                               root.AddComponent<Recorder>("s");
                               // Switched off during the build, before hooks are due, so even
                               // OnCreated waits for the first activation.
                               root.SetActive(false);
                           }};
    GameObject& go = Instantiate(sleeper);
    auto& off = scene.CreateGameObject("Off").AddComponent<Recorder>("off");
    // The component was added to an active object and has had created and enabled already;
    // disabling it before the first frame is what prevents its start.
    off.SetEnabled(false);
    engine.Frame(0.0f);
    EXPECT_THAT(Take(), ElementsAre("off.created", "off.enabled", "off.disabled"));
    go.SetActive(true);
    engine.Frame(0.0f);
    EXPECT_THAT(Take(), ElementsAre("s.created", "s.enabled", "s.start", "s.frame", "s.late"));
}

TEST_F(LifecycleTest, TagsAndComponentLookup) {
    GameObject& a = scene.CreateGameObject("A");
    a.SetTag("Player");
    GameObject& b = scene.CreateGameObject("B", &a.transform());
    b.AddComponent<Recorder>("b");
    EXPECT_EQ(GameObject::FindWithTag("Player"), &a);
    EXPECT_EQ(a.GetComponentInChildren<Recorder>(), b.GetComponent<Recorder>());
    // The search begins at the object itself, so it finds b's own transform and not the parent's.
    EXPECT_EQ(b.GetComponentInParent<Transform>(), &b.transform());
    a.SetActive(false);
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
    EXPECT_EQ(a.GetComponentInChildren<Recorder>(), nullptr);
    // Passing true includes inactive objects, which the lookups above skip.
    EXPECT_NE(a.GetComponentInChildren<Recorder>(true), nullptr);
}

TEST_F(LifecycleTest, InstanceIdsAreUniqueAmongLiveObjects) {
    GameObject& a = scene.CreateGameObject("A");
    GameObject& b = scene.CreateGameObject("B");
    EXPECT_NE(a.GetInstanceID(), b.GetInstanceID());
    // Game objects and components draw on the same range of ids.
    EXPECT_NE(a.GetInstanceID(), a.transform().GetInstanceID());
    // Copied because a cannot be asked once it is destroyed.
    int oldId = a.GetInstanceID();
    Destroy(a);
    engine.Frame(0.0f);
    EXPECT_NE(scene.CreateGameObject("C").GetInstanceID(), oldId);
}

TEST_F(LifecycleTest, AThrowingHookIsReportedAndTheFrameGoesOn) {
    auto& bad = scene.CreateGameObject("Bad").AddComponent<Recorder>("bad");
    bad.onFrame = [](Recorder&) { throw std::runtime_error("boom"); };
    // Created after the failing component, so its frame hook can be logged only if the pass
    // continues after the exception.
    scene.CreateGameObject("Good").AddComponent<Recorder>("good");
    std::string reported;
    Log::SetSink([&](LogLevel, std::string_view m) { reported = std::string(m); });
    engine.Frame(0.0f);
    // The sink refers to a local string and must be gone before the test returns.
    Log::SetSink({});
    EXPECT_THAT(reported, ::testing::HasSubstr("boom"));
    EXPECT_THAT(Take(), ::testing::Contains("good.frame"));
}

}  // namespace
}  // namespace brigade::test
