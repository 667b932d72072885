/*
 * Checks that recorded input plays back as it happened, and that a damaged recording is refused
 * with a message naming the file, the line and the fault. The round trip runs a scripted source
 * through an engine with a recorder attached, loads the resulting file, runs it through a second
 * engine and compares what Input reports after every frame. The damage cases write small text
 * files into a directory of the test's own and try to load each one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/RecordedInputSource.h"
#include "platform/input/ScriptedInputSource.h"

namespace brigade::test {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

class InputRecordingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so different tests running at the same time do not
        // delete each other's files.
        _dir = fs::temp_directory_path() /
               ("brigade_input_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(_dir);
    }
    void TearDown() override {
        // After a failure the directory stays, so the offending file can be looked at.
        if (!HasFailure()) fs::remove_all(_dir);
    }
    fs::path Write(const std::string& name, const std::string& text) {
        fs::path p = _dir / name;
        // The stream is a temporary, closed and flushed at the end of this statement, so the
        // caller can load the file at once.
        std::ofstream(p) << text;
        return p;
    }
    fs::path _dir;
};

// What game code can read after one frame, copied out because the engine that produced it is gone
// by the time two runs are compared.
struct Snapshot {
    std::vector<Touch> touches;
    bool held, down, up;
    Vector2 mouse;
};

// Uses up the source and the recorder. The engine is local and is torn down before the return, so
// the caller opens the recording only after the recorded run has ended.
std::vector<Snapshot> Play(std::unique_ptr<InputSource> source, int frames,
                           std::unique_ptr<InputRecorder> recorder = {}) {
    Engine engine;
    auto& system = engine.AddSystem(std::make_unique<InputSystem>(std::move(source)));
    system.SetRecorder(std::move(recorder));
    std::vector<Snapshot> out;
    for (int i = 0; i < frames; ++i) {
        engine.Frame(1.0f / 60);
        out.push_back({Input::touches(), Input::GetMouseButton(0), Input::GetMouseButtonDown(0),
                       Input::GetMouseButtonUp(0), Input::mousePosition()});
    }
    return out;
}

void ExpectSame(const std::vector<Snapshot>& a, const std::vector<Snapshot>& b) {
    // The size checks here and below are ASSERTs because the indexing after them relies on equal
    // lengths; a failure leaves this helper, not the calling test.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i].touches.size(), b[i].touches.size()) << "frame " << i;
        for (std::size_t t = 0; t < a[i].touches.size(); ++t) {
            EXPECT_EQ(a[i].touches[t].phase, b[i].touches[t].phase) << "frame " << i;
            EXPECT_EQ(a[i].touches[t].position, b[i].touches[t].position) << "frame " << i;
            EXPECT_EQ(a[i].touches[t].fingerId, b[i].touches[t].fingerId) << "frame " << i;
        }
        EXPECT_EQ(a[i].held, b[i].held) << "frame " << i;
        EXPECT_EQ(a[i].down, b[i].down) << "frame " << i;
        EXPECT_EQ(a[i].up, b[i].up) << "frame " << i;
        EXPECT_EQ(a[i].mouse, b[i].mouse) << "frame " << i;
    }
}

TEST_F(InputRecordingTest, ReplayReproducesTheRecordedFrames) {
    auto script = std::make_unique<ScriptedInputSource>();
    // Fractions such as 333.3, which have no exact binary form, can reveal digits lost when
    // positions are written as text and read back.
    script->AddDrag(InputEvent::Source::Finger, 42, {100.25f, 200.5f}, {333.3f, 150.1f}, 4);
    // Press and release in one frame: the release lands in the next frame, and
    // the recording must keep it there.
    script->AddFrame(
        {InputEvent::Mouse(InputEvent::Kind::Down, {7, 8}), InputEvent::Mouse(InputEvent::Kind::Up, {9, 10})});
    script->AddIdleFrames(3);
    // Read before the script is moved into Play, and used for both runs so that their snapshots
    // pair up.
    const int frames = static_cast<int>(script->frameCount());

    std::string error;
    const fs::path file = _dir / "run.input";
    auto recorder = InputRecorder::Create(file, 540, 960, error);
    ASSERT_TRUE(recorder) << error;
    const std::vector<Snapshot> live = Play(std::move(script), frames, std::move(recorder));

    auto replay = RecordedInputSource::Load(file, error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->screenWidth(), 540);
    EXPECT_EQ(replay->screenHeight(), 960);
    EXPECT_EQ(replay->frameCount(), static_cast<std::size_t>(frames));
    ExpectSame(Play(std::move(replay), frames), live);
}

TEST_F(InputRecordingTest, DamagedFilesAreRefusedWithFileLineAndFault) {
    struct Case {
        const char* name;
        std::string text;
        const char* where;
        const char* fault;
    };
    const std::string head = "brigade-input 1\nscreen 1080 1920\n";
    const std::vector<Case> cases = {
        {"empty", "", ":0:", "empty"},
        {"magic", "somethingelse 1\n", ":1:", "bad header"},
        {"version", "brigade-input 7\nscreen 1 1\nend 0\n", ":1:", "version 7"},
        {"screen", "brigade-input 1\nscreen wide 1920\nend 0\n", ":2:", "screen"},
        {"kind", head + "0 hop finger 1 2 3\nend 1\n", ":3:", "event kind"},
        {"source", head + "0 down pen 1 2 3\nend 1\n", ":3:", "event source"},
        {"number", head + "0 down finger 1 2.5.5 3\nend 1\n", ":3:", "position"},
        {"fields", head + "0 down finger 1 2\nend 1\n", ":3:", "expected"},
        {"backwards", head + "4 down finger 1 2 3\n2 up finger 1 2 3\nend 5\n", ":4:", "backwards"},
        {"hugeframe", head + "999999999 down finger 1 2 3\nend 1000000000\n", ":3:", "frame number"},
        {"truncated", head + "0 down finger 1 2 3\n1 move finger 1 2", ":4:", "expected"},
        {"noend", head + "0 down finger 1 2 3\n", "", "cut short"},
        {"shortend", head + "3 down finger 1 2 3\nend 2\n", ":4:", "end line"},
        {"afterend", head + "end 0\n0 down finger 1 2 3\n", ":4:", "after the end"},
        {"endlessline", head + std::string(100'000, ' ') + "\nend 0\n", ":3:", "longer than 256 characters"},
    };
    for (const Case& c : cases) {
        const fs::path file = Write(std::string(c.name) + ".input", c.text);
        // Fresh for each case, so a message from the one before cannot satisfy the checks.
        std::string error;
        EXPECT_FALSE(RecordedInputSource::Load(file, error)) << c.name;
        EXPECT_THAT(error, HasSubstr(file.string() + c.where)) << c.name;
        EXPECT_THAT(error, HasSubstr(c.fault)) << c.name;
    }
    std::string error;
    EXPECT_FALSE(RecordedInputSource::Load(_dir / "missing.input", error));
    EXPECT_THAT(error, HasSubstr("missing.input: cannot open"));
}

}  // namespace
}  // namespace brigade::test
