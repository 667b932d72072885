/*
 * Checks the world bounds of colliders and how colliders join bodies and report triggers. The
 * bounds test needs no physics step: it places an object, adds a collider and compares. The other
 * two change the scene, call Step and compare what Take returns with the exact events in order,
 * one for each side of a pair. Each Take covers only what happened since the one before, so an
 * exit appears without the earlier enter.
 */
#include <gmock/gmock.h>

#include <functional>

#include "PhysicsFixture.h"

namespace brigade::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ColliderTest : public PhysicsTest {};

// Turning and scaling leave small rounding errors, so each component is compared with a tolerance.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(ColliderTest, BoundsFollowCentreRotationAndWorldScale) {
    struct Case {
        const char* name;
        // Adds and sets up the collider, and runs only after the object has its position, rotation
        // and scale.
        std::function<Collider&(GameObject&)> make;
        Vector3 scale;
        Quaternion rotation;
        Vector3 center, size;
    };
    const Quaternion quarterTurn = Quaternion::Euler(0, 90, 0);
    const Case cases[] = {
        {"sphere takes the largest scale",
         [](GameObject& g) -> Collider& {
             auto& s = g.AddComponent<SphereCollider>();
             // Scaled by 1, 3 and 2, the sphere stays a sphere: 0.5 * 3 = 1.5 in radius, so 3
             // along every axis.
             s.SetRadius(0.5f);
             return s;
         },
         {1, 3, 2},
         Quaternion::identity(),
         {1, 2, 3},
         {3, 3, 3}},
        {"box turned a quarter swaps x and z",
         [](GameObject& g) -> Collider& {
             auto& b = g.AddComponent<BoxCollider>();
             // After the quarter turn about y the 4 along x lies along z and the 2 along z lies
             // along x.
             b.SetSize({4, 1, 2});
             return b;
         },
         {1, 1, 1},
         quarterTurn,
         {1, 2, 3},
         {2, 1, 4}},
        {"box centre is scaled and turned",
         [](GameObject& g) -> Collider& {
             auto& b = g.AddComponent<BoxCollider>();
             // Scale 2 takes the offset to (2, 0, 0), and the turn takes that to (0, 0, -2). From
             // the object at (1, 2, 3) this gives (1, 2, 1). The box itself becomes 2 long, along
             // z.
             b.SetCenter({1, 0, 0});
             return b;
         },
         {2, 1, 1},
         quarterTurn,
         {1, 2, 1},
         {1, 1, 2}},
        {"upright capsule",
         [](GameObject& g) -> Collider& {
             auto& c = g.AddComponent<CapsuleCollider>();
             // The offset lifts the bounds from y 2 to y 3 and leaves their size alone.
             c.SetCenter({0, 1, 0});
             return c;
         },
         {1, 1, 1},
         Quaternion::identity(),
         {1, 3, 3},
         {1, 2, 1}},
        {"capsule lying along x, never shorter than wide",
         [](GameObject& g) -> Collider& {
             auto& c = g.AddComponent<CapsuleCollider>();
             c.SetDirection(CapsuleCollider::Direction::X);
             // Shorter than the capsule is wide, so the width of 1 is used for the length too,
             // leaving a sphere.
             c.SetHeight(0.2f);
             return c;
         },
         {1, 1, 1},
         Quaternion::identity(),
         {1, 2, 3},
         {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& go = scene.CreateGameObject(c.name);
        go.transform().SetPosition({1, 2, 3});
        go.transform().SetRotation(c.rotation);
        go.transform().SetLocalScale(c.scale);
        const Bounds b = c.make(go).bounds();
        ExpectNear(b.center, c.center);
        ExpectNear(b.size(), c.size);
    }
}

TEST_F(ColliderTest, ContactsNameTheColliderOfACompoundBodyThatTouched) {
    // A body of two parts on child objects; a trigger touches only the head.
    GameObject& man = Object("Man");
    Rigidbody& body = man.AddComponent<Rigidbody>();
    // Without gravity only the moves made below change where the parts are.
    body.SetUseGravity(false);
    GameObject& feet = Object("Feet");
    feet.transform().SetParent(&man.transform(), false);
    feet.AddComponent<SphereCollider>();
    GameObject& head = Object("Head", {0, 3, 0});
    head.transform().SetParent(&man.transform(), true);
    head.AddComponent<SphereCollider>();
    // Half a unit above the head's centre but 3.5 above the feet's, so the feet stay clear.
    Trigger(Object("Cloud", {0, 3.5f, 0}));
    Step();
    // The events carry the name of the child that holds the collider, not that of the body's
    // object.
    EXPECT_THAT(Take(), ElementsAre("Head enter Cloud", "Cloud enter Head"));

    // The whole compound moves as one.
    man.transform().SetPosition({0, -3, 0});
    Step();
    EXPECT_THAT(Take(), ElementsAre("Head exit Cloud", "Cloud exit Head"));
    // The head is now at y 0 and the cloud at 3.5, so a radius of 5 reaches it. The new size has
    // to count at the next step although nothing moved.
    head.GetComponent<SphereCollider>()->SetRadius(5.0f);
    Step();
    EXPECT_THAT(Take(), ElementsAre("Head enter Cloud", "Cloud enter Head"));
}

TEST_F(ColliderTest, StaticColliderMovedByCodeAndAColliderMadeBeforeItsBodyBothCount) {
    GameObject& crate = Object("Crate", {0, 0, 5});
    crate.AddComponent<BoxCollider>();
    Trigger(Object("Zone"));
    Step();
    // Five units apart, so there is nothing to report yet.
    EXPECT_THAT(Take(), IsEmpty());

    // The crate gets a body after its collider: the collider joins the body
    // and the pair now meets.
    crate.AddComponent<Rigidbody>().SetUseGravity(false);
    // Moved after the body was added, so a single step has to take in both the new body and the
    // new place.
    crate.transform().SetPosition({0, 0, 0.5f});
    Step();
    EXPECT_THAT(Take(), ElementsAre("Crate enter Zone", "Zone enter Crate"));
    // The collider was there first, so it must have been handed over to the body added later.
    EXPECT_EQ(crate.GetComponent<BoxCollider>()->attachedRigidbody(), crate.GetComponent<Rigidbody>());
}

}  // namespace
}  // namespace brigade::test
