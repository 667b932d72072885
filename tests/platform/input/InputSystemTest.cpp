/*
 * Feeds raw finger and mouse events into an engine and checks what game code reads from Input
 * after each frame. Events queued before a frame are applied in order, but a release that follows
 * its own press waits for the next frame and holds back what is queued behind it. Touches are
 * listed oldest first and carry small reused finger numbers instead of the device's ids. The first
 * touch can also stand in for the mouse button. The last test polls a scripted source without an
 * engine.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputFeed.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"

namespace brigade::test {
namespace {

using Kind = InputEvent::Kind;

class InputSystemTest : public ::testing::Test {
protected:
    InputSystemTest() {
        auto feed = std::make_unique<InputFeed>();
        // Kept as a raw pointer because the feed itself moves into the input system; it is valid
        // as long as the engine member keeps that system.
        _feed = feed.get();
        system = &engine.AddSystem(std::make_unique<InputSystem>(std::move(feed)));
    }
    // Queues all the events before running one frame, so they compete for the same frame; with no
    // arguments it is an idle frame.
    void Frame(std::initializer_list<InputEvent> events = {}) {
        for (const InputEvent& e : events) _feed->Push(e);
        engine.Frame(1.0f / 60);
    }
    static InputEvent Finger(Kind kind, long long id, float x, float y) { return InputEvent::Finger(kind, id, {x, y}); }

    Engine engine;
    InputSystem* system = nullptr;
    InputFeed* _feed = nullptr;
};

TEST_F(InputSystemTest, TouchGoesThroughItsPhasesAndLeavesAfterEnding) {
    Frame({Finger(Kind::Down, 77, 10, 20)});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);

    Frame({Finger(Kind::Move, 77, 15, 20), Finger(Kind::Move, 77, 18, 24)});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // Two moves in one frame fold into one: the last position counts, and the delta runs from the
    // previous frame's (10, 20), giving (8, 4).
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(18, 24));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(8, 4));

    Frame({Finger(Kind::Move, 77, 18, 24)});  // a move to where it already is
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

    Frame({Finger(Kind::Up, 77, 20, 24)});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The release brings its own position, and the ended touch stays readable for this one frame.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(20, 24));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputSystemTest, PressAndReleaseBetweenTwoFramesAreSeenOnSuccessiveFrames) {
    system->simulateMouseWithTouches = false;  // the button here is the real mouse's alone
    // Four events spread over three frames: the finger's press, then its release together with the
    // mouse press, then the mouse release.
    Frame({Finger(Kind::Down, 5, 1, 1), Finger(Kind::Up, 5, 1, 1), InputEvent::Mouse(Kind::Down, {3, 3}),
           InputEvent::Mouse(Kind::Up, {4, 4})});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // Events keep their order, so the mouse press waits behind the finger's release.
    EXPECT_FALSE(Input::GetMouseButtonDown(0));

    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));

    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(4, 4));

    Frame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputSystemTest, FingerIdsReuseTheLowestFreeNumberAndCancelEndsATouch) {
    Frame({Finger(Kind::Down, 100, 0, 0), Finger(Kind::Down, 200, 0, 0)});
    Frame({Finger(Kind::Cancel, 100, 0, 0)});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    Frame({Finger(Kind::Down, 300, 0, 0)});
    ASSERT_EQ(Input::touchCount(), 2);
    // Places in the list and finger numbers are separate: once finger 100 has left, finger 200
    // moves up to index 0 but keeps number 1.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);  // finger 200, still down
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);  // finger 300 takes the freed number
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}

TEST_F(InputSystemTest, PressesBeyondTenFingersAreDroppedWithOneMessage) {
    std::vector<std::string> said;
    Log::SetSink([&](LogLevel, std::string_view line) { said.emplace_back(line); });
    // A crafted recording: 100,000 presses in one frame (this took minutes
    // before the fingers were bounded).
    for (long long id = 0; id < 100'000; ++id) _feed->Push(Finger(Kind::Down, id, 1, 1));
    Frame();
    ASSERT_EQ(Input::touchCount(), InputSystem::MAX_FINGERS);
    EXPECT_EQ(Input::GetTouch(9).fingerId, 9);
    // Frees number 3 only. Of the two presses in the next frame the first takes it, and the second
    // finds ten fingers down again and is dropped.
    Frame({Finger(Kind::Up, 3, 1, 1), Finger(Kind::Up, 50'000, 1, 1)});  // a dropped finger's release means nothing
    Frame({Finger(Kind::Down, 7'000, 2, 2), Finger(Kind::Down, 7'001, 2, 2)});
    Log::SetSink({});
    ASSERT_EQ(Input::touchCount(), InputSystem::MAX_FINGERS);
    EXPECT_EQ(Input::GetTouch(9).fingerId, 3);  // the freed number goes to the next press
    // One message covers the 99,990 presses dropped in the first frame and the one dropped later.
    EXPECT_EQ(said.size(), 1u);
}

TEST_F(InputSystemTest, HeldFirstTouchCountsAsThePrimaryButton) {
    Frame({Finger(Kind::Down, 8, 50, 60)});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::mouseSimulatedByTouch());
    EXPECT_EQ(Input::mousePosition(), Vector2(50, 60));
    for (int i = 0; i < 3; ++i) {
        Frame();  // a finger resting without moving keeps the button held
        EXPECT_TRUE(Input::GetMouseButton(0));
        EXPECT_FALSE(Input::GetMouseButtonDown(0));
    }
    // The new press comes before the release, so both touches are listed in this frame and the
    // ending one is still first. The button therefore goes up now and down again in the next
    // frame.
    Frame({Finger(Kind::Down, 9, 500, 500), Finger(Kind::Up, 8, 55, 60)});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The second finger is down but not first, so the button is released once.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(55, 60));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));  // now the first touch
    EXPECT_EQ(Input::mousePosition(), Vector2(500, 500));
    Frame({Finger(Kind::Up, 9, 500, 500), InputEvent::Mouse(Kind::Move, {7, 7})});
    // The ended touch still holds the first place in the frame before; only once it has left does
    // the real mouse position show.
    Frame();
    EXPECT_FALSE(Input::mouseSimulatedByTouch());
    EXPECT_EQ(Input::mousePosition(), Vector2(7, 7));

    system->simulateMouseWithTouches = false;
    Frame({Finger(Kind::Down, 10, 1, 1)});
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputSystemTest, StrayEventsAndBadIndexesAreHarmless) {
    // None of these has a press before it, so they must create no touch and report no button
    // release.
    Frame({Finger(Kind::Up, 9, 0, 0), Finger(Kind::Move, 9, 0, 0), InputEvent::Mouse(Kind::Up, {1, 1})});
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    // An index outside the list yields a placeholder touch, with finger number -1 and phase
    // Canceled, instead of a failure.
    EXPECT_EQ(Input::GetTouch(3).fingerId, -1);
    EXPECT_EQ(Input::GetTouch(-1).phase, TouchPhase::Canceled);
    EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST(ScriptedInputSourceTest, DragIsPressMovesAndRelease) {
    ScriptedInputSource script;
    // Three moves split the way into (10, 20), (20, 40) and (30, 60); with the press and the
    // release that makes five frames of one event each.
    script.AddDrag(InputEvent::Source::Finger, 1, {0, 0}, {30, 60}, 3);
    ASSERT_EQ(script.frameCount(), 5u);
    std::vector<InputEvent> events;
    // Poll appends without clearing, so the events of all five frames collect in one list.
    for (int i = 0; i < 5; ++i) script.Poll(events);
    EXPECT_TRUE(script.finished());
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0], InputEvent::Finger(Kind::Down, 1, {0, 0}));
    EXPECT_EQ(events[1].position, Vector2(10, 20));
    // The last move already reaches the end point, so the release adds no movement.
    EXPECT_EQ(events[3], InputEvent::Finger(Kind::Move, 1, {30, 60}));
    EXPECT_EQ(events[4], InputEvent::Finger(Kind::Up, 1, {30, 60}));
}

}  // namespace
}  // namespace brigade::test
