#pragma once
#include <fmt/format.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "platform/input/Screen.h"
#include "platform/window/Window.h"
#include "render/Renderer.h"

namespace brigade {

// The window and renderer a screenshot tool draws its moments with, the
// screen sized to the window's drawable pixels. Nothing (with the reason
// printed) where no window can be opened, as without a display.
struct ShotWindow {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    int width = 0;
    int height = 0;

    static std::optional<ShotWindow> Open(WindowOptions options = {}) {
        std::string error;
        ShotWindow shot;
        shot.window = Window::Open(options, error);
        if (shot.window) shot.renderer = Renderer::Create(error);
        if (!shot.renderer) {
            fmt::print(stderr, "{}\n", error);
            return std::nullopt;
        }
        shot.width = shot.window->drawableWidth();
        shot.height = shot.window->drawableHeight();
        Screen::SetSize(shot.width, shot.height);
        return shot;
    }
};

}  // namespace brigade
