#include "app/WindowRun.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <numeric>

#include "app/Autopilot.h"
#include "app/CommandLine.h"
#include "app/FramePacer.h"
#include "app/FrameStats.h"
#include "app/FrameTimeOverlay.h"
#include "app/FreeCamera.h"
#include "app/GameStart.h"
#include "app/HeadlessRun.h"
#include "app/ReplaySession.h"
#include "app/StateHash.h"
#include "camera/CameraFocus.h"
#include "flow/LevelsController.h"
#include "platform/audio/MixerAudioService.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/graphics/CharacterFigure.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/input/InputFeed.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/services/Services.h"
#include "platform/services/SilentAudioService.h"
#include "platform/storage/Settings.h"
#include "platform/window/Window.h"
#include "render/Renderer.h"
#include "render/Screenshot.h"
#include "ui/PauseMenu.h"

namespace brigade {

namespace {

using Clock = std::chrono::steady_clock;

// Ground rectangle covered by the scene's shapes; false when there are none.
bool DrawnBounds(const Scene& scene, Vector3& min, Vector3& max) {
    bool any = false;
    for (const Component* c : scene.components()) {
        if (!c->isActiveAndEnabled()) continue;
        Vector3 centre, half;
        if (auto* mesh = dynamic_cast<const MeshRenderer*>(c)) {
            centre = mesh->transform().TransformPoint(mesh->offset);
            half = Vector3::Scale(mesh->size, mesh->transform().lossyScale()) * 0.5f;
        } else if (dynamic_cast<const CharacterFigure*>(c)) {
            centre = c->transform().position();
        } else {
            continue;
        }
        const Vector3 lo = centre - half, hi = centre + half;
        min = any ? Vector3(std::min(min.x, lo.x), 0, std::min(min.z, lo.z)) : lo;
        max = any ? Vector3(std::max(max.x, hi.x), 0, std::max(max.z, hi.z)) : hi;
        any = true;
    }
    return any;
}

class WindowGame {
public:
    WindowGame(const CommandLine& options, Window& window, Renderer& renderer)
        : _options(options), _window(window), _renderer(renderer) {}

    int Run();

private:
    RenderView View() const;
    // Draws the scene, keeping the leader and its first followers in sight.
    void Draw();
    void OnInput(const InputEvent& e);
    bool ConnectInput();
    bool TakeDueShots();
    bool MayPause() const;

