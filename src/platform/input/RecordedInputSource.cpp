#include "platform/input/RecordedInputSource.h"

#include <fmt/format.h>

#include <optional>
#include <string_view>

#include "platform/input/InputEventText.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/RecordingLines.h"

namespace brigade {

namespace {

// About two days at 60 frames a second: far beyond any real recording, and a
// damaged frame number cannot make us reserve gigabytes.
constexpr int MAX_FRAMES = 10'000'000;

using InputEventText::Fields;
using InputEventText::KindFrom;
using InputEventText::Number;
using InputEventText::SourceFrom;

}  // namespace

std::unique_ptr<RecordedInputSource> RecordedInputSource::Load(const std::filesystem::path& file, std::string& error) {
    RecordingLines in;
    if (const RecordingLines::Opened opened = in.Open(file); opened != RecordingLines::Opened::Ok) {
        error = opened == RecordingLines::Opened::TooLarge
                    ? fmt::format("{}: the input recording is {} bytes, more than the {} a input recording may be",
                                  file.string(), in.size(), RecordingLines::MAX_FILE_BYTES)
                    : fmt::format("{}: cannot open the input recording", file.string());
        return nullptr;
    }
    std::unique_ptr<RecordedInputSource> source(new RecordedInputSource());
    int lineNumber = 0;
    const auto fail = [&](std::string_view fault) {
        error = fmt::format("{}:{}: {}", file.string(), lineNumber, fault);
        return nullptr;
    };

    std::string line;
    bool ended = false;
    while (in.Next(line)) {
        ++lineNumber;
        const std::vector<std::string_view> f = Fields(line);
        if (lineNumber == 1) {
            if (f.size() != 2 || f[0] != InputRecorder::MAGIC) return fail("not an input recording (bad header)");
            const auto version = Number<int>(f[1]);
            // version is an optional, so text that is not a number compares unequal to VERSION and
            // is refused here as well.
            if (version != InputRecorder::VERSION)
                return fail(
                    fmt::format("recording version {} is not supported (expected {})", f[1], InputRecorder::VERSION));
            continue;
        }
        if (lineNumber == 2) {
            const auto w = f.size() == 3 && f[0] == "screen" ? Number<int>(f[1]) : std::nullopt;
            const auto h = f.size() == 3 && f[0] == "screen" ? Number<int>(f[2]) : std::nullopt;
            if (!w || !h || *w <= 0 || *h <= 0) return fail("expected \"screen <width> <height>\"");
            source->_screenWidth = *w;
            source->_screenHeight = *h;
            continue;
        }
        // Blank lines are skipped before the ended test, so they may also follow the end line.
        if (f.empty()) continue;
        if (ended) return fail("text after the end line");
        if (f[0] == "end") {
            const auto count = f.size() == 2 ? Number<int>(f[1]) : std::nullopt;
            // The count may exceed the frames seen so far, because idle frames at the end have no
            // event lines. With a last event in frame 5 there are 6 lists, so "end 8" adds two
            // empty ones and "end 5" is refused.
            if (!count || *count < static_cast<int>(source->_frames.size()) || *count > MAX_FRAMES)
                return fail("bad end line (frame count missing, too large or smaller than the last frame)");
            source->_frames.resize(static_cast<std::size_t>(*count));
            ended = true;
            continue;
        }
        if (f.size() != 6) return fail("expected \"<frame> <kind> <source> <id> <x> <y>\"");
        const auto frame = Number<int>(f[0]);
        const auto kind = KindFrom(f[1]);
        const auto device = SourceFrom(f[2]);
        const auto id = Number<long long>(f[3]);
        const auto x = Number<float>(f[4]);
        const auto y = Number<float>(f[5]);
        if (!frame || *frame < 0 || *frame >= MAX_FRAMES) return fail("bad frame number");
        // The last list belongs to the latest frame, so an event may repeat that frame or go past
        // it. After frame 5 the size is 6: another 5 passes (6 < 6 is false), while 4 fails (5 <
        // 6).
        if (*frame + 1 < static_cast<int>(source->_frames.size())) return fail("frame numbers go backwards");
        if (!kind) return fail("unknown event kind (expected down, move, up or cancel)");
        if (!device) return fail("unknown event source (expected mouse or finger)");
        if (!id || !x || !y) return fail("bad pointer id or position");
        // Frames jumped over become empty lists, which keeps the later events on their own frame.
        // After this the last list is the one for *frame, so the event can go to back().
        if (static_cast<std::size_t>(*frame) >= source->_frames.size())
            source->_frames.resize(static_cast<std::size_t>(*frame) + 1);
        source->_frames.back().push_back(InputEvent{*kind, *device, *id, Vector2{*x, *y}});
    }
    // Next also returns false for an overlong line, which the loop has not counted yet. This test
    // comes before the ones below, or an overlong first line would be reported as an empty file.
    if (in.tooLong()) {
        ++lineNumber;
        return fail(fmt::format("a line longer than {} characters", RecordingLines::MAX_LINE));
    }
    if (lineNumber == 0) return fail("the file is empty");
    if (lineNumber < 2) return fail("the file ends after its header");
    if (!ended) return fail("the file ends without its \"end\" line (cut short?)");
    return source;
}

void RecordedInputSource::Poll(std::vector<InputEvent>& out) {
    if (finished()) return;
    const std::vector<InputEvent>& frame = _frames[_next++];
    out.insert(out.end(), frame.begin(), frame.end());
}

}  // namespace brigade
