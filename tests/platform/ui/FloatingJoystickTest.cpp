/*
 * Drives a floating joystick through whole engine frames with made-up finger and mouse events, and
 * reads back its direction, its hold state and where the ring and knob lie. A press shows the ring
 * at that spot, moves of the same pointer turn into a direction of at most length one, and letting
 * go, cancelling or deactivating the stick returns it to zero. Input comes either from a script
 * that plays out over several frames or from events handed to a single frame, so the order of the
 * Frame calls is part of each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "platform/core/Transform.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/EmptyGraphic.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/Image.h"

namespace brigade::test {
namespace {

using Kind = InputEvent::Kind;

// A half-size screen (scale 0.5): the ring's 200 reference pixels are 100
// screen pixels, so its radius is 50 pixels.
class FloatingJoystickTest : public UiFixture {
protected:
    FloatingJoystickTest() {
        Screen::SetSize(540, 960);
        RectTransform& area = Element("Stick", {}, {});
        area.Stretch();
        area.gameObject().AddComponent<EmptyGraphic>();
        stick = &area.gameObject().AddComponent<FloatingJoystick>();
        ring = &Element("Ring", {}, {200, 200}, &area.transform());
        ring->gameObject().AddComponent<Image>();
        knob = &Element("Knob", {}, {80, 80}, &ring->transform());
        knob->gameObject().AddComponent<Image>();
        stick->background = ring;
        stick->handle = knob;
        Frame();
    }
    static InputEvent Finger(Kind kind, long long id, Vector2 p) { return InputEvent::Finger(kind, id, p); }

    FloatingJoystick* stick = nullptr;
    RectTransform* ring = nullptr;
    RectTransform* knob = nullptr;
};

TEST_F(FloatingJoystickTest, ScriptedDragGivesValuesFromTheKnobOffsetOverTheRadius) {
    auto script = std::make_unique<ScriptedInputSource>();
    // The 100 pixels split into 4 moves of 25. With the press before them and the release after,
    // the script takes six frames, one for each Frame call below.
    script->AddDrag(InputEvent::Source::Finger, 3, {100, 200}, {200, 200}, 4);  // moves of 25 pixels
    engine.GetSystem<InputSystem>()->SetSource(std::move(script));
    EXPECT_FALSE(ring->gameObject().activeSelf());

    Frame();  // press
    EXPECT_TRUE(ring->gameObject().activeSelf());
    EXPECT_EQ(ring->canvasPosition(), Vector2(100, 200));
    EXPECT_EQ(stick->Direction(), Vector2(0, 0));

    // Offsets of 25, 50, 75 and 100 pixels over the radius of 50 give 0.5, 1, 1.5 and 2, and the
    // last two are cut to 1.
    const float expected[] = {0.5f, 1, 1, 1};  // 25, 50, then past the rim
    for (float h : expected) {
        Frame();
        EXPECT_FLOAT_EQ(stick->Horizontal(), h);
        EXPECT_FLOAT_EQ(stick->Vertical(), 0);
    }
    // The rim is 50 screen pixels out, which is 100 reference pixels at scale 0.5.
    EXPECT_EQ(knob->anchoredPosition, Vector2(100, 0));  // held at the rim, in reference pixels

    Frame();  // release
    EXPECT_EQ(stick->Direction(), Vector2(0, 0));
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_FALSE(ring->gameObject().activeSelf());
    EXPECT_EQ(knob->anchoredPosition, Vector2(0, 0));
}

TEST_F(FloatingJoystickTest, TheRingCentresOnThePressWhateverItsPivot) {
    // The ring's centre is now 50 screen pixels above its pivot. If the pivot were put on the
    // press, the press itself would read as fully down and the move to 250 as centred.
    ring->pivot = {0.5f, 0};  // laid out hanging from its bottom edge
    Frame({Finger(Kind::Down, 1, {100, 200})});
    EXPECT_EQ(stick->Direction(), Vector2(0, 0));
    Frame({Finger(Kind::Move, 1, {100, 250})});  // straight up by the radius
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0);
    EXPECT_FLOAT_EQ(stick->Vertical(), 1);
}

TEST_F(FloatingJoystickTest, DiagonalIsClampedToLengthOneAndOtherFingersAreIgnored) {
    Frame({Finger(Kind::Down, 1, {300, 300})});
    // The offset (-90, -90) is about 127 pixels long, well past the radius of 50. Clamping its
    // length rather than each axis gives about -0.707 on both, where clamping per axis would give
    // -1.
    Frame({Finger(Kind::Move, 1, {300 - 90, 300 - 90}), Finger(Kind::Down, 2, {100, 700})});
    EXPECT_NEAR(stick->Horizontal(), -std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(stick->Vertical(), -std::sqrt(0.5f), 1e-5f);
    EXPECT_EQ(ring->canvasPosition(), Vector2(300, 300));

    Frame({Finger(Kind::Up, 2, {100, 700})});  // the second finger lifting changes nothing
    EXPECT_TRUE(stick->IsHeld());
    // A cancel ends the hold as a release does, and its position must not be taken for a last
    // move.
    Frame({Finger(Kind::Cancel, 1, {0, 0})});
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_EQ(stick->Direction(), Vector2(0, 0));
}

TEST_F(FloatingJoystickTest, PrimaryButtonSteersAndAButtonOnTopKeepsItsPress) {
    Frame({InputEvent::Mouse(Kind::Down, {270, 480})});
    Frame({InputEvent::Mouse(Kind::Move, {270, 480 + 25})});
    EXPECT_FLOAT_EQ(stick->Vertical(), 0.5f);
    Frame({InputEvent::Mouse(Kind::Up, {270, 505})});
    EXPECT_FALSE(stick->IsHeld());

    // Centred on the screen and added after the stick, so it lies on top where the mouse press
    // above still steered. The same spot now has to click the button and leave the stick alone.
    RectTransform& pause = Element("Pause", {0, 0}, {200, 200});
    pause.gameObject().AddComponent<Image>();
    int clicks = 0;
    pause.gameObject().AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
    Frame({Finger(Kind::Down, 1, {270, 480})});
    EXPECT_FALSE(stick->IsHeld());
    Frame({Finger(Kind::Up, 1, {270, 480})});
    EXPECT_EQ(clicks, 1);
}

TEST_F(FloatingJoystickTest, DeactivatingTheStickMidDragZeroesIt) {
    Frame({Finger(Kind::Down, 1, {300, 300})});
    Frame({Finger(Kind::Move, 1, {330, 300})});
    ASSERT_TRUE(stick->IsHeld());
    stick->gameObject().SetActive(false);
    EXPECT_EQ(stick->Direction(), Vector2(0, 0));
    // Finger 1 has not lifted as far as the input goes, yet coming back must not resume its drag.
    // Steering again takes a new press.
    stick->gameObject().SetActive(true);
    EXPECT_FALSE(ring->gameObject().activeSelf());
    Frame({Finger(Kind::Move, 1, {340, 300})});  // the old press no longer steers
    EXPECT_EQ(stick->Direction(), Vector2(0, 0));
}

}  // namespace
}  // namespace brigade::test
