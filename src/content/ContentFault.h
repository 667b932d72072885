#pragma once
#include <string>

namespace brigade {

// Why an authored file cannot be used: which file, which field (empty when
// the file as a whole is at fault) and what is wrong with it.
struct ContentFault {
    std::string file;
    std::string field;
    std::string what;

    explicit operator bool() const { return !what.empty(); }
    // "Levels/Level3.json: buildings[4].height: must be a number"
    std::string Message() const { return file.empty() ? Detail() : file + ": " + Detail(); }
    // The same without the file, for callers that name the file themselves.
    std::string Detail() const { return field.empty() ? what : field + ": " + what; }
};

}  // namespace brigade
