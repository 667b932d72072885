#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Vector2.h"
#include "platform/input/InputEvent.h"

struct SDL_Window;

namespace brigade {

// The keys the game answers on the desktop.
enum class WindowKey { Pause, Restart, FrameTimes };

struct WindowOptions {
    std::string title = "Brigade";
    // Portrait, half the 1080 x 1920 reference.
    int width = 540;
    int height = 960;
    bool vsync = true;
};

// The game window: an SDL2 window with an OpenGL 3.3 core context. Touches
// come in as finger events only (a touch is not also a click), the mouse's
// left button as the primary button.
class Window {
public:
    using InputHandler = std::function<void(const InputEvent&)>;
    // Where the pointer is and how many notches the wheel turned (positive
    // away from the user).
    using WheelHandler = std::function<void(Vector2 position, float notches)>;
    using KeyHandler = std::function<void(WindowKey)>;

    // Null with the reason in `error` when there is no display or no GL 3.3.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Presses, drags and releases in drawable pixels, origin bottom-left.
    void SetInputHandler(InputHandler handler) { _onInput = std::move(handler); }
    void SetWheelHandler(WheelHandler handler) { _onWheel = std::move(handler); }
    // Esc is Pause, R is Restart.
    void SetKeyHandler(KeyHandler handler) { _onKey = std::move(handler); }
    // False from the moment the window loses the keyboard focus until it
    // gets it back; a window that never heard of focus counts as focused.
    bool focused() const { return _focused; }
    // Handles pending events; false once the user has asked to close.
    bool PollEvents();
    // Shows the frame; with vsync this is what paces the loop.
    void Present();

    int drawableWidth() const { return _drawableWidth; }
    int drawableHeight() const { return _drawableHeight; }
    // Frames per second of the display the window is on (60 when unknown).
    int refreshRate() const;
    bool vsyncActive() const { return _vsync; }

private:
    Window() = default;
    void UpdateDrawableSize();
    void Emit(const InputEvent& event) const;
    // Window coordinates (top-left origin, points) to drawable pixels.
    Vector2 ToPixels(float wx, float wy) const;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    InputHandler _onInput;
    WheelHandler _onWheel;
    KeyHandler _onKey;
    bool _focused = true;
    int _drawableWidth = 0;
    int _drawableHeight = 0;
    bool _vsync = false;
    bool _mouseHeld = false;
    Vector2 _lastMouse;
};

}  // namespace brigade
