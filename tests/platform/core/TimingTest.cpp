#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace brigade::test {
namespace {

class Ticker : public Component {
public:
    static inline int callsOfAll = 0;  // still readable once a ticker is gone
    int calls = 0;
    std::vector<float> wakeTimes;
    Ticker() {
        RegisterCall("Tick", &Ticker::Tick);
        callsOfAll = 0;
    }
    void Tick() {
        ++calls;
        ++callsOfAll;
    }
    Routine WaitTwice(float seconds) {
        co_await WaitForSeconds(seconds);
        wakeTimes.push_back(Time::time());
        co_await WaitForSeconds(seconds);
        wakeTimes.push_back(Time::time());
    }
    Routine EveryFrame() {
        for (;;) {
            wakeTimes.push_back(Time::time());
            co_await NextFrame();
        }
    }
};

class TimingTest : public ::testing::Test {
protected:
    void Run(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) engine.Frame(dt);
    }
    Engine engine;
    GameObject& go = engine.scene().CreateGameObject("T");
    Ticker& ticker = go.AddComponent<Ticker>();
};

TEST_F(TimingTest, DelayedCallFiresOnceWhenDueAndCanBeCancelled) {
    ticker.Invoke("Tick", 0.25f);
    EXPECT_TRUE(ticker.IsInvoking("Tick"));
    Run(2);
    EXPECT_EQ(ticker.calls, 0);
    Run(1);
    EXPECT_EQ(ticker.calls, 1);
    EXPECT_FALSE(ticker.IsInvoking("Tick"));
    ticker.Invoke("Tick", 0.1f);
    ticker.CancelInvoke("Tick");
    Run(3);
    EXPECT_EQ(ticker.calls, 1);
}

TEST_F(TimingTest, TimeScaleZeroHoldsDelayedCallsRoutinesAndPhysicsSteps) {
    ticker.Invoke("Tick", 0.1f);
    ticker.StartRoutine(ticker.WaitTwice(0.1f));
    Time::SetTimeScale(0.0f);
    Run(10);
    EXPECT_EQ(ticker.calls, 0);
    EXPECT_TRUE(ticker.wakeTimes.empty());
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_GT(Time::unscaledTime(), 0.9f);
    Time::SetTimeScale(1.0f);
    Run(2);
    EXPECT_EQ(ticker.calls, 1);
    EXPECT_EQ(ticker.wakeTimes.size(), 2u);
}

TEST_F(TimingTest, DelayedCallsFireOnDisabledAndInactiveButNotDestroyed) {
    ticker.Invoke("Tick", 0.1f);
    ticker.SetEnabled(false);
    go.SetActive(false);
    Run(1);
    EXPECT_EQ(ticker.calls, 1);
    ticker.Invoke("Tick", 0.3f);  // still pending when the object goes
    Destroy(go);
    Run(3);
    EXPECT_EQ(Ticker::callsOfAll, 1);
}

TEST_F(TimingTest, RoutinesStopOnDeactivateDestroyAndStopRoutine) {
    RoutineHandle h = ticker.StartRoutine(ticker.EveryFrame());
    EXPECT_EQ(ticker.wakeTimes.size(), 1u);  // runs at once up to its first wait
    Run(2);
    EXPECT_EQ(ticker.wakeTimes.size(), 3u);
    ticker.StopRoutine(h);
    Run(2);
    EXPECT_EQ(ticker.wakeTimes.size(), 3u);

    ticker.StartRoutine(ticker.EveryFrame());
    go.SetActive(false);
    go.SetActive(true);
    Run(2);
    EXPECT_EQ(ticker.wakeTimes.size(), 4u);
    EXPECT_EQ(engine.scheduler().RoutineCount(), 0);

    ticker.StartRoutine(ticker.EveryFrame());
    Destroy(go);
    Run(2);
    EXPECT_EQ(engine.scheduler().RoutineCount(), 0);
}

// Removes another object from a timer of its own, as the level's end
// removes a rival from the countdown's routine.
class Remover : public Component {
public:
    GameObject* victim = nullptr;
    Routine RemoveAfter(float seconds) {
        co_await WaitForSeconds(seconds);
        Destroy(victim);
    }
};

TEST_F(TimingTest, NothingOfAComponentRunsOnceItsRemovalHasBegun) {
    // The remover's wait was scheduled first, so it comes first in the pass
    // in which all three are due; the others are the removed one's own.
    GameObject& other = engine.scene().CreateGameObject("R");
    Remover& remover = other.AddComponent<Remover>();
    remover.victim = &go;
    remover.StartRoutine(remover.RemoveAfter(0.3f));
    ticker.StartRoutine(ticker.WaitTwice(0.3f));
    ticker.Invoke("Tick", 0.3f);
    Run(3);
    Run(1);
    EXPECT_EQ(Ticker::callsOfAll, 0);
    EXPECT_EQ(engine.scheduler().RoutineCount(), 0);
}

// Many routines waking in one pass go by due time, then by the order their
// waits were set, and each costs the same however many others there are.
TEST_F(TimingTest, DueRoutinesResumeByDueTimeThenSchedulingOrder) {
    struct Waker : Component {
        std::vector<int>* order = nullptr;
        Routine Wake(int id, float seconds) {
            co_await WaitForSeconds(seconds);
            order->push_back(id);
        }
    };
    std::vector<int> order;
    constexpr int N = 3000;
    for (int i = 0; i < N; ++i) {
        Waker& w = engine.scene().CreateGameObject("W").AddComponent<Waker>();
        w.order = &order;
        // Three due times, set in an interleaved order.
        w.StartRoutine(w.Wake(i, 0.05f * static_cast<float>(3 - i % 3)));
    }
    Run(2);
    ASSERT_EQ(order.size(), static_cast<std::size_t>(N));
    std::vector<int> expected;
    for (int due : {2, 1, 0})
        for (int i = due; i < N; i += 3) expected.push_back(i);
    EXPECT_EQ(order, expected);
}

TEST_F(TimingTest, WaitForSecondsWakesAtTheFirstFrameAtOrPastItsTime) {
    ticker.StartRoutine(ticker.WaitTwice(0.25f));
    Run(6);
    ASSERT_EQ(ticker.wakeTimes.size(), 2u);
    EXPECT_NEAR(ticker.wakeTimes[0], 0.3f, 1e-5);
    EXPECT_NEAR(ticker.wakeTimes[1], 0.6f, 1e-5);
}

TEST_F(TimingTest, AWaitEndingOnAFrameBoundaryIsNotPutOffByRounding) {
    ticker.Invoke("Tick", 0.2f);
    ticker.StartRoutine(ticker.WaitTwice(0.1f));
    Run(10, 0.02f);  // ten steps of 0.02 s add up to a hair under 0.2 s
    EXPECT_EQ(ticker.calls, 1);
    EXPECT_EQ(ticker.wakeTimes.size(), 2u);
}

TEST_F(TimingTest, OneSlowFrameSimulatesAtMostTheCap) {
    int steps = 0;
    struct Stepper : Component {
        int* steps;
        explicit Stepper(int* s) : steps(s) {}
        void OnPhysicsStep() override { ++*steps; }
    };
    go.AddComponent<Stepper>(&steps);
    engine.Frame(5.0f);
    EXPECT_NEAR(Time::time(), Time::maximumDeltaTime(), 1e-6);
    EXPECT_EQ(steps, 16);  // 0.333 s of 0.02 s steps
    engine.Frame(0.02f);
    EXPECT_EQ(steps, 17);
}

}  // namespace
}  // namespace brigade::test
