#pragma once
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/ReplayFile.h"
#include "platform/input/InputSource.h"

namespace brigade {

// Stands between the input system and the real source (the window, the
// autopilot) and writes down what the system took from it, frame by frame,
// as a ReplayFile. Recording what was polled, not what was applied, keeps
// the input system's own holding back of early releases in the replay too.
class ReplayRecorder : public InputSource {
public:
    // Null with the reason in `error` when the file cannot be created.
    static std::unique_ptr<ReplayRecorder> Create(const std::filesystem::path& file, const ReplayHeader& header,
                                                  std::unique_ptr<InputSource> inner, std::string& error);
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    void Poll(std::vector<InputEvent>& out) override;
    bool finished() const override { return _inner && _inner->finished(); }
    InputSource* inner() const { return _inner.get(); }

    // After each engine frame: stores the frame's time with the events polled in it.
    void EndFrame(float deltaTime);
    // Writes the end line and closes the file; false, after saying why, when
    // the file could not be written in full. The destructor closes it too.
    bool Close();
    std::size_t frameCount() const { return _frames; }

private:
    ReplayRecorder(std::filesystem::path path, std::FILE* file, std::unique_ptr<InputSource> inner)
        : _path(std::move(path)), _file(file), _inner(std::move(inner)) {}

    std::filesystem::path _path;
    std::FILE* _file = nullptr;
    std::unique_ptr<InputSource> _inner;
    ReplayFrame _frame;
    std::size_t _frames = 0;
};

}  // namespace brigade
