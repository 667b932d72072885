/*
 * Tests that a body moved by code which nothing can pair with is kept out of Bullet, counted by
 * parkedBodyCount(), while its trigger calls and velocities stay as they would be inside. The
 * first test loads a scene, lets the walker park, makes one change that allows a meeting, and
 * expects the contact in the next step. The second gives a parked body and a twin held in Bullet
 * the same commands and compares their velocities. Both count on one Step() being one physics
 * step.
 */
#include <gmock/gmock.h>

#include <functional>

#include "PhysicsFixture.h"

namespace brigade::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A walker is a body moved by code on a layer that meets only the city, as
// pedestrians walk: nothing in Bullet can pair with it, so it waits outside.
class ParkingTest : public PhysicsTest {
protected:
    static constexpr int CITY = 1, WALKER = 2, VISITOR = 3, SIGN = 4, KEPT = 5, LONER = 6;

    // After the loop a walker meets just CITY and VISITOR, a sign just KEPT, and a loner no layer
    // at all. The matrix is symmetric, so a pair such as WALKER and SIGN is written from both
    // rows, and the two conditions must agree on it.
    void SetUp() override {
        for (int layer = 0; layer < PhysicsWorld::kLayerCount; ++layer) {
            physics.IgnoreLayerCollision(WALKER, layer, layer != CITY && layer != VISITOR);
            physics.IgnoreLayerCollision(LONER, layer);
            physics.IgnoreLayerCollision(SIGN, layer, layer != KEPT);
        }
        physics.IgnoreLayerCollision(KEPT, WALKER);
    }
    // The box is 1 thick and centred at y -0.5, which puts its top at y 0, level with a walker's
    // feet.
    void Ground() {
        GameObject& ground = scene.CreateGameObject("Ground");
        ground.SetLayer(CITY);
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().SetSize({100, 1, 100});
    }
    Rigidbody& Walker(const std::string& name, int layer = WALKER) {
        GameObject& go = Object(name);
        go.SetLayer(layer);
        Rigidbody& body = go.AddComponent<Rigidbody>();
        body.SetIsKinematic(true);
        go.AddComponent<CapsuleCollider>().SetCenter({0, 1, 0});
        return body;
    }
};

