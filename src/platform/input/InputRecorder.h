#pragma once
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"

namespace brigade {

// Writes the events the input system applied, frame by frame, to a text file
// that RecordedInputSource plays back. Format, version 1 (one item per line,
// fields separated by single spaces, numbers in C locale):
//
//   brigade-input 1
//   screen <width> <height>
//   <frame> <down|move|up|cancel> <mouse|finger> <id> <x> <y>
//   ...
//   end <frameCount>
//
// Frames count from 0 at the start of the recording and never go down; frames
// without events have no lines. The closing "end" line says how many frames
// were recorded, so a file cut short is told apart from a quiet ending.
class InputRecorder {
public:
    static constexpr const char* MAGIC = "brigade-input";
    static constexpr int VERSION = 1;

    // Null with the reason in `error` when the file cannot be created.
    static std::unique_ptr<InputRecorder> Create(const std::filesystem::path& file, int screenWidth, int screenHeight,
                                                 std::string& error);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    void RecordFrame(const std::vector<InputEvent>& events);
    // Writes the end line and closes the file; the destructor does it too.
    void Close();
    int frameCount() const { return _frames; }
    const std::filesystem::path& file() const { return _path; }

private:
    InputRecorder(std::filesystem::path path, std::FILE* file) : _path(std::move(path)), _file(file) {}

    std::filesystem::path _path;
    std::FILE* _file = nullptr;
    int _frames = 0;
};

}  // namespace brigade
