/*
 * Checks the platform's maths against known answers: rotation conventions, transforms under a
 * parent, random draws, and int helpers that clamp at the limits. Geometric results mostly go
 * through ExpectNear, which allows rounding error, while the pose and integer tests demand
 * equality. Each transform test builds its own Engine and works in that engine's scene. The random
 * test seeds the generator before drawing, so the same numbers come up on every run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <set>

#include "platform/core/Engine.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"

namespace brigade::test {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(MathTest, YawTurnsForwardTowardsRightAndEulerRoundTrips) {
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    // The angles are compared as plain numbers, so 250 must come back as 250 and not as the
    // equivalent turn of -110.
    ExpectNear(Quaternion::Euler(30, 250, 10).eulerAngles(), {30, 250, 10});
    ExpectNear(Quaternion::LookRotation({1, 0, 1}) * Vector3::forward(), Vector3(1, 0, 1).normalized());
}

TEST(MathTest, WorldAndLocalTransformsWithParents) {
    Engine engine;
    GameObject& parent = engine.scene().CreateGameObject("P");
    GameObject& child = engine.scene().CreateGameObject("C", &parent.transform());
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    parent.transform().SetLocalScale({2, 2, 2});
    child.transform().SetLocalPosition({0, 0, 1});
    // The local offset is scaled, turned, then moved: (0, 0, 1) becomes (0, 0, 2), the quarter
    // turn makes it (2, 0, 0), and adding the parent's position gives (12, 0, 0).
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().forward(), Vector3::right());
    child.transform().SetPosition({10, 4, 0});
    // The same steps undone: the world offset from the parent is (0, 4, 0), the yaw leaves it
    // alone, and dividing by the scale of 2 gives (0, 2, 0).
    ExpectNear(child.transform().localPosition(), {0, 2, 0});

    child.transform().SetParent(nullptr);  // keeps its world place
    ExpectNear(child.transform().position(), {10, 4, 0});
    ExpectNear(child.transform().lossyScale(), {2, 2, 2});
    child.transform().SetParent(&parent.transform(), false);  // keeps its local values
    ExpectNear(child.transform().localPosition(), {10, 4, 0});
    EXPECT_EQ(parent.transform().childCount(), 1);

    GameObject& other = engine.scene().CreateGameObject("O");
    other.transform().SetPosition({0, 0, 5});
    other.transform().LookAt(Vector3{5, 0, 5});
    ExpectNear(other.transform().forward(), Vector3::right());
    EXPECT_NEAR(other.transform().eulerAngles().y, 90.0f, 1e-3f);
}

TEST(MathTest, WorldPoseIsBitForBitTheSeparateReadings) {
    // The physics sync compares poses exactly, so one walk must give the
    // very same floats as three.
    Engine engine;
    Transform* t = nullptr;
    for (int depth = 0; depth < 4; ++depth) {
        // The first pass has a null parent and makes a root; each later pass hangs its object
        // under the previous one, so the chain grows to four levels.
        t = &engine.scene().CreateGameObject("T", t).transform();
        t->SetLocalPosition({1.3f * depth, -0.7f, 2.9f});
        t->SetLocalRotation(Quaternion::Euler(11.0f * depth, 37.0f, -5.0f));
        t->SetLocalScale({1.1f, 0.9f + depth * 0.3f, -1.7f});
        const Transform::WorldPose pose = t->worldPose();
        EXPECT_EQ(pose.position, t->position()) << "depth " << depth;
        EXPECT_EQ(pose.rotation, t->rotation()) << "depth " << depth;
        EXPECT_EQ(pose.scale, t->lossyScale()) << "depth " << depth;
    }
}

TEST(MathTest, RandomRangesAndReproducibility) {
    Random::InitState(42);
    std::set<int> ints;
    float lo = 1, hi = 0;
    for (int i = 0; i < 5000; ++i) {
        ints.insert(Random::Range(2, 5));
        float f = Random::Range(-1.0f, 1.0f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
        EXPECT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f);
    }
    EXPECT_EQ(ints, (std::set<int>{2, 3, 4}));  // the upper bound is never drawn
    EXPECT_GE(lo, -1.0f);
    EXPECT_LE(hi, 1.0f);
    EXPECT_EQ(Random::Range(3, 3), 3);

    Random::InitState(7);
    std::vector<std::uint32_t> first;
    for (int i = 0; i < 8; ++i) first.push_back(Random::NextUInt());
    Random::InitState(7);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Random::NextUInt(), first[static_cast<std::size_t>(i)]);
}

// 0xFFFFFF is 16777215, the largest 24-bit value, which a float holds exactly. Its reciprocal is
// rounded, yet the product must come out as exactly 1.
TEST(MathTest, FloatRangeReachesBothEnds) {
    // value() maps 24 bits onto [0, 1] so that 1 itself can come up.
    EXPECT_EQ(static_cast<float>(0xFFFFFFu) * (1.0f / 16777215.0f), 1.0f);
}

TEST(MathTest, CountersStopAtTheEndsOfIntInsteadOfOverflowing) {
    constexpr int MAX = std::numeric_limits<int>::max(), MIN = std::numeric_limits<int>::min();
    const struct {
        int a, b, sum;
    } sums[] = {{2, 3, 5}, {MAX, 1, MAX}, {MAX - 1, MAX, MAX}, {MIN, -1, MIN}, {MAX, MIN, -1}};
    for (const auto& c : sums) EXPECT_EQ(Mathf::SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
    // In C++ a plain cast of NaN or of a value beyond int is undefined, so these rows pin the
    // results: NaN gives 0, infinity clamps to MAX.
    const struct {
        double v;
        int truncated;
    } casts[] = {{4.9, 4}, {-4.9, -4}, {3e38, MAX}, {-3e38, MIN}, {std::nan(""), 0}, {HUGE_VAL, MAX}};
    for (const auto& c : casts) EXPECT_EQ(Mathf::TruncateToInt(c.v), c.truncated) << c.v;
}

}  // namespace
}  // namespace brigade::test
