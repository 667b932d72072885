/*
 * Checks how bodies move and rest: under gravity, impulses and forces, by code through the
 * transform or the Move calls, and with some axes frozen. It also checks which pairs the world
 * makes for a body as its kind changes, and that a reloaded scene plays out identically. The
 * expected numbers follow from a step of 0.02 seconds and from the shapes' default sizes.
 */
#include <gmock/gmock.h>

#include "PhysicsFixture.h"

namespace brigade::test {
namespace {

using ::testing::ElementsAre;

class RigidbodyTest : public PhysicsTest {
protected:
    // The top face lies at y 0. With no Rigidbody the ground is static, and it is returned so that
    // a test can change its layer.
    GameObject& Ground() {
        GameObject& ground = scene.CreateGameObject("Ground");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().SetSize({40, 1, 40});
        return ground;
    }
};

TEST_F(RigidbodyTest, BodiesDroppedOnTheGroundComeToRestOnIt) {
    Ground();
    GameObject& ball = scene.CreateGameObject("Ball");
    ball.transform().SetPosition({0, 3, 0});
    Rigidbody& ballBody = ball.AddComponent<Rigidbody>();
    ball.AddComponent<SphereCollider>();
    // A character: feet at its origin, capsule raised by its centre.
    GameObject& man = scene.CreateGameObject("Man");
    man.transform().SetPosition({3, 2, 0});
    Rigidbody& manBody = man.AddComponent<Rigidbody>();
    // Without these the capsule could topple, and the upright check at the end would not hold.
    manBody.SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
    man.AddComponent<CapsuleCollider>().SetCenter({0, 1, 0});

    // Half a second of free fall covers about 1.3 units, which takes the ball from 3 to roughly
    // 1.7.
    Step(25);
    EXPECT_LT(ball.transform().position().y, 2.0f);  // it fell
    Step(175);
    // The ball rests with its centre one radius, 0.5, above the ground. The man rests with his
    // origin at 0, since his capsule is raised to reach down just to his feet.
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    EXPECT_LT(ballBody.velocity().magnitude(), 0.01f);
    EXPECT_NEAR(man.transform().position().y, 0.0f, 0.02f);
    EXPECT_NEAR(man.transform().position().x, 3.0f, 1e-3f);
    EXPECT_LT(manBody.velocity().magnitude(), 0.01f);
    EXPECT_LT(Quaternion::Angle(man.transform().rotation(), Quaternion::identity()), 0.1f);
}

TEST_F(RigidbodyTest, ImpulsesAndTorqueImpulsesActAtOnceAndRespectFrozenAxes) {
    GameObject& man = scene.CreateGameObject("Man");
    Rigidbody& body = man.AddComponent<Rigidbody>();
    man.AddComponent<CapsuleCollider>();
    body.SetUseGravity(false);
    // Drag would wear the spin down over the steps below.
    body.SetAngularDrag(0.0f);
    body.SetMass(2.0f);
    body.SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ |
                        RigidbodyConstraints::FreezePositionY);

    // The impulse divided by the mass of 2 is (1, 3, -2), and the frozen y axis drops the 3. The
    // velocity is read before any step has run.
    body.AddForce({2, 6, -4}, ForceMode::Impulse);
    EXPECT_EQ(body.velocity(), Vector3(1, 0, -2));
    // With rotation about x and z frozen, just the y part of the torque may turn into spin.
    body.AddTorque({1.2f, 0.2f, 0.1f}, ForceMode::Impulse);
    const Vector3 spin = body.angularVelocity();
    EXPECT_EQ(spin.x, 0.0f);
    EXPECT_EQ(spin.z, 0.0f);
    EXPECT_GT(spin.y, 0.0f);

