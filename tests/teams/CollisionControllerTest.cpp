/*
 * Moves a trigger box in and out of a trigger sphere and checks which contacts a
 * CollisionController passes on to its subscribers. The sphere and the controller sit on a child
 * object, the listener on its parent, which writes every event it gets into a list. A test
 * subscribes the owner, places the jet, steps the engine and then compares the list, so both the
 * kind and the order of events count.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "teams/CollisionController.h"

namespace brigade::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The component that owns a detector, as a building or a mob would.
class DetectorOwner : public Component {
public:
    std::vector<std::string> heard;
    void Watch(CollisionController& detector) {
        detector.TriggerEnterEvent.Subscribe(this, &DetectorOwner::Entered);
        detector.TriggerStayEvent.Subscribe(this, &DetectorOwner::Stayed);
        detector.TriggerExitEvent.Subscribe(this, &DetectorOwner::Left);
    }
    void Entered(Collider& other) { heard.push_back("enter " + other.gameObject().name()); }
    void Stayed(Collider& other) { heard.push_back("stay " + other.gameObject().name()); }
    void Left(Collider& other) { heard.push_back("exit " + other.gameObject().name()); }
};

class CollisionControllerTest : public ::testing::Test {
protected:
    CollisionControllerTest() {
        // Contacts come from this system, so it has to be in the engine before any step is run.
        engine.AddSystem(std::make_unique<PhysicsWorld>());
        GameObject& building = scene.CreateGameObject("Building");
        owner = &building.AddComponent<DetectorOwner>();
        GameObject& detectorObject = scene.CreateGameObject("Detector", &building.transform());
        auto& volume = detectorObject.AddComponent<SphereCollider>();
        volume.SetIsTrigger(true);
        volume.SetRadius(2.0f);
        detector = &detectorObject.AddComponent<CollisionController>();
        detector->collider = &volume;

        jet = &scene.CreateGameObject("Jet");
        // The jet starts 10 units from the centre of a sphere of radius 2, well out of contact.
        // Without gravity it stays where a test puts it.
        jet->transform().SetPosition({10, 0, 0});
        jet->AddComponent<Rigidbody>().SetUseGravity(false);
        jet->AddComponent<BoxCollider>().SetIsTrigger(true);
    }
    void Step(int steps = 1) {
        // One frame of exactly the fixed time step runs one physics step, so the step count tells
        // how many events to expect.
        for (int i = 0; i < steps; ++i) engine.Frame(Time::fixedDeltaTime());
    }
    // Hands over the list and leaves it empty, so each check sees just the events since the last
    // one.
    std::vector<std::string> Heard() { return std::exchange(owner->heard, {}); }

    Engine engine;
    Scene& scene = engine.scene();
    DetectorOwner* owner = nullptr;
    CollisionController* detector = nullptr;
    GameObject* jet = nullptr;
};

TEST_F(CollisionControllerTest, RelaysEnterStayAndExitWithTheOtherCollider) {
    owner->Watch(*detector);
    jet->transform().SetPosition({0, 0, 0});
    // Three steps inside give one enter and two stays; the single step after the jet has moved
    // away gives the exit.
    Step(3);
    jet->transform().SetPosition({10, 0, 0});
    Step();
    EXPECT_THAT(Heard(), ElementsAre("enter Jet", "stay Jet", "stay Jet", "exit Jet"));
}

TEST_F(CollisionControllerTest, SwitchedOffDetectorReportsNothingUntilSwitchedOnAgain) {
    owner->Watch(*detector);
    detector->SetColliderEnabled(false);
    jet->transform().SetPosition({0, 0, 0});
    Step(3);
    EXPECT_THAT(Heard(), IsEmpty());

    detector->SetColliderEnabled(true);
    Step();
    EXPECT_THAT(Heard(), ElementsAre("enter Jet"));
    // Switching off under an open contact closes it, then silence.
    detector->SetColliderEnabled(false);
    // The second step would show an exit that was reported twice.
    Step(2);
    EXPECT_THAT(Heard(), ElementsAre("exit Jet"));
}

TEST_F(CollisionControllerTest, DetectorWithoutSubscribersIgnoresContacts) {
    jet->transform().SetPosition({0, 0, 0});
    Step(2);
    EXPECT_EQ(detector->TriggerEnterEvent.Count(), 0);
    // A late subscriber hears only what happens from then on.
    owner->Watch(*detector);
    // The contact began two steps earlier, so its enter is gone and is not repeated for the new
    // subscriber.
    Step();
    EXPECT_THAT(Heard(), ElementsAre("stay Jet"));
}

}  // namespace
}  // namespace brigade::test
