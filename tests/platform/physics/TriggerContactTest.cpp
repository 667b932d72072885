#include <gmock/gmock.h>

#include "PhysicsFixture.h"

namespace brigade::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class TriggerContactTest : public PhysicsTest {};

TEST_F(TriggerContactTest, BodyCrossingATriggerEntersStaysEveryStepAndExitsOnBothSides) {
    Trigger(Object("Zone")).SetRadius(1.0f);
    GameObject& ball = Object("Ball", {-2.0f, 0, 0});
    Ball(ball).SetVelocity({10.0f, 0, 0});  // 0.2 units a step

    std::vector<std::string> firstContact;
    int steps = 0;
    while (firstContact.empty() && steps++ < 10) {
        Step();
        firstContact = Take();
    }
    // The surfaces meet at x = -1.5; the step that saw it has moved on by 0.2.
    EXPECT_GT(ball.transform().position().x, -1.5f);
    EXPECT_LT(ball.transform().position().x, -1.0f);
    EXPECT_THAT(firstContact, ElementsAre("Zone enter Ball", "Ball enter Zone"));

    int stays = 0;
    std::vector<std::string> last;
    while (last.empty() || last.front() == "Zone stay Ball") {
        Step();
        last = Take();
        if (!last.empty() && last.front() == "Zone stay Ball") {
            EXPECT_THAT(last, ElementsAre("Zone stay Ball", "Ball stay Zone"));
            ++stays;
        }
    }
    EXPECT_THAT(last, ElementsAre("Zone exit Ball", "Ball exit Zone"));
    // Three units of overlap at 0.2 a step.
    EXPECT_NEAR(stays, 14, 1);
    Step(3);
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(TriggerContactTest, OverlapIsDecidedByTheShapesNotTheirBoxes) {
    // A box turned 45 degrees: its bounding box reaches the ball, its corner
    // edge does not.
    GameObject& zone = Object("Zone");
    zone.transform().SetRotation(Quaternion::Euler(0, 45, 0));
    Trigger<BoxCollider>(zone).SetSize({2, 2, 2});
    GameObject& ball = Object("Ball", {1.3f, 0, 1.3f});
    Ball(ball, 0.3f);
    Step(2);
    EXPECT_THAT(Take(), IsEmpty());

    ball.transform().SetPosition({0.8f, 0, 0.8f});
    Step();
    EXPECT_THAT(Take(), ElementsAre("Zone enter Ball", "Ball enter Zone"));
}

// A ball trigger against each simple shape, just apart, just touching and
// just overlapping: only an overlap is a contact, whichever side is the body.
TEST_F(TriggerContactTest, ABallTriggerMeetsSpheresBoxesAndCapsulesOnlyWhereTheyOverlap) {
    enum class Shape { Sphere, Box, Capsule, TurnedBox, LyingCapsule };
    const struct {
        Shape shape;
        float x;  // where the ball of radius 0.5 stands, on the x axis
        bool meets;
    } cases[] = {
        // A unit sphere.
        {Shape::Sphere, 1.6f, false},
        {Shape::Sphere, 1.5f, false},
        {Shape::Sphere, 1.45f, true},
        // A box 2 wide, its face at x 1, and turned 45 degrees (corner at x 1.414).
        {Shape::Box, 1.55f, false},
        {Shape::Box, 1.5f, false},
        {Shape::Box, 1.45f, true},
        {Shape::TurnedBox, 1.95f, false},
        {Shape::TurnedBox, 1.85f, true},
        // An upright capsule of radius 0.5, and one lying along x, 3 long.
        {Shape::Capsule, 1.05f, false},
        {Shape::Capsule, 0.95f, true},
        {Shape::LyingCapsule, 2.05f, false},
        {Shape::LyingCapsule, 1.95f, true},
    };
    for (const bool ballIsBody : {false, true}) {
        for (const auto& c : cases) {
            GameObject& other = Object("Other");
            if (c.shape == Shape::TurnedBox) other.transform().SetRotation(Quaternion::Euler(0, 45, 0));
            Collider* volume = nullptr;
            switch (c.shape) {
                case Shape::Sphere: {
                    auto& sphere = other.AddComponent<SphereCollider>();
                    sphere.SetRadius(1);
                    volume = &sphere;
                    break;
                }
                case Shape::Box:
                case Shape::TurnedBox: {
                    auto& box = other.AddComponent<BoxCollider>();
                    box.SetSize({2, 2, 2});
                    volume = &box;
                    break;
                }
                case Shape::Capsule:
                case Shape::LyingCapsule: {
                    auto& capsule = other.AddComponent<CapsuleCollider>();
                    capsule.SetRadius(0.5f);
                    capsule.SetHeight(3);
                    if (c.shape == Shape::LyingCapsule) capsule.SetDirection(CapsuleCollider::Direction::X);
                    volume = &capsule;
                    break;
                }
            }
            GameObject& ball = Object("Ball", {c.x, 0, 0});
            if (ballIsBody) {
                volume->SetIsTrigger(true);
                Ball(ball);
            } else {
                other.AddComponent<Rigidbody>().SetUseGravity(false);
                Trigger(ball).SetRadius(0.5f);
            }
            Step();
            EXPECT_EQ(!Take().empty(), c.meets)
                << static_cast<int>(c.shape) << " at " << c.x << (ballIsBody ? ", ball body" : "");
            scene.Destroy(other);
            scene.Destroy(ball);
            Step();
            Take();
        }
    }
}

TEST_F(TriggerContactTest, DisablingEndsContactsAtOnceAndEnablingEntersAtTheNextStep) {
    SphereCollider& zoneVolume = Trigger(Object("Zone"));
    GameObject& ball = Object("Ball");
    Ball(ball);
    Step();
    Take();

    zoneVolume.SetEnabled(false);
    EXPECT_THAT(Take(), ElementsAre("Zone exit Ball", "Ball exit Zone"));
    Step(2);
    EXPECT_THAT(Take(), IsEmpty());

    zoneVolume.SetEnabled(true);
    EXPECT_THAT(Take(), IsEmpty());
    Step();
    EXPECT_THAT(Take(), ElementsAre("Zone enter Ball", "Ball enter Zone"));

    // Switching off the body's side, or its whole object, ends it the same way.
    ball.GetComponent<SphereCollider>()->SetEnabled(false);
    EXPECT_THAT(Take(), ElementsAre("Zone exit Ball", "Ball exit Zone"));
    ball.GetComponent<SphereCollider>()->SetEnabled(true);
    Step();
    Take();
    ball.GetComponent<Rigidbody>()->SetEnabled(false);
    EXPECT_THAT(Take(), ElementsAre("Zone exit Ball", "Ball exit Zone"));
    ball.GetComponent<Rigidbody>()->SetEnabled(true);
    Step();
    Take();
    ball.SetActive(false);
    EXPECT_THAT(Take(), ElementsAre("Zone exit Ball"));
    EXPECT_EQ(physics.triggerContactCount(), 0);
}

TEST_F(TriggerContactTest, DestroyedObjectExitsAtTheEndOfItsFrameAndIsNeverNamedAgain) {
    Trigger(Object("Zone"));
    GameObject& ball = Object("Ball");
    Ball(ball);
    Step();
    Take();

    Destroy(ball);
    // Still in the world during the frame it was destroyed in.
    Step();
    EXPECT_THAT(Take(), ElementsAre("Zone stay Ball", "Ball stay Zone", "Zone exit Ball"));
    Step(2);
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_EQ(physics.triggerContactCount(), 0);
}

TEST_F(TriggerContactTest, LayersThatMustNotMeetNeverReportAndChangesTakeEffectAtTheNextStep) {
    physics.IgnoreLayerCollision(12, 14);
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(14, 12));
    GameObject& zone = Object("Zone");
    zone.SetLayer(12);
    Trigger(zone);
    GameObject& ball = Object("Ball");
    ball.SetLayer(14);
    Ball(ball);
    Step(2);
    EXPECT_THAT(Take(), IsEmpty());

    // A recruit moves to another layer while it stands in the volume.
    ball.SetLayer(0);
    Step();
    EXPECT_THAT(Take(), ElementsAre("Zone enter Ball", "Ball enter Zone"));

    // The matrix changes under an open contact: the pair stops meeting.
    physics.IgnoreLayerCollision(0, 12);
    Step();
    EXPECT_THAT(Take(), ElementsAre("Zone exit Ball", "Ball exit Zone"));
    physics.IgnoreLayerCollision(0, 12, false);
    Step();
    EXPECT_THAT(Take(), ElementsAre("Zone enter Ball", "Ball enter Zone"));
}

