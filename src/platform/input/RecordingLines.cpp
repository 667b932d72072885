/*
 * Reads a file byte by byte through its stream buffer, stopping for good at a line over the limit.
 */
#include "platform/input/RecordingLines.h"

namespace brigade {

RecordingLines::Opened RecordingLines::Open(const std::filesystem::path& file) {
    std::error_code ec;
    _size = std::filesystem::file_size(file, ec);
    // When the size cannot be read, ec is set and the size means nothing, so opening the file
    // decides.
    if (!ec && _size > MAX_FILE_BYTES) return Opened::TooLarge;
    _in.open(file, std::ios::binary);
    return _in ? Opened::Ok : Opened::CannotOpen;
}

bool RecordingLines::Next(std::string& line) {
    line.clear();
    if (_tooLong) return false;
    std::streambuf* buffer = _in.rdbuf();
    bool any = false;
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) break;
        any = true;
        if (c == '\n') break;
        if (line.size() == MAX_LINE) {
            _tooLong = true;
            return false;
        }
        line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // True for a blank line and for a last line without a newline, false only when no byte was
    // left.
    return any;
}

}  // namespace brigade
