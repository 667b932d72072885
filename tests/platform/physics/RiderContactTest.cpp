#include <gmock/gmock.h>

#include <cmath>
#include <functional>

#include "PhysicsFixture.h"

namespace brigade::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Ball triggers riding on bodies (the characters' detectors) have their
// contacts settled by the world itself rather than by Bullet; they must
// meet everything exactly as any other trigger does.
class RiderContactTest : public PhysicsTest {
protected:
    // A ball trigger named `name` on a child of a body moved by code that
    // has nothing solid of its own (its carrier, not logged).
    GameObject& Rider(const std::string& name, const Vector3& at = {}, float radius = 0.5f) {
        GameObject& carrier = scene.CreateGameObject(name + " carrier");
        carrier.transform().SetPosition(at);
        carrier.AddComponent<Rigidbody>().SetIsKinematic(true);
        GameObject& rider = Object(name);
        rider.transform().SetParent(&carrier.transform(), false);
        Trigger(rider).SetRadius(radius);
        return rider;
    }
    static Transform& CarrierOf(GameObject& rider) { return *rider.transform().parent(); }
    // A solid body that floats where it is put.
    GameObject& FloatingBody(const std::string& name, const Vector3& at = {}) {
        GameObject& go = Object(name, at);
        go.AddComponent<Rigidbody>().SetUseGravity(false);
        return go;
    }
};

// The rider (radius 0.5) is carried along the x axis a quarter unit a step
// across one partner; each step must bring exactly the calls the shapes'
// overlap says, whatever the partner is.
TEST_F(RiderContactTest, ARiderEntersStaysAndExitsWhateverItMeets) {
    struct Stream {
        const char* partner;
        std::function<bool(float)> overlaps;  // at the rider's x
    };
    struct Case {
        const char* name;
        std::function<void()> build;
        std::vector<Stream> streams;  // in the order the partners were made
    };
    auto within = [](float reach) { return [reach](float x) { return std::fabs(x) < reach; }; };
    const Case cases[] = {
        {"a standing ball trigger", [this] { Trigger(Object("Zone")).SetRadius(1); }, {{"Zone", within(1.5f)}}},
        {"a standing box trigger",
         [this] {
             Trigger<BoxCollider>(Object("Zone")).SetSize({2, 2, 2});
         },
         {{"Zone", within(1.5f)}}},
        {"a body's ball",
         [this] { FloatingBody("Ball").AddComponent<SphereCollider>().SetRadius(1); },
         {{"Ball", within(1.5f)}}},
        {"a body's lying capsule",
         [this] {
             auto& capsule = FloatingBody("Capsule").AddComponent<CapsuleCollider>();
             capsule.SetRadius(0.5f);
             capsule.SetHeight(3);
             capsule.SetDirection(CapsuleCollider::Direction::X);
         },
         {{"Capsule", within(2.0f)}}},
        {"each part of a body of two",
         [this] {
             GameObject& body = FloatingBody("Ball");
             body.AddComponent<SphereCollider>().SetRadius(0.5f);
             GameObject& arm = Object("Arm", {2, 0, 0});
             arm.transform().SetParent(&body.transform(), true);
             arm.AddComponent<BoxCollider>();
         },
         {{"Ball", within(1.0f)}, {"Arm", [](float x) { return x > 1.0f && x < 3.0f; }}}},
        {"another rider", [this] { Rider("Other detector", {}, 1.0f); }, {{"Other detector", within(1.5f)}}},
        {"a static wall",
         [this] {
             Object("Wall").AddComponent<BoxCollider>().SetSize({2, 2, 2});
         },
         {{"Wall", within(1.5f)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.build();
        Transform& carrier = CarrierOf(Rider("Detector", {-3, 0, 0}));
        std::vector<bool> wasIn(c.streams.size(), false);
        for (int k = 0; k <= 24; ++k) {
            const float x = -3.0f + 0.25f * static_cast<float>(k);
            carrier.SetPosition({x, 0, 0});
            Step();
            std::vector<std::string> expected;
            for (std::size_t s = 0; s < c.streams.size(); ++s)
                if (wasIn[s] && !c.streams[s].overlaps(x)) {
                    expected.push_back(std::string(c.streams[s].partner) + " exit Detector");
                    expected.push_back(std::string("Detector exit ") + c.streams[s].partner);
                }
            for (std::size_t s = 0; s < c.streams.size(); ++s) {
                const bool in = c.streams[s].overlaps(x);
                const char* hook = wasIn[s] ? " stay " : " enter ";
                if (in) {
                    expected.push_back(c.streams[s].partner + std::string(hook) + "Detector");
                    expected.push_back("Detector" + std::string(hook) + c.streams[s].partner);
                }
                wasIn[s] = in;
            }
            EXPECT_THAT(Take(), ElementsAreArray(expected)) << "at x " << x;
        }
        scene.DestroyAll();
        Step();
        Take();
    }
}

TEST_F(RiderContactTest, CallsArriveInTheOrderOfTheCollidersWhoeverFindsThePair) {
    // The rider is made between its partners: pairs go by their lower
    // collider first, then their higher one.
    Trigger(Object("Zone"));
    Rider("Detector");
    FloatingBody("Ball").AddComponent<SphereCollider>();
    Rider("Other detector");
    Step();
    EXPECT_THAT(Take(),
                ElementsAre("Zone enter Detector", "Detector enter Zone", "Zone enter Ball", "Ball enter Zone",
                            "Zone enter Other detector", "Other detector enter Zone", "Detector enter Ball",
                            "Ball enter Detector", "Detector enter Other detector", "Other detector enter Detector",
                            "Ball enter Other detector", "Other detector enter Ball"));
}

TEST_F(RiderContactTest, LayersThatMustNotMeetNeverReportAndChangesTakeEffectAtTheNextStep) {
    physics.IgnoreLayerCollision(15, 16);
    GameObject& jet = FloatingBody("Jet");
    jet.SetLayer(16);
    jet.AddComponent<SphereCollider>();
    GameObject& detector = Rider("Detector");
    detector.SetLayer(15);
    Step(2);
    EXPECT_THAT(Take(), IsEmpty());

    physics.IgnoreLayerCollision(15, 16, false);
    Step();
    EXPECT_THAT(Take(), ElementsAre("Jet enter Detector", "Detector enter Jet"));
    // The rider moves to a layer the jet's does not meet.
    physics.IgnoreLayerCollision(17, 16);
    detector.SetLayer(17);
    Step();
    EXPECT_THAT(Take(), ElementsAre("Jet exit Detector", "Detector exit Jet"));
    // A layer out of the matrix's range meets everything.
    detector.SetLayer(40);
    Step();
    EXPECT_THAT(Take(), ElementsAre("Jet enter Detector", "Detector enter Jet"));
}

TEST_F(RiderContactTest, PartsOfOneBodyNeverMeetButEachMeetsOthers) {
    Trigger(Object("Zone")).SetRadius(2);
    Transform& carrier = CarrierOf(Rider("Detector"));
    carrier.gameObject().AddComponent<SphereCollider>();
    GameObject& second = Object("Second detector");
    second.transform().SetParent(&carrier, false);
    Trigger(second);
    Step();
    // The carrier's own ball has no log: only the zone tells of it.
    EXPECT_THAT(Take(), ElementsAre("Zone enter Detector", "Detector enter Zone", "Zone enter Detector carrier",
                                    "Zone enter Second detector", "Second detector enter Zone"));
}

TEST_F(RiderContactTest, SwitchingEitherSideOffEndsTheContactAtOnceAndOnBringsItBackAtTheNextStep) {
    SphereCollider& zone = Trigger(Object("Zone"));
    GameObject& detector = Rider("Detector");
    SphereCollider& rider = *detector.GetComponent<SphereCollider>();
    Step();
    Take();

    rider.SetEnabled(false);
    EXPECT_THAT(Take(), ElementsAre("Zone exit Detector", "Detector exit Zone"));
    Step();
    EXPECT_THAT(Take(), IsEmpty());
    rider.SetEnabled(true);
    Step();
    EXPECT_THAT(Take(), ElementsAre("Zone enter Detector", "Detector enter Zone"));

    zone.SetEnabled(false);
    EXPECT_THAT(Take(), ElementsAre("Zone exit Detector", "Detector exit Zone"));
    zone.SetEnabled(true);
    Step();
    Take();
    // A switched-off object hears nothing more, its exits included.
    detector.SetActive(false);
    EXPECT_THAT(Take(), ElementsAre("Zone exit Detector"));
    detector.SetActive(true);
    Step();
    EXPECT_THAT(Take(), ElementsAre("Zone enter Detector", "Detector enter Zone"));
    EXPECT_EQ(physics.triggerContactCount(), 1);
}

TEST_F(RiderContactTest, ARiderFollowsItsBodyWhereverCodePutsItAndGrowsWithIt) {
    Trigger(Object("Zone"));
    Trigger(Object("Far zone", {100, 0, 0}));
    Transform& carrier = CarrierOf(Rider("Detector"));
    Step();
    Take();

    carrier.SetPosition({100, 0, 0});
    Step();
    EXPECT_THAT(Take(), ElementsAre("Zone exit Detector", "Detector exit Zone", "Far zone enter Detector",
                                    "Detector enter Far zone"));
    carrier.SetPosition({0, 0, 3});
    Step();
    EXPECT_THAT(Take(), ElementsAre("Far zone exit Detector", "Detector exit Far zone"));
    // A radius of 0.5 scaled by 6 reaches the zone 3 units away.
    carrier.SetLocalScale({6, 6, 6});
    Step();
    EXPECT_THAT(Take(), ElementsAre("Zone enter Detector", "Detector enter Zone"));
}

}  // namespace
}  // namespace brigade::test