TEST_F(TriggerContactTest, EachTriggerReportsTheSameBodySeparatelyInCreationOrder) {
    GameObject& building = Object("Building");
    Trigger(building).SetRadius(2.0f);
    Trigger<BoxCollider>(building).SetSize({3, 3, 3});
    Trigger(Object("Key"));
    Ball(Object("Ball"));
    Step();
    EXPECT_THAT(Take(), ElementsAre("Building enter Ball", "Ball enter Building", "Building enter Ball",
                                    "Ball enter Building", "Key enter Ball", "Ball enter Key"));
}

TEST_F(TriggerContactTest, TriggersMeetTriggersButPairsNeedABodyAndPartsOfOneBodyNeverMeet) {
    // Two still triggers without a body, and a static wall: nothing.
    Trigger(Object("Detector"));
    Object("Wall").AddComponent<BoxCollider>();
    // A body with a trigger on a child: the child rides the body and does not
    // meet the body's own shape.
    GameObject& mob = Object("Mob");
    Ball(mob);
    GameObject& jet = Object("Jet");
    jet.transform().SetParent(&mob.transform(), false);
    Trigger<BoxCollider>(jet);
    Step();
    EXPECT_THAT(Take(), ElementsAre("Detector enter Mob", "Mob enter Detector", "Detector enter Jet",
                                    "Jet enter Detector", "Wall enter Jet", "Jet enter Wall"));
}

