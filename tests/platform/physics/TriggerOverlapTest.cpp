#include "platform/physics/TriggerOverlap.h"

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <random>

namespace brigade::test {
namespace {

// Whether Bullet's own box algorithm, on a fresh pair, finds a point of
// negative distance: what a trigger pair's manifold would have said.
bool BulletFindsOverlap(btCollisionDispatcher& dispatcher, btCollisionObject& a, btCollisionObject& b) {
    const btCollisionObjectWrapper wrapA(nullptr, a.getCollisionShape(), &a, a.getWorldTransform(), -1, -1);
    const btCollisionObjectWrapper wrapB(nullptr, b.getCollisionShape(), &b, b.getWorldTransform(), -1, -1);
    btCollisionAlgorithm* algorithm = dispatcher.findAlgorithm(&wrapA, &wrapB, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    btManifoldResult result(&wrapA, &wrapB);
    algorithm->processCollision(&wrapA, &wrapB, btDispatcherInfo(), &result);
    btManifoldArray manifolds;
    algorithm->getAllContactManifolds(manifolds);
    bool overlap = false;
    for (int i = 0; i < manifolds.size(); ++i)
        for (int p = 0; p < manifolds[i]->getNumContacts(); ++p)
            overlap = overlap || manifolds[i]->getContactPoint(p).getDistance() < 0;
    algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(algorithm);
    return overlap;
}

// A jet's long thin volume against a building's detector, in poses spread
// around where they meet: turned every way, so that faces, corners and
// crossing edges each decide some of them.
TEST(TriggerOverlapTest, TwoBoxesOverlapExactlyWhereBulletsBoxAlgorithmSaysSo) {
    btBoxShape jet({0.3f, 0.4f, 2.5f});
    btBoxShape building({3.0f, 2.0f, 1.5f});
    btCollisionObject a;
    btCollisionObject b;
    a.setCollisionShape(&jet);
    b.setCollisionShape(&building);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-6.0f, 6.0f);
    std::uniform_real_distribution<float> turn(-SIMD_PI, SIMD_PI);
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    int overlaps = 0;
    for (int i = 0; i < 3000; ++i) {
        a.setWorldTransform(btTransform(btQuaternion(turn(random), turn(random), turn(random)),
                                        {place(random), place(random) * 0.6f, place(random)}));
        // Half the buildings only turned about the vertical, as the city's are.
        const btQuaternion turned =
            i % 2 ? btQuaternion(turn(random), 0, 0) : btQuaternion(turn(random), turn(random), turn(random));
        b.setWorldTransform(btTransform(turned, {0.5f, -0.2f, 0.3f}));
        const bool want = BulletFindsOverlap(dispatcher, a, b);
        overlaps += want;
        ASSERT_EQ(TriggerOverlap::Test(a, b), want) << "pose " << i;
        ASSERT_EQ(TriggerOverlap::Test(b, a), want) << "pose " << i;
    }
    // The poses must straddle the question, or the agreement says little.
    EXPECT_GT(overlaps, 500);
    EXPECT_LT(overlaps, 2500);
}

}  // namespace
}  // namespace brigade::test
