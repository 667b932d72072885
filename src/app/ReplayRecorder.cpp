/*
 * Passes on the input of an inner source while copying it to a replay file. Create opens the file
 * and writes the header, Poll gathers events, EndFrame writes them under the frame's time, and
 * Close adds the end line with the frame count.
 */
#include "app/ReplayRecorder.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>

namespace brigade {

std::unique_ptr<ReplayRecorder> ReplayRecorder::Create(const std::filesystem::path& file, const ReplayHeader& header,
                                                       std::unique_ptr<InputSource> inner, std::string& error) {
    std::FILE* f = std::fopen(file.c_str(), "w");
    if (!f) {
        error = fmt::format("{}: cannot create the replay: {}", file.string(), std::strerror(errno));
        return nullptr;
    }
    std::fputs(ReplayFile::HeaderText(header).c_str(), f);
    return std::unique_ptr<ReplayRecorder>(new ReplayRecorder(file, f, std::move(inner)));
}

ReplayRecorder::~ReplayRecorder() { Close(); }

void ReplayRecorder::Poll(std::vector<InputEvent>& out) {
    // The list may already hold events, so only those the inner source adds after this point are
    // recorded.
    const std::size_t first = out.size();
    if (_inner) _inner->Poll(out);
    _frame.events.insert(_frame.events.end(), out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
}

void ReplayRecorder::EndFrame(float deltaTime) {
    if (!_file) return;
    _frame.deltaTime = deltaTime;
    std::fputs(ReplayFile::FrameText(_frame).c_str(), _file);
    _frame.events.clear();
    ++_frames;
}

bool ReplayRecorder::Close() {
    if (!_file) return true;
    std::fputs(ReplayFile::EndText(_frames).c_str(), _file);
    // The error flag remembers a failure of any earlier write, and fclose can still fail while
    // flushing, so both are checked. Clearing the pointer makes the destructor's Close do nothing.
    const bool ok = std::ferror(_file) == 0;
    const bool closed = std::fclose(_file) == 0;
    _file = nullptr;
    if (ok && closed) return true;
    fmt::print(stderr, "{}: the replay could not be written in full\n", _path.string());
    return false;
}

}  // namespace brigade
