/*
 * Plays headless runs and checks that a recording brings back the same game, and that unusable
 * recordings are refused. Play takes a run from its options to a state hash and leaderboard rows,
 * which the tests compare with fixed values or with another run. The settings, random generator,
 * current level and drawing switch are shared by the whole process, so tests set the ones they
 * rely on before playing. The format tests skip the engine and work on small files written into
 * the fixture's folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/CommandLine.h"
#include "app/GameStart.h"
#include "app/ReplayFile.h"
#include "app/ReplaySession.h"
#include "app/StateHash.h"
#include "flow/LevelsController.h"
#include "platform/core/Drawing.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/input/RecordingLines.h"
#include "platform/input/Screen.h"
#include "platform/storage/Settings.h"

namespace brigade::test {
namespace {

namespace fs = std::filesystem;

const fs::path GOLDEN = fs::path(BRIGADE_APP_TEST_DATA) / "autopilot-6s.replay";

// Two runs count as equal when both parts match. The hash covers the state but says nothing about
// what differs; the rows, such as "live #1 Flynn 17", can be read in a failure message.
struct RunResult {
    std::uint64_t hash = 0;
    std::vector<std::string> boards;
};

// A headless run as the program makes one: prepare the input, build the
// level, attach the input, play.
RunResult Play(const CommandLine& options, int frames = 0) {
    std::string error;
    std::optional<ReplaySession> session = ReplaySession::Prepare(options, error);
    // ASSERT cannot be used in a function that returns a value, so the failure is noted here and
    // the next line leaves before the empty session is used.
    EXPECT_TRUE(session) << error;
    if (!session) return {};
    Engine engine;
    EXPECT_TRUE(StartGame(engine));
    // Stays null unless the autopilot was asked for, so replayed and idle runs attach no live
    // source.
    std::unique_ptr<InputSource> live;
    if (options.autopilot) live = std::make_unique<Autopilot>();
    EXPECT_TRUE(session->Attach(engine, std::move(live), error)) << error;
    // Replays leave `frames` at 0 and still reach the recorded end, since the recording sets their
    // length. Other runs give a count: 240 frames are 4 seconds.
    session->PlayFrames(engine, frames, 1.0f / 60.0f);
    // Closed and checked before returning, so a recording is finished by the time a later Play
    // loads it.
    EXPECT_TRUE(session->Close());
    // Both results are read from the scene, so they must be taken while the engine is still alive.
    return {StateHash::Of(engine.scene()), StateHash::BoardRows(engine.scene())};
}

class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::UseMemory();
        Screen::SetSize(1080, 1920);
        // The test's name is part of the path, which keeps the files of different tests apart.
        _dir = fs::temp_directory_path() /
               ("brigade-replay-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(_dir);
    }
    // Runs after a failed assertion as well, so the folder does not outlive its test.
    void TearDown() override { fs::remove_all(_dir); }

    fs::path Write(const std::string& name, const std::string& text) const {
        const fs::path file = _dir / name;
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // on disk before the path is returned.
        std::ofstream(file) << text;
        return file;
    }
    // Gives the message for a file that must be refused. Prepare alone is enough, because a bad
    // file is turned down before any level is built.
    std::string Refusal(const fs::path& file) const {
        CommandLine options;
        options.replay = file.string();
        std::string error;
        EXPECT_FALSE(ReplaySession::Prepare(options, error));
        return error;
    }

    fs::path _dir;
};

// Renew after a deliberate change of the rules (see docs/autopilot.md):
// the recording is six seconds of the autopilot on the first city, seed 1.
TEST_F(ReplayTest, TheCommittedRecordingEndsOnItsGoldenHashAndBoards) {
    CommandLine options;
    options.replay = GOLDEN.string();
    const RunResult result = Play(options);
    // Compared as text, so a failure prints the new hash in the form this line needs.
    EXPECT_EQ(StateHash::Text(result.hash), "f7ae16c851c43efd");
    EXPECT_EQ(result.boards, (std::vector<std::string>{"live #1 Flynn 17", "live #2 Madison 11", "live #3 Florencia 11",
                                                       "live #4 YOU 3"}));
}

TEST_F(ReplayTest, ARecordedAutopilotRunReplaysToTheSameState) {
    CommandLine recording;
    recording.autopilot = true;
    recording.record = (_dir / "run.replay").string();
    Random::InitState(99);
    LevelsController::SetCurrentLevel(2);
    const RunResult recorded = Play(recording, 240);

    CommandLine replay;
    replay.replay = recording.record;
    // Whatever the saves and the generator say now, the file decides.
    Random::InitState(5);
    Settings::UseMemory();
    const RunResult replayed = Play(replay);
    EXPECT_EQ(replayed.hash, recorded.hash);
    EXPECT_EQ(replayed.boards, recorded.boards);

    // The same seed without the autopilot's input goes another way.
    CommandLine idle;
    // Level and seed are put back to those of the recorded run, leaving the autopilot as the only
    // difference. A hash that ignored play would pass the equality above but fail here.
    Settings::UseMemory();
    LevelsController::SetCurrentLevel(2);
    Random::InitState(99);
    EXPECT_NE(Play(idle, 240).hash, recorded.hash);
}

// Headless runs skip what only draws (pointers, hoses, widgets turned to the
// camera, where particles fly); the game itself must not notice.
TEST_F(ReplayTest, AnUndrawnRunPlaysExactlyAsADrawnOne) {
    // Everything shared is set again inside, so the second run does not start from where the first
    // left the generator or the saves.
    auto run = [](bool drawn) {
        Drawing::SetOn(drawn);
        Settings::UseMemory();
        LevelsController::SetCurrentLevel(5);
        Random::InitState(3);
        CommandLine options;
        options.autopilot = true;
        const RunResult result = Play(options, 1500);
        // The switch outlives the test, so it goes back on for the tests that follow.
        Drawing::SetOn(true);
        return result;
    };
    const RunResult drawn = run(true);
    const RunResult undrawn = run(false);
    EXPECT_EQ(undrawn.hash, drawn.hash);
    EXPECT_EQ(undrawn.boards, drawn.boards);
}

TEST_F(ReplayTest, AFrameWritesAndReadsBackExactly) {
    // The seed is the largest 64-bit value, which would change if it were read as a signed or
    // floating number.
    const ReplayHeader header{ReplaySession::BuildVersion(), 18446744073709551615ull, 3, 2, 0, 540, 960};
    // Values such as 0.0123456789f need up to nine significant digits to come back as the same
    // float. The tiny negative and the very large coordinate cover both ends of the notation.
    const ReplayFrame frame{0.0123456789f,
                            {InputEvent::Finger(InputEvent::Kind::Down, 7, {0.1f, 1919.99f}),
                             InputEvent::Mouse(InputEvent::Kind::Cancel, {-3.25e-7f, 1e9f})}};
    // The end line carries the number of frames, two here: the one above and an empty one without
    // events.
    const fs::path file = Write("one.replay", ReplayFile::HeaderText(header) + ReplayFile::FrameText(frame) +
                                                  ReplayFile::FrameText({}) + ReplayFile::EndText(2));
    std::string error;
    const std::optional<ReplayFile> loaded = ReplayFile::Load(file, error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->header, header);
    EXPECT_EQ(loaded->frames, (std::vector<ReplayFrame>{frame, {}}));
}

TEST_F(ReplayTest, DamagedOrForeignFilesAreRefusedNamingFileAndFault) {
    const std::string head = ReplayFile::HeaderText({ReplaySession::BuildVersion(), 1, 0, 0, 1, 1080, 1920});
    const struct {
        const char* name;
        std::string text;
        const char* fault;
    } cases[] = {
        {"empty", "", "the file is empty"},
        {"other-format", "brigade-input 1\nscreen 1 1\nend 0\n", ":1: not a replay"},
        {"newer", "brigade-replay 2\n", ":1: replay version 2 is not supported"},
        {"header-cut", "brigade-replay 1\nbuild 0.1.0\n", "ends inside its header"},
        {"cut-short", head + "f 0.016\n", "without its \"end\" line"},
        {"count-off", head + "f 0.016\nend 3\n", ":7: the end line does not match"},
        {"event-first", head + "down finger 0 1 1\n", ":6: an event before the first frame"},
        {"bad-kind", head + "f 0.016\npress finger 0 1 1\nend 1\n", ":7: unknown event kind"},
        {"bad-time", head + "f -1\nend 1\n", ":6: expected \"f <frame time>\""},
        {"other-build", "brigade-replay 1\nbuild 0.0.9\nseed 1\nlevel 0 0 1\nscreen 10 10\nend 0\n",
         "recorded by build 0.0.9"},
        {"endless-line", head + "f 0.016\n" + std::string(1'000'000, '7'), ":7: a line longer than 256 characters"},
    };
    for (const auto& c : cases) {
        const fs::path file = Write(c.name, c.text);
        const std::string error = Refusal(file);
        EXPECT_NE(error.find(file.string()), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << c.name << ": " << error;
    }
    EXPECT_NE(Refusal(_dir / "missing.replay").find("cannot open"), std::string::npos);
    // Larger than any recording can be (a sparse file: no disk is used).
    const fs::path huge = Write("huge", head);
    // The limit is 2^30 = 1073741824 bytes, so one byte more is the smallest size that must be
    // refused.
    fs::resize_file(huge, RecordingLines::MAX_FILE_BYTES + 1);
    EXPECT_NE(Refusal(huge).find("the replay is 1073741825 bytes, more than the 1073741824"), std::string::npos)
        << Refusal(huge);
}

}  // namespace
}  // namespace brigade::test
