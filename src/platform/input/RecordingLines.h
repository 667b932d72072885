#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace brigade {

// Reads an input recording or a replay line by line, within bounds: a file
// larger than MAX_FILE_BYTES is refused before reading, and a line longer
// than MAX_LINE stops the reading, so a damaged or crafted file cannot make
// the reader hold gigabytes in one line or be mistaken for an empty one.
class RecordingLines {
public:
    // Ten million frames (the readers' ceiling) of a few events each fit well within.
    static constexpr std::uintmax_t MAX_FILE_BYTES = std::uintmax_t{1} << 30;
    // The longest line written is under 80 characters.
    static constexpr std::size_t MAX_LINE = 256;

    enum class Opened { Ok, CannotOpen, TooLarge };
    Opened Open(const std::filesystem::path& file);
    // The file's size in bytes, once opened (or found too large).
    std::uintmax_t size() const { return _size; }
    // The next line without its end-of-line; false at the end of the file or
    // at a line that is too long (see tooLong).
    bool Next(std::string& line);
    bool tooLong() const { return _tooLong; }

private:
    std::ifstream _in;
    std::uintmax_t _size = 0;
    bool _tooLong = false;
};

}  // namespace brigade
