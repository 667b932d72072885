#include "platform/physics/UprightCapsuleBoxAlgorithm.h"

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "PhysicsFixture.h"

namespace brigade::test {
namespace {

// A contact told the same way whichever object comes first: the normal
// from the box towards the capsule, the point on the box.
struct Contact {
    btVector3 normal;
    btVector3 onBox;
    btScalar depth;
};

// Two dispatchers over one configuration: Bullet's own, which runs GJK for
// a capsule against a box, and one with the upright algorithm put in the
// way the world puts it in.
class UprightCapsuleBoxAlgorithmTest : public ::testing::Test {
protected:
    UprightCapsuleBoxAlgorithmTest() {
        ours.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &capsuleBox);
        ours.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &boxCapsule);
        capsule.setCollisionShape(&capsuleShape);
        box.setCollisionShape(&boxShape);
    }

    // One test of a fresh pair, as the first step the two meet.
    std::optional<Contact> Collide(btCollisionDispatcher& dispatcher, bool boxFirst) {
        btCollisionObject& first = boxFirst ? box : capsule;
        btCollisionObject& second = boxFirst ? capsule : box;
        const btCollisionObjectWrapper wrap0(nullptr, first.getCollisionShape(), &first, first.getWorldTransform(), -1,
                                             -1);
        const btCollisionObjectWrapper wrap1(nullptr, second.getCollisionShape(), &second, second.getWorldTransform(),
                                             -1, -1);
        btCollisionAlgorithm* algorithm =
            dispatcher.findAlgorithm(&wrap0, &wrap1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
        btManifoldResult result(&wrap0, &wrap1);
        algorithm->processCollision(&wrap0, &wrap1, btDispatcherInfo(), &result);
        btManifoldArray manifolds;
        algorithm->getAllContactManifolds(manifolds);
        std::optional<Contact> contact;
        if (manifolds.size() == 1 && manifolds[0]->getNumContacts() > 0) {
            const btPersistentManifold& manifold = *manifolds[0];
            EXPECT_EQ(manifold.getBody0(), &first);  // in the pair's order, as GJK makes it
            EXPECT_EQ(manifold.getNumContacts(), 1);
            const btManifoldPoint& p = manifold.getContactPoint(0);
            if (boxFirst)
                contact = Contact{-p.m_normalWorldOnB, p.getPositionWorldOnA(), p.getDistance()};
            else
                contact = Contact{p.m_normalWorldOnB, p.getPositionWorldOnB(), p.getDistance()};
        }
        algorithm->~btCollisionAlgorithm();
        dispatcher.freeCollisionAlgorithm(algorithm);
        return contact;
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher bullet{&configuration};
    btCollisionDispatcher ours{&configuration};
    UprightCapsuleBoxAlgorithm::CreateFunc capsuleBox{
        *configuration.getCollisionAlgorithmCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE), false};
    UprightCapsuleBoxAlgorithm::CreateFunc boxCapsule{
        *configuration.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE), true};
    // Half height 0.5, so the capsule is 1.8 tall; the box keeps Bullet's margin of 0.04.
    btCapsuleShape capsuleShape{0.4f, 1.0f};
    btBoxShape boxShape{{2.0f, 1.0f, 1.5f}};
    btCollisionObject capsule;
    btCollisionObject box;
};

btQuaternion AboutY(float degrees) { return btQuaternion(btVector3(0, 1, 0), degrees * SIMD_PI / 180); }

TEST_F(UprightCapsuleBoxAlgorithmTest, UprightContactsAgreeWithGjkInEitherOrder) {
    struct Case {
        std::string name;
        btVector3 at;     // capsule centre in the box's frame
        bool heightFree;  // against a side, where any height of the overlap is as near
    };
    // The box spans x +-2, y +-1, z +-1.5 (edges rounded by its margin); the
    // capsule reaches 0.9 up and down from its centre and 0.4 around it.
    const Case cases[] = {
        {"standing on the top", {0.3f, 1.91f, -0.2f}, false},
        {"sunk into the top", {-1.0f, 1.85f, 0.5f}, false},
        {"beside a long side", {0.5f, 0.2f, 1.905f}, true},
        {"pressed into a short side", {2.3f, -0.4f, 0.1f}, true},
        {"at a vertical edge", {2.28f, 0.0f, 1.78f}, true},
        {"over a top edge", {2.15f, 1.8f, 0.0f}, false},
        {"under the bottom", {0.0f, -1.9f, 1.0f}, false},
        {"core inside near a side", {1.7f, 0.1f, 0.0f}, true},
        {"core inside through the top", {0.2f, 1.3f, -0.1f}, false},
        {"out of reach", {0.0f, 0.0f, 2.0f}, true},
        {"out of reach above", {0.0f, 1.99f, 0.0f}, false},
    };
    const btTransform boxFrame(AboutY(30), {5, 1, -3});
    box.setWorldTransform(boxFrame);
    for (const Case& c : cases) {
        capsule.setWorldTransform(btTransform(AboutY(-70), boxFrame(c.at)));
        for (bool boxFirst : {false, true}) {
            SCOPED_TRACE(c.name + (boxFirst ? ", box first" : ", capsule first"));
            const std::optional<Contact> want = Collide(bullet, boxFirst);
            const std::optional<Contact> got = Collide(ours, boxFirst);
            ASSERT_EQ(got.has_value(), want.has_value());
            if (!want) continue;
            EXPECT_NEAR(got->depth, want->depth, 1e-3f);
            EXPECT_LT((got->normal - want->normal).length(), 1e-3f);
            btVector3 offset = boxFrame.invXform(got->onBox) - boxFrame.invXform(want->onBox);
            if (c.heightFree) offset.setY(0);
            EXPECT_LT(offset.length(), 2e-3f);
        }
    }
}

