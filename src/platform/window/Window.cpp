/*
 * Opens the SDL window with its OpenGL context and translates SDL events into the game's own
 * input, wheel and key callbacks. Open builds everything in a fixed order and gives back a window
 * only when each required step worked; the destructor undoes the steps in reverse. PollEvents
 * drains the queue, converting positions to drawable pixels with a bottom-left origin before
 * handing them on. That conversion rests on the drawable size, which is stored at opening and
 * refreshed on every size change. The caller draws between PollEvents and Present.
 */
#include "platform/window/Window.h"

#include <SDL.h>
#include <fmt/format.h>

#include <string>

#include "platform/core/Log.h"

namespace brigade {

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    // A touch must not arrive twice, once as a finger and once as a click.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = fmt::format("cannot open a window: {}", SDL_GetError());
        return nullptr;
    }
    // Without a display SDL settles for a window nobody can see; that is no
    // window at all, unless someone asked for that driver by name.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // The driver name was copied into a string above because SDL's own pointer need not outlive
    // the shutdown here. Setting SDL_VIDEODRIVER in the environment lets these drivers through,
    // for runs without a screen.
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "cannot open a window: there is no display";
        return nullptr;
    }
    // The attributes apply to windows and contexts created afterwards, so they have to be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    // From here on an early return destroys this object, and its destructor closes what was opened
    // and shuts the video subsystem down.
    std::unique_ptr<Window> w(new Window());
    w->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->_window) {
        // The message is read before the return, since the clean-up calls SDL again and could
        // replace it.
        error = fmt::format("cannot open a window: {}", SDL_GetError());
        return nullptr;
    }
    w->_context = SDL_GL_CreateContext(w->_window);
    if (!w->_context) {
        error = fmt::format("cannot create an OpenGL 3.3 core context: {}", SDL_GetError());
        return nullptr;
    }
    // The swap interval belongs to the current context, which SDL_GL_CreateContext has just set. A
    // driver that refuses vsync is no error: the window opens and vsyncActive reports false.
    w->_vsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    w->UpdateDrawableSize();
    return w;
}

// Also runs on a half-opened window, hence the null checks. The context goes before the window it
// was made for.
Window::~Window() {
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::refreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(_window);
    // SDL reports a rate of 0 when the display does not state one, so that case falls through to
    // 60 as well.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

void Window::UpdateDrawableSize() { SDL_GL_GetDrawableSize(_window, &_drawableWidth, &_drawableHeight); }

// Scales by the ratio of drawable to window size and flips y. With a 540 x 960 window and a 1080 x
// 1920 drawable, the point (100, 200) becomes (200, 1920 - 400) = (200, 1520). A window size of 0
// is taken as 1 to avoid dividing by zero.
Vector2 Window::ToPixels(float wx, float wy) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(_window, &ww, &wh);
    const float sx = static_cast<float>(_drawableWidth) / static_cast<float>(ww > 0 ? ww : 1);
    const float sy = static_cast<float>(_drawableHeight) / static_cast<float>(wh > 0 ? wh : 1);
    return {wx * sx, static_cast<float>(_drawableHeight) - wy * sy};
}

void Window::Emit(const InputEvent& event) const {
    if (_onInput) _onInput(event);
}

bool Window::PollEvents() {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            // Only notes the request; the events still queued behind it are handled before the
            // loop returns false.
            case SDL_QUIT: open = false; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateDrawableSize();
                // Losing focus mid-drag would leave the button held for ever.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) _focused = true;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) _focused = false;
                // The focus event carries no position, so the cancel is sent from the last known
                // mouse position. Without a held button nothing is sent.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && _mouseHeld) {
                    _mouseHeld = false;
                    Emit(InputEvent::Mouse(InputEvent::Kind::Cancel, _lastMouse));
                }
                break;
            case SDL_KEYDOWN:
                // Holding a key down makes SDL repeat the event; only the first one counts, so a
                // held key does not toggle or restart again and again.
                if (e.key.repeat || !_onKey) break;
                if (e.key.keysym.sym == SDLK_ESCAPE) _onKey(WindowKey::Pause);
                if (e.key.keysym.sym == SDLK_r) _onKey(WindowKey::Restart);
                if (e.key.keysym.sym == SDLK_F3) _onKey(WindowKey::FrameTimes);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
                // Remembered so that a loss of focus knows whether there is a press to cancel.
                _mouseHeld = e.type == SDL_MOUSEBUTTONDOWN;
                _lastMouse = ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                Emit(InputEvent::Mouse(_mouseHeld ? InputEvent::Kind::Down : InputEvent::Kind::Up, _lastMouse));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                _lastMouse = ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                // Moves are sent whether or not the button is held; telling a drag from a hover is
                // left to the receiver.
                Emit(InputEvent::Mouse(InputEvent::Kind::Move, _lastMouse));
                break;
            case SDL_MOUSEWHEEL:
                if (_onWheel) {
                    // The pointer position is asked for separately, in window coordinates, and
                    // goes through ToPixels like the others.
                    int mx = 0, my = 0;
                    SDL_GetMouseState(&mx, &my);
                    // Systems with reversed scrolling flag the event as flipped; negating it keeps
                    // positive as away from the user.
                    const float notches =
                        e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY;
                    _onWheel(ToPixels(static_cast<float>(mx), static_cast<float>(my)), notches);
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger positions come normalised to the window.
                const Vector2 at{e.tfinger.x * static_cast<float>(_drawableWidth),
                                 (1.0f - e.tfinger.y) * static_cast<float>(_drawableHeight)};
                // Fingers run from 0 to 1 with y downwards, so they skip ToPixels: y = 0.25 on a
                // 1920-pixel drawable gives 0.75 * 1920 = 1440 from the bottom.
                const auto kind = e.type == SDL_FINGERDOWN ? InputEvent::Kind::Down
                                  : e.type == SDL_FINGERUP ? InputEvent::Kind::Up
                                                           : InputEvent::Kind::Move;
                Emit(InputEvent::Finger(kind, static_cast<long long>(e.tfinger.fingerId), at));
                break;
            }
            default: break;
        }
    }
    return open;
}

void Window::Present() { SDL_GL_SwapWindow(_window); }

}  // namespace brigade