TEST_F(TriggerContactTest, HandlerSwitchingAColliderOffMidDeliveryLeavesNoStrayCalls) {
    // The key's handler switches the ball off when it enters, before the
    // ball hears of the key: the ball gets neither an enter nor an exit.
    class SwitchOff : public Component {
    public:
        void OnTriggerEnter(Collider& other) override { other.SetEnabled(false); }
    };
    GameObject& key = Object("Key");
    Trigger(key);
    key.AddComponent<SwitchOff>();
    Ball(Object("Ball"));
    Trigger(Object("Finish"));
    Step();
    EXPECT_THAT(Take(), ElementsAre("Key enter Ball", "Key exit Ball"));
    Step();
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(TriggerContactTest, ExitHandlerSwitchingPartsAndBodiesOffWhileABodyLeavesClosesEachContactOnce) {
    // On the first exit the zone switches off the leaving body's other part
    // and a second body, while the first body's parts are still being walked.
    class SwitchOthersOff : public Component {
    public:
        std::vector<Component*> targets;
        void OnTriggerExit(Collider&) override {
            for (Component* c : std::exchange(targets, {})) c->SetEnabled(false);
        }
    };
    GameObject& zone = Object("Zone");
    Trigger(zone).SetRadius(3);
    SwitchOthersOff& switcher = zone.AddComponent<SwitchOthersOff>();
    GameObject& mob = Object("Mob");
    Rigidbody& body = Ball(mob);
    GameObject& arm = Object("Arm", {0.5f, 0, 0});
    arm.transform().SetParent(&mob.transform(), true);
    BoxCollider& armBox = arm.AddComponent<BoxCollider>();
    Rigidbody& otherBody = Ball(Object("Other", {-1, 0, 0}));
    Step();
    Take();

    switcher.targets = {&armBox, &otherBody};
    body.SetEnabled(false);
    EXPECT_THAT(Take(), UnorderedElementsAre("Zone exit Mob", "Mob exit Zone", "Zone exit Arm", "Arm exit Zone",
                                             "Zone exit Other", "Other exit Zone"));
    EXPECT_EQ(physics.triggerContactCount(), 0);

    // Everything switched back on meets again, as if it had never left.
    body.SetEnabled(true);
    armBox.SetEnabled(true);
    otherBody.SetEnabled(true);
    Step();
    EXPECT_THAT(Take(), UnorderedElementsAre("Zone enter Mob", "Mob enter Zone", "Zone enter Arm", "Arm enter Zone",
                                             "Zone enter Other", "Other enter Zone"));
}

TEST_F(TriggerContactTest, TriggersAndBodiesFollowTheirObjectsAndTheirScale) {
    GameObject& jet = Object("Jet", {0, 0, 5});
    BoxCollider& volume = Trigger<BoxCollider>(jet);
    GameObject& mob = Object("Mob");
    Ball(mob);
    Step();
    EXPECT_THAT(Take(), IsEmpty());

    // The jet grows with its team until it reaches the mob.
    jet.transform().SetLocalScale({1, 1, 11});
    Step();
    EXPECT_THAT(Take(), ElementsAre("Jet enter Mob", "Mob enter Jet"));
    EXPECT_FLOAT_EQ(volume.bounds().size().z, 11.0f);

    jet.transform().SetPosition({0, 0, 20});
    Step();
    EXPECT_THAT(Take(), ElementsAre("Jet exit Mob", "Mob exit Jet"));

    // A body grows with its object as well: a radius of 15 reaches z = 14.5.
    mob.transform().SetLocalScale({30, 30, 30});
    Step();
    EXPECT_THAT(Take(), ElementsAre("Jet enter Mob", "Mob enter Jet"));
}

}  // namespace
}  // namespace brigade::test
