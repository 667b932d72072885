/*
 * Reads and writes the replay's text. Load goes line by line: the first five lines are matched by
 * position, then a frame line opens a frame, event lines join the latest frame, and the end line
 * must agree with the number of frames read. The three text functions give the same layout in
 * pieces, so a recording can be written as it goes. Reader and writer share the order of the
 * fields and must change together.
 */
#include "app/ReplayFile.h"

#include <fmt/format.h>

#include <cmath>
#include <string_view>

#include "platform/input/InputEventText.h"
#include "platform/input/RecordingLines.h"

namespace brigade {

namespace {

// About two days at 60 frames a second: a damaged count cannot make us
// reserve gigabytes.
constexpr std::size_t MAX_FRAMES = 10'000'000;

using InputEventText::Fields;
using InputEventText::KindFrom;
using InputEventText::Number;
using InputEventText::SourceFrom;

// The header lines, in order: a key and that many numbers after it.
bool ReadHeaderLine(std::size_t index, const std::vector<std::string_view>& f, ReplayHeader& h, std::string& fault) {
    // Each fault return uses the comma operator: it stores the message, then returns false.
    switch (index) {
        case 0: {
            if (f.size() != 2 || f[0] != ReplayFile::MAGIC) return fault = "not a replay (bad first line)", false;
            // A version that is not a number gives an empty optional, which equals no int, so it
            // is refused here too.
            if (Number<int>(f[1]) != ReplayFile::VERSION)
                return fault =
                           fmt::format("replay version {} is not supported (expected {})", f[1], ReplayFile::VERSION),
                       false;
            return true;
        }
        case 1:
            if (f.size() != 2 || f[0] != "build") return fault = "expected \"build <version>\"", false;
            // Copied into a string because the fields are only views of text held elsewhere. A
            // build text with a space in it would split into more fields and be refused.
            h.build = std::string(f[1]);
            return true;
        case 2: {
            const auto seed = f.size() == 2 && f[0] == "seed" ? Number<std::uint64_t>(f[1]) : std::nullopt;
            if (!seed) return fault = "expected \"seed <number>\"", false;
            h.seed = *seed;
            return true;
        }
        case 3: {
            // The fields are read only when their count and key are right, so a short line is
            // never indexed past its end. Otherwise all three optionals stay empty and one test
            // below catches every fault.
            const bool shape = f.size() == 4 && f[0] == "level";
            const auto level = shape ? Number<int>(f[1]) : std::nullopt;
            const auto templ = shape ? Number<int>(f[2]) : std::nullopt;
            const auto tutorial = shape ? Number<int>(f[3]) : std::nullopt;
            // The tutorial flag may be any int, while the level and the template must not be
            // negative.
            if (!level || !templ || !tutorial || *level < 0 || *templ < 0)
                return fault = "expected \"level <level> <template> <tutorial>\"", false;
            h.level = *level;
            h.templateNumber = *templ;
            h.tutorial = *tutorial;
            return true;
        }
        // Load sends only the indexes 0 to 4, so this is the fifth line.
        default: {
            const bool shape = f.size() == 3 && f[0] == "screen";
            const auto w = shape ? Number<int>(f[1]) : std::nullopt;
            const auto hgt = shape ? Number<int>(f[2]) : std::nullopt;
            if (!w || !hgt || *w <= 0 || *hgt <= 0) return fault = "expected \"screen <width> <height>\"", false;
            h.screenWidth = *w;
            h.screenHeight = *hgt;
            return true;
        }
    }
}

}  // namespace

std::optional<ReplayFile> ReplayFile::Load(const std::filesystem::path& file, std::string& error) {
    RecordingLines in;
    if (const RecordingLines::Opened opened = in.Open(file); opened != RecordingLines::Opened::Ok) {
        error = opened == RecordingLines::Opened::TooLarge
                    ? fmt::format("{}: the replay is {} bytes, more than the {} a replay may be", file.string(),
                                  in.size(), RecordingLines::MAX_FILE_BYTES)
                    : fmt::format("{}: cannot open the replay", file.string());
        return std::nullopt;
    }
    ReplayFile replay;
    constexpr std::size_t HEADER_LINES = 5;
    std::size_t lineNumber = 0;
    bool ended = false;
    std::string fault;
    // Reads the line number at the moment of the call, and returns nullopt so that a caller can
    // report and leave in one statement.
    const auto fail = [&](std::string_view what) {
        error = fmt::format("{}:{}: {}", file.string(), lineNumber, what);
        return std::nullopt;
    };
    std::string line;
    while (in.Next(line)) {
        ++lineNumber;
        const std::vector<std::string_view> f = Fields(line);
        // Header lines count by position, so a blank line among them is a fault, while blank lines
        // further down are skipped.
        if (lineNumber <= HEADER_LINES) {
            if (!ReadHeaderLine(lineNumber - 1, f, replay.header, fault)) return fail(fault);
            continue;
        }
        if (f.empty()) continue;
        if (ended) return fail("text after the end line");
        if (f[0] == "end") {
            const auto count = f.size() == 2 ? Number<std::size_t>(f[1]) : std::nullopt;
            // A missing or unreadable count is an empty optional and differs from every size, so
            // it fails like a wrong number: "end 3" after two frames is refused.
            if (count != replay.frames.size()) return fail("the end line does not match the number of frames");
            ended = true;
        } else if (f[0] == "f") {
            const auto dt = f.size() == 2 ? Number<float>(f[1]) : std::nullopt;
            // The finite test is needed beside the sign test, because a NaN compares false with 0
            // and would pass as a frame time.
            if (!dt || !std::isfinite(*dt) || *dt < 0) return fail("expected \"f <frame time>\"");
            if (replay.frames.size() >= MAX_FRAMES) return fail("too many frames");
            replay.frames.push_back({*dt, {}});
        } else {
            // Guards the back() below, which needs at least one frame to add the event to.
            if (replay.frames.empty()) return fail("an event before the first frame");
            if (f.size() != 5) return fail("expected \"<kind> <source> <id> <x> <y>\"");
            const auto kind = KindFrom(f[0]);
            const auto source = SourceFrom(f[1]);
            const auto id = Number<long long>(f[2]);
            const auto x = Number<float>(f[3]);
            const auto y = Number<float>(f[4]);
            if (!kind) return fail("unknown event kind (expected down, move, up or cancel)");
            if (!source) return fail("unknown event source (expected mouse or finger)");
            if (!id || !x || !y) return fail("bad pointer id or position");
            replay.frames.back().events.push_back(InputEvent{*kind, *source, *id, Vector2{*x, *y}});
        }
    }
    // The loop has ended without counting the overlong line, so the number is moved on to point at
    // it.
    if (in.tooLong()) {
        ++lineNumber;
        return fail(fmt::format("a line longer than {} characters", RecordingLines::MAX_LINE));
    }
    // From the narrowest case to the widest: an empty file would also pass for a short header, and
    // a short header for a missing end line.
    if (lineNumber == 0) return fail("the file is empty");
    if (lineNumber < HEADER_LINES) return fail("the file ends inside its header");
    if (!ended) return fail("the file ends without its \"end\" line (cut short?)");
    return replay;
}

// Must write exactly the five lines, in the order ReadHeaderLine expects them.
std::string ReplayFile::HeaderText(const ReplayHeader& h) {
    return fmt::format("{} {}\nbuild {}\nseed {}\nlevel {} {} {}\nscreen {} {}\n", MAGIC, VERSION, h.build, h.seed,
                       h.level, h.templateNumber, h.tutorial, h.screenWidth, h.screenHeight);
}

// The frame line comes first because Load adds events to the last frame opened. A frame of 0.5 s
// without events is just "f 0.5".
std::string ReplayFile::FrameText(const ReplayFrame& frame) {
    // "{}" writes the shortest text that reads back as the same float.
    std::string text = fmt::format("f {}\n", frame.deltaTime);
    for (const InputEvent& e : frame.events)
        text += fmt::format("{} {} {} {} {}\n", InputEventText::KindName(e.kind), InputEventText::SourceName(e.source),
                            e.id, e.position.x, e.position.y);
    return text;
}

std::string ReplayFile::EndText(std::size_t frameCount) { return fmt::format("end {}\n", frameCount); }

}  // namespace brigade
