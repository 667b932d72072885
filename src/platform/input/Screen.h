#pragma once

namespace brigade {

// Size of the drawable area in pixels. The window backend sets it whenever the
// window changes; without a window it is the 1080 x 1920 portrait reference.
class Screen {
public:
    static int width() { return _width; }
    static int height() { return _height; }
    // Sizes below one pixel are taken as one, so nothing divides by zero.
    static void SetSize(int width, int height) {
        _width = width > 0 ? width : 1;
        _height = height > 0 ? height : 1;
    }

private:
    static inline int _width = 1080;
    static inline int _height = 1920;
};

}  // namespace brigade
