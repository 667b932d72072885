// Replay files and the input recordings they grew from: a damaged file is
// refused with a message naming it, and one that loads is written out again
// into the same run.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzFolder.h"
#include "app/ReplayFile.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputSystem.h"
#include "platform/input/RecordedInputSource.h"

using namespace brigade;

namespace {
// Both round trips stop above this many frames; exactly 100,000 still goes through them.
constexpr std::size_t ROUND_TRIP_FRAMES = 100'000;

// NaN never equals itself, so a plain == would report a NaN that survived the trip as a
// difference.
bool Same(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

bool Same(const InputEvent& a, const InputEvent& b) {
    return a.kind == b.kind && a.source == b.source && a.id == b.id && Same(a.position.x, b.position.x) &&
           Same(a.position.y, b.position.y);
}

bool Same(const ReplayFrame& a, const ReplayFrame& b) {
    // The counts are compared first, because the loop below indexes both lists by the first one's
    // size.
    if (!Same(a.deltaTime, b.deltaTime) || a.events.size() != b.events.size()) return false;
    for (std::size_t i = 0; i < a.events.size(); ++i)
        if (!Same(a.events[i], b.events[i])) return false;
    return true;
}

// Hands the replay's frames to the input system one by one.
class FrameSource : public InputSource {
public:
    // Only a reference is kept, so the replay has to outlive this source and the input system that
    // owns it.
    explicit FrameSource(const ReplayFile& replay) : _replay(replay) {}
    // Events are appended to whatever the caller already holds. Past the last frame nothing is
    // added and the position stays put, so further polls give empty frames.
    void Poll(std::vector<InputEvent>& out) override {
        if (_next < _replay.frames.size()) {
            const std::vector<InputEvent>& events = _replay.frames[_next++].events;
            out.insert(out.end(), events.begin(), events.end());
        }
    }
    bool finished() const override { return _next == _replay.frames.size(); }

private:
    const ReplayFile& _replay;
    std::size_t _next = 0;
};

// Every frame's events through the input system, and a few frames more for
// the ones it holds back: the fingers held never pass the bound.
void PlayThroughInput(const ReplayFile& replay) {
    InputSystem input(std::make_unique<FrameSource>(replay));
    for (std::size_t f = 0; f < replay.frames.size() + 16; ++f) {
        input.BeginFrame();
        FUZZ_CHECK(Input::touchCount() <= InputSystem::MAX_FINGERS);
    }
}

void CheckReplayFile(const std::filesystem::path& file) {
    std::string error;
    std::optional<ReplayFile> replay = ReplayFile::Load(file, error);
    // Exactly one outcome is allowed: a replay with an empty message, or no replay with a message.
    FUZZ_CHECK(!replay == !error.empty());
    if (!replay) {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // starts-with test.
        FUZZ_CHECK(error.rfind(file.string() + ":", 0) == 0);
        return;
    }
    if (replay->frames.size() > ROUND_TRIP_FRAMES) return;
    PlayThroughInput(*replay);
    std::string text = ReplayFile::HeaderText(replay->header);
    for (const ReplayFrame& frame : replay->frames) text += ReplayFile::FrameText(frame);
    // The closing text carries the frame count, so it is built last from the same list whose
    // frames were just written.
    text += ReplayFile::EndText(replay->frames.size());
    const std::filesystem::path again = FuzzFolder() / "again.replay";
    WriteFile(again, text);
    std::optional<ReplayFile> reloaded = ReplayFile::Load(again, error);
    FUZZ_CHECK(reloaded);
    FUZZ_CHECK(reloaded->header == replay->header);
    // Equal counts must be settled before the loop, which uses one index for both lists.
    FUZZ_CHECK(reloaded->frames.size() == replay->frames.size());
    for (std::size_t f = 0; f < replay->frames.size(); ++f) FUZZ_CHECK(Same(reloaded->frames[f], replay->frames[f]));
}

// Drains the source from where it stands. Each poll gets its own new list, so the outer index is
// the frame number and a frame without events still takes a place.
std::vector<std::vector<InputEvent>> PlayAll(RecordedInputSource& source) {
    std::vector<std::vector<InputEvent>> frames;
    while (!source.finished()) source.Poll(frames.emplace_back());
    return frames;
}
}  // namespace

// The same bytes are tried as both kinds of file. A refusal in CheckReplayFile ends only that
// half, and the recording half still runs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Log::SetThreshold(LogLevel::Error);
    const std::filesystem::path file = FuzzFolder() / "input.rec", again = FuzzFolder() / "again.rec";
    WriteFile(file, std::string_view(reinterpret_cast<const char*>(data), size));
    CheckReplayFile(file);

    std::string error;
    std::unique_ptr<RecordedInputSource> source = RecordedInputSource::Load(file, error);
    FUZZ_CHECK(!source == !error.empty());
    if (!source) {
        FUZZ_CHECK(error.rfind(file.string() + ":", 0) == 0);
        return 0;
    }
    // Ten million empty frames load fine; copying them four times over here
    // would only test the fuzzer's memory limit.
    if (source->frameCount() > ROUND_TRIP_FRAMES) return 0;
    const std::vector<std::vector<InputEvent>> played = PlayAll(*source);
    // The count the source reports, used for the limit above, has to agree with the frames it
    // really hands out.
    FUZZ_CHECK(played.size() == source->frameCount());

    std::unique_ptr<InputRecorder> recorder =
        InputRecorder::Create(again, source->screenWidth(), source->screenHeight(), error);
    FUZZ_CHECK(recorder);
    for (const auto& frame : played) recorder->RecordFrame(frame);
    // The recording is closed before the next line opens the same path for reading.
    recorder->Close();
    std::unique_ptr<RecordedInputSource> reloaded = RecordedInputSource::Load(again, error);
    FUZZ_CHECK(reloaded);
    const std::vector<std::vector<InputEvent>> replayed = PlayAll(*reloaded);
    FUZZ_CHECK(replayed.size() == played.size());
    for (std::size_t f = 0; f < played.size(); ++f) {
        // Checked per frame, so the event index below stays within both lists.
        FUZZ_CHECK(replayed[f].size() == played[f].size());
        for (std::size_t i = 0; i < played[f].size(); ++i) FUZZ_CHECK(Same(replayed[f][i], played[f][i]));
    }
    return 0;
}