TEST_F(UprightCapsuleBoxAlgorithmTest, ALeaningCapsuleOrATriggerGetsBulletsOwnContact) {
    const btTransform boxFrame(AboutY(15), {0, -1, 0});
    box.setWorldTransform(boxFrame);
    const struct {
        btTransform pose;
        bool trigger;
    } cases[] = {
        // Leaning 20 degrees over the top, and a hair off upright beside a side.
        {btTransform(btQuaternion(btVector3(1, 0, 0.3f).normalized(), 0.35f), boxFrame(btVector3(0.4f, 1.75f, 0))),
         false},
        {btTransform(btQuaternion(btVector3(0, 0, 1), 1e-4f), boxFrame(btVector3(2.38f, 0, 0))), false},
        // Upright but in a trigger box, whose contacts decide who touches whom.
        {btTransform(AboutY(40), boxFrame(btVector3(2.38f, 0.3f, 0.2f))), true},
    };
    for (const auto& c : cases) {
        capsule.setWorldTransform(c.pose);
        box.setCollisionFlags(c.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0);
        for (bool boxFirst : {false, true}) {
            const std::optional<Contact> want = Collide(bullet, boxFirst);
            const std::optional<Contact> got = Collide(ours, boxFirst);
            ASSERT_TRUE(want.has_value());
            ASSERT_TRUE(got.has_value());
            EXPECT_EQ(got->depth, want->depth);
            EXPECT_EQ(got->normal, want->normal);
            EXPECT_EQ(got->onBox, want->onBox);
        }
    }
}

// A follower (upright, no gravity, height held) driven into a wall turned
// about the vertical slides along it and never passes into it.
class CapsuleAgainstWallTest : public PhysicsTest {};

TEST_F(CapsuleAgainstWallTest, AnUprightBodyDrivenIntoAWallSlidesAlongIt) {
    GameObject& wall = scene.CreateGameObject("Wall");
    wall.transform().SetPosition({0, 2, 0});
    wall.transform().SetRotation(Quaternion::AngleAxis(30, Vector3::up()));
    wall.AddComponent<BoxCollider>().SetSize({20, 4, 1});
    // The wall's face towards -z, and the way along it.
    const Vector3 out = wall.transform().rotation() * Vector3(0, 0, -1);
    const Vector3 along = wall.transform().rotation() * Vector3(1, 0, 0);

    GameObject& man = scene.CreateGameObject("Man");
    man.transform().SetPosition(out * 1.5f);
    Rigidbody& body = man.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ |
                        RigidbodyConstraints::FreezePositionY);
    CapsuleCollider& capsule = man.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.4f);
    capsule.SetHeight(1.8f);
    capsule.SetCenter({0, 0.9f, 0});

    float leastGap = 1e9f;
    for (int i = 0; i < 120; ++i) {
        body.SetVelocity(along * 2.0f - out * 3.0f);
        Step();
        // The wall's face is 0.5 out from its centre line; the capsule's side 0.4 from its axis.
        leastGap = std::min(leastGap, Vector3::Dot(man.transform().position(), out) - 0.5f - 0.4f);
    }
    EXPECT_GT(leastGap, -0.03f);  // never more than the solver's slop into it
    EXPECT_LT(Vector3::Dot(man.transform().position(), out) - 0.9f, 0.05f);  // held against it
    EXPECT_GT(Vector3::Dot(man.transform().position(), along), 3.0f);        // and slid on
    EXPECT_NEAR(man.transform().position().y, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace brigade::test