    Step(50);
    // One second on: moved by the impulse, turned about y only.
    EXPECT_NEAR(man.transform().position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(man.transform().position().z, -2.0f, 1e-3f);
    EXPECT_EQ(man.transform().position().y, 0.0f);
    const Vector3 up = man.transform().up();
    EXPECT_NEAR(up.y, 1.0f, 1e-5f);
    EXPECT_GT(Quaternion::Angle(man.transform().rotation(), Quaternion::identity()), 1.0f);

    // Freed, the same torque tips it over.
    body.SetConstraints(RigidbodyConstraints::None);
    // The y spin from before is still there, so x is the telling axis: it was exactly 0 while
    // frozen.
    body.AddTorque({1.2f, 0.2f, 0.1f}, ForceMode::Impulse);
    EXPECT_NE(body.angularVelocity().x, 0.0f);
}

TEST_F(RigidbodyTest, ForceActsOverOneStepAndGravityCanBeSwitchedOff) {
    GameObject& rock = scene.CreateGameObject("Rock");
    Rigidbody& body = rock.AddComponent<Rigidbody>();
    rock.AddComponent<SphereCollider>();
    body.SetUseGravity(false);
    // A plain force waits for the step. At the default mass of 1 it adds 35 * 0.02 = 0.7 to the
    // velocity.
    body.AddForce({0, 35, 0});
    Step();
    EXPECT_NEAR(body.velocity().y, 35.0f * Time::fixedDeltaTime(), 1e-5f);
    // The force was used up by the first step. Were it kept, this step would bring the velocity to
    // 1.4.
    Step();
    EXPECT_NEAR(body.velocity().y, 35.0f * Time::fixedDeltaTime(), 1e-5f);

    body.SetUseGravity(true);
    Step();
    // One step of gravity takes off 9.81 * 0.02, about 0.196, leaving about 0.504.
    EXPECT_NEAR(body.velocity().y, 0.7f - 9.81f * Time::fixedDeltaTime(), 1e-4f);
}

TEST_F(RigidbodyTest, CodeMovesBodiesThroughTheirTransformAndMoveRotation) {
    GameObject& zone = scene.CreateGameObject("Zone");
    zone.transform().SetPosition({10, 0, 0});
    zone.AddComponent<ContactLog>(log);
    zone.AddComponent<SphereCollider>().SetIsTrigger(true);
    GameObject& man = scene.CreateGameObject("Man");
    man.AddComponent<ContactLog>(log);
    Rigidbody& body = man.AddComponent<Rigidbody>();
    man.AddComponent<CapsuleCollider>();
    body.SetUseGravity(false);
    Step();

    // Writing the transform puts the body there outright, and the next step already finds the
    // contact at the new place.
    man.transform().SetPosition({10, 0, 0});
    Step();
    EXPECT_THAT(Take(), ElementsAre("Zone enter Man", "Man enter Zone"));
    EXPECT_EQ(man.transform().position(), Vector3(10, 0, 0));

    const Quaternion facing = Quaternion::LookRotation({1, 0, 1});
    body.MoveRotation(facing);
    EXPECT_EQ(man.transform().rotation(), Quaternion::identity());  // applied in the step
    Step();
    EXPECT_LT(Quaternion::Angle(man.transform().rotation(), facing), 0.01f);

    // A kinematic body goes only where code puts it.
    body.SetIsKinematic(true);
    // Five steps at this speed would carry a dynamic body 0.5 units, but a kinematic one must not
    // drift at all.
    body.SetVelocity({5, 0, 0});
    Step(5);
    EXPECT_EQ(man.transform().position(), Vector3(10, 0, 0));
    body.MovePosition({12, 0, 0});
    Step();
    EXPECT_EQ(man.transform().position(), Vector3(12, 0, 0));
    // Drops the stay and exit calls of the later moves, which are not under test here.
    Take();
}

// Pairs that could never change anything are not made at all, and a body
// whose kind changes has its pairs made again at the next step.
TEST_F(RigidbodyTest, PairsThatCannotChangeAnythingAreNeverMadeAndAChangeOfKindRemakesThem) {
    constexpr int FLOOR = 5;
    // Marks the layer whose pairs may be left out for a body that the floor could neither lift nor
    // tip.
    physics.SetFloorLayer(FLOOR);
    GameObject& ground = Ground();
    ground.SetLayer(FLOOR);
    GameObject& wall = scene.CreateGameObject("Wall");
    wall.transform().SetPosition({3, 1, 0});
    wall.AddComponent<BoxCollider>().SetSize({1, 2, 4});
    // A character held upright at its height, as followers walk.
    GameObject& man = scene.CreateGameObject("Man");
    Rigidbody& body = man.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX |
                        RigidbodyConstraints::FreezeRotationZ);
    man.AddComponent<CapsuleCollider>().SetCenter({0, 1, 0});
    Step();
    EXPECT_EQ(physics.pairCount(), 0);  // not with the floor it stands on

    // The wall is no floor: it still stops the man.
    body.SetVelocity({4, 0, 0});
    // Unhindered, 40 steps at speed 4 would cover 3.2 units. The wall's near face is at x 2.5 and
    // the capsule's radius is 0.5, so the man stops near x 2. The single pair is the wall's; the
    // floor still has none.
    Step(40);
    EXPECT_EQ(physics.pairCount(), 1);
    EXPECT_LT(man.transform().position().x, 2.1f);
    EXPECT_GT(man.transform().position().x, 1.8f);

    // Moved by code, it meets neither the wall nor the floor.
    body.SetIsKinematic(true);
    // Neither a kinematic body nor a static wall can be pushed, so the pair with the wall goes
    // although the two still stand side by side.
    Step();
    EXPECT_EQ(physics.pairCount(), 0);

    // Thrown free, it falls back on to the floor and rests there.
    body.SetIsKinematic(false);
    // With its height free and gravity on, the floor matters to this body again, so their pair has
    // to be made.
    body.SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
    body.SetUseGravity(true);
    // Back at x 0 the man is clear of the wall, which leaves the floor as the one pair counted
    // below.
    man.transform().SetPosition({0, 2, 0});
    Step(120);
    EXPECT_EQ(physics.pairCount(), 1);
    EXPECT_NEAR(man.transform().position().y, 0.0f, 0.02f);
}

// Loads the same recipe twice and compares where the boxes end up. State carried over from the
// first run, such as old contacts or a different body order, could change how the pile falls.
TEST_F(RigidbodyTest, SceneReloadStartsAFreshWorldThatReplaysTheSameWay) {
    auto play = [this] {
        engine.SetSceneRecipe(0, [this] {
            Ground();
            for (int i = 0; i < 6; ++i) {
                GameObject& box = scene.CreateGameObject("Box");
                // Each box starts 1.1 higher and 0.3 further along x than the last, and tilted 10
                // degrees more, so they tumble over one another and small differences would grow.
                box.transform().SetPosition({0.3f * static_cast<float>(i), 1.0f + 1.1f * static_cast<float>(i), 0});
                box.transform().SetRotation(Quaternion::Euler(10.0f * static_cast<float>(i), 20, 0));
                box.AddComponent<Rigidbody>();
                box.AddComponent<BoxCollider>();
            }
        });
        engine.LoadSceneNow(0);
        Step(120);
        // Positions are copied out, because the next load replaces the objects they came from.
        std::vector<Vector3> positions;
        for (const auto& go : scene.objects())
            if (go->name() == "Box") positions.push_back(go->transform().position());
        return positions;
    };
    const std::vector<Vector3> first = play();
    const std::vector<Vector3> second = play();
    // Two empty lists would also be equal, so the count is checked first.
    ASSERT_EQ(first.size(), 6u);
    // The comparison allows no tolerance: the replay has to give the same positions, not just
    // close ones.
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace brigade::test