// Whatever could pair with a parked walker brings it back in time for the
// step that pairs them: the calls arrive, and a body is pushed, at that
// very step.
TEST_F(ParkingTest, AParkedBodyComesBackTheStepSomethingCanMeetIt) {
    // The recipe fills these again on each load. The cases capture them by reference, so a change
    // reaches the objects of the current scene and not those of the one before.
    GameObject* walker = nullptr;
    GameObject* sign = nullptr;
    struct Case {
        const char* what;
        std::function<GameObject&()> change;
        std::vector<std::string> calls;
    };
    // Calls are listed with the collider made first in front: the walker is older than a zone made
    // by a case, but younger than the sign.
    const std::vector<Case> cases = {
        {"a trigger standing alone",
         [&]() -> GameObject& {
             GameObject& zone = Object("Zone", {0, 1, 0});
             zone.SetLayer(VISITOR);
             Trigger<BoxCollider>(zone).SetSize({2, 2, 2});
             return zone;
         },
         {"Walker enter Zone", "Zone enter Walker"}},
        {"a ball trigger riding on a body outside Bullet",
         [&]() -> GameObject& {
             GameObject& carrier = scene.CreateGameObject("Carrier");
             // The carrier's layer meets nothing, so it is the detector's own layer that has to
             // bring the walker back.
             carrier.SetLayer(LONER);
             carrier.AddComponent<Rigidbody>().SetUseGravity(false);
             GameObject& detector = Object("Detector");
             detector.SetLayer(VISITOR);
             detector.transform().SetParent(&carrier.transform(), false);
             detector.transform().SetLocalPosition({0, 1, 0});
             Trigger(detector);
             return detector;
         },
         {"Walker enter Detector", "Detector enter Walker"}},
        {"a dynamic body, pushed aside",
         [&]() -> GameObject& {
             // The ball's centre is 0.3 off the axis the walker moves to, which gives the overlap
             // a sideways direction to push along.
             GameObject& ball = Object("Ball", {0.3f, 1, 0});
             ball.SetLayer(VISITOR);
             Ball(ball);
             return ball;
         },
         {}},
        {"a change of the layer matrix",
         [&]() -> GameObject& {
             physics.IgnoreLayerCollision(WALKER, SIGN, false);
             return *sign;
         },
         {"Sign enter Walker", "Walker enter Sign"}},
        {"a change of its own layer",
         [&]() -> GameObject& {
             walker->SetLayer(KEPT);
             return *sign;
         },
         {"Sign enter Walker", "Walker enter Sign"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The matrix outlives a scene load. Without this, the case that lets WALKER meet SIGN
        // would leave the next walker unable to park beside the sign.
        physics.IgnoreLayerCollision(WALKER, SIGN);
        engine.SetSceneRecipe(0, [&] {
            Ground();
            // A trigger the walker's layer does not meet stands where it walks.
            sign = &Object("Sign", {0, 1, 0});
            sign->SetLayer(SIGN);
            Trigger<BoxCollider>(*sign).SetSize({2, 2, 2});
            walker = &Walker("Walker").gameObject();
            walker->transform().SetPosition({-0.2f, 0, 0});
        });
        engine.LoadSceneNow(0);
        Take();  // the last case's exits
        Step();
        EXPECT_EQ(physics.parkedBodyCount(), 1);
        EXPECT_THAT(Take(), IsEmpty());

        GameObject& visitor = c.change();
        const Vector3 visitorAt = visitor.transform().position();
        // The move is applied inside the step, so return, move and contact all have to happen in
        // that single step.
        walker->GetComponent<Rigidbody>()->MovePosition({0, 0, 0});
        Step();
        EXPECT_EQ(physics.parkedBodyCount(), 0);
        EXPECT_EQ(Take(), c.calls);
        // The ball case alone expects no calls, as neither of its colliders is a trigger; there
        // the shift in position proves the contact.
        if (c.calls.empty()) {
            EXPECT_NE(visitor.transform().position(), visitorAt);
        }
    }
}

// A parked body's velocities are the ones Bullet's step gives a body moved
// by code, bit for bit: each step, after a step without a move, after code
// sets them, and once it is back in Bullet.
TEST_F(ParkingTest, AParkedBodysVelocityIsTheOneBulletWouldGiveIt) {
    Ground();
    // This trigger shares a layer with the kept body and could pair with it, which holds that body
    // in Bullet. It stands 50 units off on x and z, so no contact ever forms.
    GameObject& zone = Object("Zone", {50, 1, 50});
    zone.SetLayer(KEPT);
    Trigger(zone);
    Rigidbody& parked = Walker("Parked");
    Rigidbody& kept = Walker("Kept", KEPT);
    auto both = [&](auto&& what) {
        what(parked);
        what(kept);
    };
    auto expectSame = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(parked.velocity(), kept.velocity());
        EXPECT_EQ(parked.angularVelocity(), kept.angularVelocity());
    };
    Step();
    ASSERT_EQ(physics.parkedBodyCount(), 1);

    for (int i = 1; i <= 6; ++i) {
        const float t = static_cast<float>(i);
        both([t](Rigidbody& b) {
            // The x move is 0.1 in each step while the z move grows: 0.05, 0.15, 0.25 and so on. A
            // velocity left over from the step before would therefore differ from the twin's.
            b.MovePosition({0.1f * t, 0, 0.05f * t * t});
            b.MoveRotation(Quaternion::Euler({0, 7.0f * t, 0}));
        });
        Step();
        expectSame("walking");
    }
    // Guards the comparisons above, which would also hold if both velocities were zero.
    EXPECT_NE(parked.velocity(), Vector3::zero());
    Step();
    expectSame("standing");
    both([](Rigidbody& b) { b.MovePosition({1, 0, 1}); });
    Step();
    Step();
    expectSame("a step after a move, unread");
    both([](Rigidbody& b) { b.SetVelocity({3, 0, 0}); });
    expectSame("set by code");
    EXPECT_EQ(parked.velocity(), Vector3(3, 0, 0));

    // Being able to meet is a matter of layers, not distance: 20 units away, the visitor still
    // ends the parking.
    GameObject& visitor = Object("Visitor", {20, 1, 20});
    visitor.SetLayer(VISITOR);
    Trigger(visitor);
    both([](Rigidbody& b) { b.MovePosition({2, 0, 1.5f}); });
    Step();
    ASSERT_EQ(physics.parkedBodyCount(), 0);
    expectSame("back in Bullet");
    visitor.SetActive(false);
    both([](Rigidbody& b) { b.MovePosition({2.5f, 0, 1.5f}); });
    Step();
    EXPECT_EQ(physics.parkedBodyCount(), 1);
    expectSame("parked again");
    Take();
}

}  // namespace
}  // namespace brigade::test
