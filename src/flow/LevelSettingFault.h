#pragma once
#include <stdexcept>
#include <string>

namespace brigade {

// An index outside the level settings: an out-of-range error whose own text
// stays "Incorrect Index", carrying which file and which entry were asked for
// so a message can name them. (The content layer's ContentFault says the
// same things, but the flow sits below content and cannot include it.)
class LevelSettingFault : public std::out_of_range {
public:
    LevelSettingFault(std::string file, std::string field)
        : std::out_of_range("Incorrect Index"), _file(std::move(file)), _field(std::move(field)) {}

    const std::string& file() const { return _file; }
    const std::string& field() const { return _field; }
    // "resources/LevelsData.json: levelSettings[8]: Incorrect Index", as a content fault reads.
    std::string Message() const { return (_file.empty() ? "" : _file + ": ") + _field + ": " + what(); }

private:
    std::string _file;
    std::string _field;
};

}  // namespace brigade
