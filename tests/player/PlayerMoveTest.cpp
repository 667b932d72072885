#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "PlayerScene.h"
#include "flow/GameController.h"
#include "platform/animation/Animator.h"
#include "platform/core/Transform.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/RecordedInputSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/RectTransform.h"

namespace brigade::test {
namespace {

using Kind = InputEvent::Kind;

// The stick's ring is 300 pixels wide on the 1080 x 1920 screen, so a drag
// of 150 pixels from the press point is a full deflection.
constexpr Vector2 PRESS{540, 600};

class PlayerMoveTest : public PlayerScene {
protected:
    PlayerMoveTest() { Frame(); }

    Vector3 Velocity() const { return player->mainRigidbody->velocity(); }
    Vector3 Facing() const { return player->Transform().forward(); }
    bool Anim(const char* parameter) const { return player->mainAnimator->GetBool(parameter); }
    void DragRight() {
        Frame({InputEvent::Mouse(Kind::Down, PRESS)});
        Frame({InputEvent::Mouse(Kind::Move, PRESS + Vector2{150, 0})});
    }
};

TEST_F(PlayerMoveTest, SteeringRunsAtFullSpeedTheStickWayAndEndsTheTutorial) {
    ASSERT_TRUE(GameController::instance->GamePaused());
    Frame({InputEvent::Mouse(Kind::Down, PRESS)});
    // The first steering frame, even with the stick still centred.
    EXPECT_FALSE(GameController::instance->GamePaused());
    EXPECT_EQ(Settings::GetInt(GameController::SHOW_TUTOR_TAG, 1), 0);

    Frame({InputEvent::Mouse(Kind::Move, PRESS + Vector2{30, 0})});  // a small deflection
    EXPECT_NEAR(Velocity().x, 7, 1e-4f);
    EXPECT_NEAR(Velocity().z, 0, 1e-4f);
    EXPECT_TRUE(Anim("isRun"));
    EXPECT_FALSE(Anim("isIdle"));

    Frame({InputEvent::Mouse(Kind::Move, PRESS + Vector2{0, 150})});  // screen up is world +z
    Frame();
    EXPECT_NEAR(Velocity().z, 7, 0.2f);
    EXPECT_NEAR(Facing().z, 1, 1e-3f);
}

TEST_F(PlayerMoveTest, ReleaseStopsAtOnceAndKeepsTheFacing) {
    DragRight();
    Frame();
    ASSERT_NEAR(Facing().x, 1, 1e-3f);
    Frame({InputEvent::Mouse(Kind::Up, PRESS + Vector2{150, 0})});
    EXPECT_EQ(Velocity(), Vector3::zero());
    EXPECT_TRUE(Anim("isIdle"));
    EXPECT_FALSE(Anim("isRun"));
    Frame();
    Frame();
    EXPECT_NEAR(Facing().x, 1, 1e-3f);
}

TEST_F(PlayerMoveTest, CancelledTouchStopsTheLeader) {
    Frame({InputEvent::Finger(Kind::Down, 1, PRESS)});
    Frame({InputEvent::Finger(Kind::Move, 1, PRESS + Vector2{-150, 0})});
    ASSERT_NEAR(Velocity().x, -7, 1e-4f);
    Frame({InputEvent::Finger(Kind::Cancel, 1, PRESS)});
    EXPECT_EQ(Velocity(), Vector3::zero());
    EXPECT_TRUE(Anim("isIdle"));
}

TEST_F(PlayerMoveTest, CentredStickWhileHeldStandsStillAndKeepsTheFacing) {
    DragRight();
    Frame({InputEvent::Mouse(Kind::Up, PRESS + Vector2{150, 0})});
    Frame({InputEvent::Mouse(Kind::Down, PRESS)});
    Frame();
    EXPECT_EQ(Velocity(), Vector3::zero());
    EXPECT_EQ(player->moveController->Direction(), Vector3::zero());
    EXPECT_NEAR(Facing().x, 1, 1e-3f);
}

// A quick flick, as phones often deliver it: the press and the first move
// arrive in one frame, then the finger rests on the stick. Played from a
// recording, the way the game replays input; once with the mouse button,
// once with a finger.
TEST_F(PlayerMoveTest, APressAndItsFirstMoveInOneFramePlaceTheStickAndSteerInThatFrame) {
    const Vector2 right = PRESS + Vector2{150, 0}, left = PRESS + Vector2{-150, 0};
    const std::map<int, std::vector<InputEvent>> script = {
        {0, {InputEvent::Mouse(Kind::Down, PRESS), InputEvent::Mouse(Kind::Move, right)}},
        {30, {InputEvent::Mouse(Kind::Up, right)}},
        {40, {InputEvent::Finger(Kind::Down, 7, PRESS), InputEvent::Finger(Kind::Move, 7, left)}},
    };
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("brigade-flick-" + std::to_string(::getpid()) + ".input");
    std::string error;
    {
        std::unique_ptr<InputRecorder> recorder = InputRecorder::Create(file, 1080, 1920, error);
        ASSERT_TRUE(recorder) << error;
        for (int frame = 0; frame < 70; ++frame)
            recorder->RecordFrame(script.contains(frame) ? script.at(frame) : std::vector<InputEvent>{});
    }
    std::unique_ptr<RecordedInputSource> recording = RecordedInputSource::Load(file, error);
    std::filesystem::remove(file);
    ASSERT_TRUE(recording) << error;
    engine.GetSystem<InputSystem>()->SetSource(std::move(recording));
    const FloatingJoystick& stick = *GameObject::FindWithTag("Joystick")->GetComponent<FloatingJoystick>();

    struct Flick {
        int pressFrame;
        float way;  // world x of the steering
    };
    int frame = 0;
    for (const Flick flick : {Flick{0, 1}, Flick{40, -1}}) {
        for (; frame <= flick.pressFrame; ++frame) Frame();
        // The press frame itself.
        EXPECT_NEAR(stick.Horizontal(), flick.way, 1e-4f) << "frame " << flick.pressFrame;
        EXPECT_NEAR(stick.handle->anchoredPosition.x * flick.way, 150, 1) << "the knob sits under the finger";
        EXPECT_NEAR(Velocity().x, 7 * flick.way, 1e-4f) << "frame " << flick.pressFrame;
        EXPECT_TRUE(Anim("isRun"));
        // Held without moving: the leader keeps running that way.
        for (const int last = flick.pressFrame + 25; frame <= last; ++frame) Frame();
        EXPECT_NEAR(Velocity().x, 7 * flick.way, 1e-3f) << "held, frame " << frame;
        EXPECT_NEAR(Facing().x, flick.way, 1e-3f);
    }
}

TEST_F(PlayerMoveTest, NothingMovesOrTurnsTheLeaderAfterDisableMove) {
    const Vector3 facing = Facing();
    player->moveController->DisableMove();
    DragRight();
    Frame();
    EXPECT_LT(Velocity().magnitude(), 1e-3f);
    EXPECT_LT((Facing() - facing).magnitude(), 1e-3f);
    EXPECT_TRUE(GameController::instance->GamePaused());
}

}  // namespace
}  // namespace brigade::test
