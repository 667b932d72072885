/*
 * Checks curve evaluation and the easing functions against values worked out by hand. Keys are
 * written as time, value, incoming slope and outgoing slope, and a span is shaped by the outgoing
 * slope of its first key and the incoming slope of its second.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/animation/AnimationCurve.h"
#include "platform/animation/Easing.h"

namespace brigade::test {
namespace {

struct CurveCase {
    const char* what;
    AnimationCurve curve;
    float time;
    float expected;
};

// The line has the value 2t on 0 to 2, so a result shows which time inside the span was used. Loop
// takes 2.5 to 0.5 and gives 1, and -0.5 to 1.5 and gives 3; ping-pong mirrors 2.5 to 1.5 and
// gives 3.
AnimationCurve Wrapped(WrapMode mode) {
    AnimationCurve c = AnimationCurve::Linear(0, 0, 2, 4);
    c.preWrapMode = mode;
    c.postWrapMode = mode;
    return c;
}

TEST(AnimationCurveTest, EvaluatesAtKeysBetweenThemAndOutsideByWrapMode) {
    // Flat slopes give 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
    const AnimationCurve flat = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Equal and opposite slopes meet in the middle at their average height.
    const AnimationCurve hump{{0, 0, 0, 2}, {1, 0, -2, 0}};
    // Time 2 is halfway through the second span, from 5 to -1, and so gives 2.
    const AnimationCurve three{{0, 1, 0, 0}, {1, 5, 0, 0}, {3, -1, 0, 0}};
    const float inf = std::numeric_limits<float>::infinity();
    // An infinite slope makes a step: the value stays 2 up to the key at time 1.
    const AnimationCurve step{{0, 2, 0, inf}, {1, 7, inf, 0}};
    const CurveCase cases[] = {
        {"first key", three, 0, 1},
        {"middle key", three, 1, 5},
        {"last key", three, 3, -1},
        {"flat tangents: smoothstep at a quarter", flat, 0.25f, 0.15625f},
        {"flat tangents: halfway", flat, 0.5f, 0.5f},
        {"tangents shape the span", hump, 0.5f, 0.5f},
        {"second span, scaled by its length", three, 2, 2},
        {"infinite tangent holds the earlier value", step, 0.99f, 2},
        {"straight line", AnimationCurve::Linear(0, 0, 2, 4), 0.5f, 1},
        {"clamp after", Wrapped(WrapMode::Clamp), 3, 4},
        {"clamp before", Wrapped(WrapMode::Clamp), -1, 0},
        {"loop after", Wrapped(WrapMode::Loop), 2.5f, 1},
        {"loop over many cycles", Wrapped(WrapMode::Loop), 20.5f, 1},
        {"loop before", Wrapped(WrapMode::Loop), -0.5f, 3},
        {"ping-pong back", Wrapped(WrapMode::PingPong), 2.5f, 3},
        {"ping-pong forward again", Wrapped(WrapMode::PingPong), 4.5f, 1},
        {"no keys", AnimationCurve{}, 3, 0},
        {"one key", AnimationCurve{{2, 9, 0, 0}}, -4, 9},
    };
    for (const CurveCase& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-4f) << c.what;
}

TEST(AnimationCurveTest, KeysStaySortedAndAKeyAtTheSameTimeReplacesTheOld) {
    AnimationCurve c;
    c.AddKey({2, 20, 0, 0});
    c.AddKey({0, 0, 0, 0});
    c.AddKey({1, 10, 0, 0});
    // Same time as the key before, so its value becomes 11 and the length stays 3.
    c.AddKey({1, 11, 0, 0});
    ASSERT_EQ(c.length(), 3);
    EXPECT_EQ(c.keys()[0].time, 0);
    EXPECT_EQ(c.keys()[1].value, 11);
    EXPECT_EQ(c.keys()[2].time, 2);
}

TEST(EasingTest, EveryEaseRunsFromZeroToOneAndTheDefaultIsOutQuad) {
    // Relies on the eases being numbered without gaps and on InOutBack being the last; one added
    // after it would go untested.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBack); ++e) {
        EXPECT_NEAR(Easing::Evaluate(static_cast<Ease>(e), 0.0f), 0.0f, 1e-5f) << e;
        EXPECT_NEAR(Easing::Evaluate(static_cast<Ease>(e), 1.0f), 1.0f, 1e-5f) << e;
    }
    EXPECT_EQ(Easing::Default, Ease::OutQuad);
    // Out-quad is 1 - (1 - t)², so halfway gives 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    // The back ease overshoots its target before settling, so users of an ease must accept values
    // above 1.
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.8f), 1.0f);
}

}  // namespace
}  // namespace brigade::test
