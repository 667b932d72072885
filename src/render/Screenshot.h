#pragma once
#include <string>

namespace brigade {

// Writes what the current GL framebuffer holds to a PNG file.
class Screenshot {
public:
    // False with a message naming the file when it cannot be written.
    static bool Save(const std::string& path, int width, int height, std::string& error);
};

}  // namespace brigade
