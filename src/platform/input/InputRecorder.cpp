/*
 * Writes the header on creation, then a line per event, and the frame count at the end. Close
 * takes effect once; after it, RecordFrame does nothing.
 */
#include "platform/input/InputRecorder.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/input/InputEventText.h"

namespace brigade {

std::unique_ptr<InputRecorder> InputRecorder::Create(const std::filesystem::path& file, int screenWidth,
                                                     int screenHeight, std::string& error) {
    std::FILE* f = std::fopen(file.c_str(), "w");
    if (!f) {
        error = fmt::format("{}: cannot create the input recording: {}", file.string(), std::strerror(errno));
        return nullptr;
    }
    fmt::print(f, "{} {}\nscreen {} {}\n", MAGIC, VERSION, screenWidth, screenHeight);
    // The constructor is private, so make_unique cannot reach it. The recorder owns the open file
    // from here on.
    return std::unique_ptr<InputRecorder>(new InputRecorder(file, f));
}

InputRecorder::~InputRecorder() { Close(); }

void InputRecorder::RecordFrame(const std::vector<InputEvent>& events) {
    if (!_file) return;
    // "{}" writes the shortest text that reads back as the same float, so a
    // replay lands on exactly the recorded pixels.
    for (const InputEvent& e : events)
        fmt::print(_file, "{} {} {} {} {} {}\n", _frames, InputEventText::KindName(e.kind),
                   InputEventText::SourceName(e.source), e.id, e.position.x, e.position.y);
    // Frames without events count too, which keeps the numbers in step with playback.
    ++_frames;
}

void InputRecorder::Close() {
    if (!_file) return;
    fmt::print(_file, "end {}\n", _frames);
    // fclose flushes the buffered text, so a full disk may show up only here.
    if (std::fclose(_file) != 0) Log::Error("{}: the input recording could not be written in full", _path.string());
    _file = nullptr;
}

}  // namespace brigade
