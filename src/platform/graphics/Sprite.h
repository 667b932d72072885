#pragma once
#include <string>

namespace brigade {

// An image by resource name (for example "Flags/USA"); the renderer loads
// the picture, game code only compares and hands sprites around.
struct Sprite {
    std::string name;

    explicit operator bool() const { return !name.empty(); }
    bool operator==(const Sprite&) const = default;
};

}  // namespace brigade