    const CommandLine& _options;
    Window& _window;
    Renderer& _renderer;
    Engine _engine;
    FreeCamera _free;
    bool _useFreeCamera = false;
    InputFeed* _feed = nullptr;
    ReplaySession _session;
    bool _dragging = false;
    InputEvent _dragger;
    Vector2 _last;
    std::vector<std::size_t> _shotOrder;
    std::size_t _nextShot = 0;
    int _exitCode = 0;
    // Only a focus the window had and lost pauses: a window that never got
    // one (a bare X server under test) plays on.
    bool _focused = false;
    std::vector<Vector3> _focus;
    bool _showFrameTimes = false;
    FrameTimeOverlay _frameTimeOverlay;
};

// Recorded and replayed runs never pause from the keyboard or the focus,
// which their files do not hold: the replay would go another way. A pause
// tapped on the HUD is input like any other and replays as it was.
bool WindowGame::MayPause() const {
    return _options.screenshots.empty() && !_session.replaying() && !_session.recording();
}

RenderView WindowGame::View() const {
    const int w = _window.drawableWidth(), h = _window.drawableHeight();
    if (!_useFreeCamera) {
        if (const Camera* camera = Camera::main()) return RenderView::FromCamera(*camera, w, h);
        // No camera yet: the follow camera's framing from behind and above the leader.
        if (GameObject* player = GameObject::FindWithTag("Player")) {
            const Vector3 target = player->transform().position();
            const Vector3 eye = target + Vector3(0, 22, -15);
            return RenderView::Perspective(eye, Quaternion::LookRotation(target - eye), 50, w, h);
        }
    }
    return RenderView::Perspective(_free.position(), _free.rotation(), _free.fieldOfView, w, h);
}

void WindowGame::Draw() {
    CameraFocus::Points(_focus);
    _renderer.SetFocus(_focus);
    _renderer.Render(_engine.scene(), View());
}

void WindowGame::OnInput(const InputEvent& e) {
    if (!_useFreeCamera) {
        if (_feed) _feed->Push(e);
        return;
    }
    // The first pointer down drags; others wait until it lifts.
    if (e.kind == InputEvent::Kind::Down && !_dragging) {
        _dragging = true;
        _dragger = e;
        _last = e.position;
        return;
    }
    if (!_dragging || e.source != _dragger.source || e.id != _dragger.id) return;
    if (e.kind == InputEvent::Kind::Move)
        _free.Pan(e.position.x - _last.x, e.position.y - _last.y, static_cast<float>(_window.drawableHeight()));
    else if (e.kind != InputEvent::Kind::Down)
        _dragging = false;
    _last = e.position;
}

bool WindowGame::ConnectInput() {
    // The game's input comes from the window, unless the autopilot steers
    // or a replay plays; the session records it on the way when asked.
    std::unique_ptr<InputSource> live;
    if (_options.autopilot) {
        live = std::make_unique<Autopilot>();
    } else if (!_options.viewLevel) {
        auto feed = std::make_unique<InputFeed>();
        _feed = feed.get();
        live = std::move(feed);
    }
    std::string error;
    if (!_session.Attach(_engine, std::move(live), error)) {
        fmt::print(stderr, "{}\n", error);
        return false;
    }
    if (_session.replaying()) _feed = nullptr;
    _window.SetInputHandler([this](const InputEvent& e) { OnInput(e); });
    _window.SetWheelHandler([this](Vector2, float notches) {
        if (_useFreeCamera) _free.Zoom(notches);
    });
    return true;
}

bool WindowGame::TakeDueShots() {
    bool took = false;
    while (_nextShot < _shotOrder.size() && _options.shotTimes[_shotOrder[_nextShot]] <= Time::unscaledTime() + 1e-4f) {
        if (!took) Draw();
        took = true;
        const std::string& file = _options.screenshots[_shotOrder[_nextShot++]];
        std::string error;
        if (Screenshot::Save(file, _window.drawableWidth(), _window.drawableHeight(), error)) {
            fmt::print("wrote {} at {:.2f} s\n", file, Time::unscaledTime());
        } else {
            fmt::print(stderr, "{}\n", error);
            _exitCode = 1;
        }
    }
    return took;
}

int WindowGame::Run() {
    if (_options.viewLevel) {
        // Look at the level without playing it: nothing steers the leader
        // and the player's saves are left alone.
        Settings::UseMemory();
        LevelsController::SetCurrentLevel(*_options.viewLevel);
        _useFreeCamera = true;
        _renderer.SetDrawScreenUi(false);
    }
    std::string error;
    std::optional<ReplaySession> session = ReplaySession::Prepare(_options, error);
    if (!session) {
        fmt::print(stderr, "{}\n", error);
        return 1;
    }
    _session = std::move(*session);
    // A replay keeps the screen it was recorded on, so its touches land where they did.
    const bool ownScreen = !_session.replaying();
    if (ownScreen) Screen::SetSize(_window.drawableWidth(), _window.drawableHeight());
    if (!StartGame(_engine)) return 1;
    if (Vector3 min, max; DrawnBounds(_engine.scene(), min, max))
        _free.Fit(
            min, max,
            static_cast<float>(_window.drawableWidth()) / static_cast<float>(std::max(1, _window.drawableHeight())));
    if (!ConnectInput()) return 1;
    _window.SetKeyHandler([this](WindowKey key) {
        if (key == WindowKey::Pause && MayPause() && PauseMenu::instance) PauseMenu::instance->Toggle();
        if (key == WindowKey::FrameTimes) _showFrameTimes = !_showFrameTimes;
        if (key == WindowKey::Restart && LevelsController::Instance && !_session.replaying() && !_session.recording())
            LevelsController::Instance->RestartLevel();
    });

    _shotOrder.resize(_options.screenshots.size());
    std::iota(_shotOrder.begin(), _shotOrder.end(), std::size_t{0});
    std::stable_sort(_shotOrder.begin(), _shotOrder.end(),
                     [this](std::size_t a, std::size_t b) { return _options.shotTimes[a] < _options.shotTimes[b]; });
    // Pictures are taken in steady frames, drawn only when one is due: the
    // renderer changes nothing, so the game runs exactly as it would on screen.
    const bool shooting = !_shotOrder.empty();
    FramePacer pacer(1.0 / _window.refreshRate());
    Clock::duration lastPresenting{};
    FrameStats& stats = _engine.AddSystem(std::make_unique<FrameStats>());

    Clock::time_point last = Clock::now();
    for (int frame = 0;; ++frame) {
        if (_options.frames && frame >= *_options.frames) break;
        if (_options.seconds && Time::unscaledTime() >= *_options.seconds) break;
        if (_session.ended()) break;
        if (!_window.PollEvents()) break;
        if (ownScreen) Screen::SetSize(_window.drawableWidth(), _window.drawableHeight());
        const Clock::time_point start = Clock::now();
        const float real = std::chrono::duration<float>(start - last).count();
        last = start;
        // Losing the focus pauses the game, which waits in the pause menu
        // until the player taps Resume.
        if (_focused && !_window.focused() && MayPause() && PauseMenu::instance) PauseMenu::instance->Pause();
        _focused = _window.focused();
        // A read-out only: it may show in pictures, never in recordings and replays.
        if (_showFrameTimes && !_session.replaying() && !_session.recording()) {
            _frameTimeOverlay.Show(stats);
        } else {
            _frameTimeOverlay.Hide();
        }
        const float dt = _session.NextFrameTime(shooting ? 1.0f / 60.0f : real);
        _engine.Frame(dt);
        _session.EndFrame(dt);

        if (shooting) {
            if (TakeDueShots()) _window.Present();
            if (_nextShot == _shotOrder.size()) break;
            continue;
        }
        Draw();
        const Clock::time_point drawn = Clock::now();
        // Without working vsync (some X servers ignore it) hold the
        // presents to the display's rate ourselves.
        pacer.WaitToPresent(lastPresenting);
        const Clock::time_point presenting = Clock::now();
        _window.Present();
        const Clock::time_point presented = Clock::now();
        lastPresenting = presented - presenting;
        stats.FrameWorked(drawn - start + lastPresenting);
        stats.Presented(presented);
    }
    if (_options.stats) fmt::print("{}", stats.Report());
    if (!_session.Close()) _exitCode = 1;
    fmt::print("state hash: {}\n", StateHash::Text(StateHash::Of(_engine.scene())));
    return _exitCode;
}

}  // namespace

int RunWindow(const CommandLine& options) {
    std::string error;
    WindowOptions windowOptions;
    windowOptions.width = options.windowWidth;
    windowOptions.height = options.windowHeight;
    std::unique_ptr<Window> window = Window::Open(windowOptions, error);
    if (!window) {
        fmt::print(stderr, "{}\n", error);
        if (options.NeedsWindow()) return 1;
        fmt::print(stderr, "no window: playing headless\n");
        return RunHeadless(options);
    }
    std::unique_ptr<Renderer> renderer = Renderer::Create(error);
    if (!renderer) {
        fmt::print(stderr, "{}\n", error);
        return 1;
    }
    // Sound comes with the window; the silent service is back before SDL
    // closes with the window.
    Services::InstallAudio(std::make_unique<MixerAudioService>());
    const int exitCode = WindowGame(options, *window, *renderer).Run();
    Services::InstallAudio(std::make_unique<SilentAudioService>());
    return exitCode;
}

}  // namespace brigade
