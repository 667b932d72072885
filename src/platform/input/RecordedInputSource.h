#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/InputSource.h"

namespace brigade {

// Plays back a file written by InputRecorder (its header describes the
// format). The whole file is read and checked up front, so a damaged file is
// refused before the first frame with a message naming the file, the line and
// the fault.
class RecordedInputSource : public InputSource {
public:
    static std::unique_ptr<RecordedInputSource> Load(const std::filesystem::path& file, std::string& error);

    void Poll(std::vector<InputEvent>& out) override;
    bool finished() const override { return _next >= _frames.size(); }
    std::size_t frameCount() const { return _frames.size(); }
    // The screen the recording was made on; positions only make sense there.
    int screenWidth() const { return _screenWidth; }
    int screenHeight() const { return _screenHeight; }

private:
    RecordedInputSource() = default;

    std::vector<std::vector<InputEvent>> _frames;
    std::size_t _next = 0;
    int _screenWidth = 0;
    int _screenHeight = 0;
};

}  // namespace brigade
