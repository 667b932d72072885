#include <gtest/gtest.h>

#include "app/Autopilot.h"
#include "app/CommandLine.h"
#include "app/GameStart.h"
#include "app/ReplaySession.h"
#include "flow/LevelsController.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/input/Screen.h"
#include "platform/storage/Settings.h"
#include "player/PlayerController.h"

namespace brigade::test {
namespace {

// The autopilot plays only through the stick, so a fault anywhere between
// its finger and the leader (the stick's reading, the move, recruiting)
// shows as a leader that stays put or a team that does not grow.
TEST(AutopilotTest, ItRunsTheLeaderAndGrowsItsTeamThroughTheStick) {
    Settings::UseMemory();
    Screen::SetSize(1080, 1920);
    Random::InitState(3);
    LevelsController::SetCurrentLevel(1);
    std::string error;
    std::optional<ReplaySession> session = ReplaySession::Prepare(CommandLine{}, error);
    ASSERT_TRUE(session) << error;
    Engine engine;
    ASSERT_TRUE(StartGame(engine));
    ASSERT_TRUE(session->Attach(engine, std::make_unique<Autopilot>(), error)) << error;
    session->PlayFrames(engine, 1, 1.0f / 60.0f);
    ASSERT_TRUE(PlayerController::instance);
    const Vector3 start = PlayerController::instance->transform().position();
    const int team = PlayerController::instance->MembersCount();

    session->PlayFrames(engine, 20 * 60, 1.0f / 60.0f);
    ASSERT_TRUE(PlayerController::instance);
    EXPECT_GT(Vector3::Distance(PlayerController::instance->transform().position(), start), 10.0f);
    EXPECT_GE(PlayerController::instance->MembersCount(), team + 2);
    EXPECT_TRUE(session->Close());
}

}  // namespace
}  // namespace brigade::test
