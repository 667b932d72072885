/*
 * Copies the pixels of the framebuffer bound for reading into memory, turns the rows over in
 * place, makes them opaque and encodes them as a PNG. The call needs a current GL context and
 * should come once the frame is drawn.
 */
#include "render/Screenshot.h"

#include <fmt/format.h>
#include <stb_image_write.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "render/Gl.h"

namespace brigade {

bool Screenshot::Save(const std::string& path, int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = fmt::format("{}: nothing to capture, the window is {} x {}", path, width, height);
        return false;
    }
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(height));
    // Alignment 1 packs the rows without padding, so each takes exactly rowBytes, which the buffer
    // size and the row swaps below rely on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom to top, PNG rows top to bottom.
    std::vector<std::uint8_t> row(rowBytes);
    // Rows swap in pairs from the outside in; with a height of 5 that is 0 with 4 and 1 with 3,
    // and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = pixels.data() + static_cast<std::size_t>(y) * rowBytes;
        std::uint8_t* b = pixels.data() + static_cast<std::size_t>(height - 1 - y) * rowBytes;
        std::memcpy(row.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, row.data(), rowBytes);
    }
    // The window has no use for alpha; keep the picture opaque.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    if (!stbi_write_png(path.c_str(), width, height, 4, pixels.data(), static_cast<int>(rowBytes))) {
        error = fmt::format("{}: cannot be written", path);
        return false;
    }
    return true;
}

}  // namespace brigade
