#include "app/SoakRun.h"

#include <fmt/format.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "app/GameStart.h"
#include "chests/Chest.h"
#include "flow/LevelsController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/InputSource.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/Menu.h"
#include "ui/MenuController.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own count; gcc ships the runtime but not its header.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace brigade {

namespace {

constexpr float FRAME = 1.0f / 60.0f;
// Caches fill while the first levels are met (level plans, pools, solver
// arrays); growth is judged on the levels after these.
constexpr int WARM_UP_LEVELS = 10;
// Allowed rise of the heap's high mark from the first half of the judged
// levels to the second: noise, never a leak of a level's worth.
constexpr double GROWTH_SLACK_BYTES = 2.0 * 1024 * 1024;
constexpr double GROWTH_SLACK_RATIO = 0.05;

// Bytes the program has allocated and not freed. Under the address
// sanitizer its own count, which its quarantine of freed blocks does not blur.
std::size_t LiveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// Counts scene unloads: every restart, next level or menu choice reloads the scene.
class SceneLoadCounter : public FrameSystem {
public:
    void SceneUnloaded() override { ++loads; }
    int loads = 0;
};

// Input handed to the game frame by frame; the soak queues more whenever it runs dry.
class QueuedInput : public InputSource {
public:
    void Poll(std::vector<InputEvent>& out) override {
        if (frames.empty()) return;
        out.insert(out.end(), frames.front().begin(), frames.front().end());
        frames.pop_front();
    }
    std::deque<std::vector<InputEvent>> frames;
};

// How a level ends in the soak.
enum class Ending { Restart, Next, PlayOut };

class Soak {
public:
    explicit Soak(std::uint64_t seed) : _rng(seed) {}

    int Run(int levels) {
        const auto started = std::chrono::steady_clock::now();
        Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level < LogLevel::Error) return;
            if (++_errors <= 5) fmt::print(stderr, "soak: level {}: {}\n", _played + 1, line);
        });
        Random::InitState(_rng());
        Engine engine;
        _loads = &engine.AddSystem(std::make_unique<SceneLoadCounter>());
        const std::optional<int> levelTime = StartGame(engine);
        if (!levelTime) return 1;
        auto input = std::make_unique<QueuedInput>();
        _input = input.get();
        engine.GetSystem<InputSystem>()->SetSource(std::move(input));

        while (_played < levels) {
            if (!PlayLevel(engine)) {
                fmt::print(stderr, "soak: level {} did not reload even when told to go on\n", _played + 1);
                ++_errors;
                break;
            }
            ++_played;
            _heap.push_back(LiveHeapBytes());
        }
        Log::SetSink({});
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        return Report(seconds);
    }

private:
    // Plays the level in the scene until the scene reloads.
    // False when the level never let go of the scene.
    bool PlayLevel(Engine& engine) {
        const int loadsAtStart = _loads->loads;
        const float levelTime = LevelsController::Instance && LevelsController::Instance->CurrentLevelSettings()
                                    ? static_cast<float>(LevelsController::Instance->CurrentLevelSettings()->levelTime)
                                    : 60.0f;
        const Ending ending = Draw({Ending::Restart, Ending::Next, Ending::Next, Ending::PlayOut, Ending::Restart,
                                    Ending::Next, Ending::Restart});
        // Cut short somewhere in the first 20 seconds; played out means past
        // the countdown and a while on the menu, tapping its buttons.
        const int cutFrame = static_cast<int>(Uniform(0.5f, std::min(20.0f, levelTime)) / FRAME);
        const int lastFrame = static_cast<int>((levelTime + 15.0f) / FRAME);
        _input->frames.clear();
        for (int frame = 0; _loads->loads == loadsAtStart; ++frame) {
            if (frame > lastFrame + 60) return false;
            if (ending != Ending::PlayOut && frame == cutFrame) {
                // The next frame's scene reload starts the level again or the next one.
                Random::InitState(_rng());
                if (LevelsController::Instance) {
                    if (ending == Ending::Restart)
                        LevelsController::Instance->RestartLevel();
                    else
                        LevelsController::Instance->LoadNextLevel();
                }
                (ending == Ending::Restart ? _restarts : _nexts)++;
            }
            if (ending == Ending::PlayOut && frame == lastFrame) {
                // The menu never offered a way on: go on regardless, and say so.
                ++_stuckMenus;
                Random::InitState(_rng());
                if (LevelsController::Instance) LevelsController::Instance->LoadNextLevel();
            }
            if (_input->frames.empty()) QueueSomething(ending == Ending::PlayOut && frame * FRAME > levelTime);
            engine.Frame(FRAME);
            ++_frames;
        }
        if (ending == Ending::PlayOut) {
            ++_playedOut;
            Random::InitState(_rng());
        }
        return true;
    }

    // The next bit of input: mostly steering, sometimes a tap on a showing
    // button or anywhere, sometimes nothing. On the menu, taps on its buttons.
    void QueueSomething(bool onMenu) {
        const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        const int choice = onMenu ? 9 : Whole(0, 10);
        if (choice < 6) {
            const Vector2 from{Uniform(0.1f, 0.9f) * w, Uniform(0.1f, 0.6f) * h};
            const Vector2 to = from + Vector2{Uniform(-300, 300), Uniform(-300, 300)};
            const int moves = Whole(5, 120);
            _input->frames.push_back({InputEvent::Finger(InputEvent::Kind::Down, 0, from)});
            for (int i = 1; i <= moves; ++i)
                _input->frames.push_back({InputEvent::Finger(InputEvent::Kind::Move, 0,
                                                             from + (to - from) * (static_cast<float>(i) / moves))});
            _input->frames.push_back({InputEvent::Finger(InputEvent::Kind::Up, 0, to)});
        } else if (choice < 7) {
            _input->frames.resize(_input->frames.size() + static_cast<std::size_t>(Whole(10, 90)));
        } else if (choice < 8) {
            Tap({Uniform(0, w), Uniform(0, h)});
        } else if (std::optional<Vector2> target = ShowingTapTarget()) {
            Tap(*target);
            ++_targetTaps;
            _chestsMet += _chestsShowing;
        } else {
            _input->frames.resize(_input->frames.size() + 30);
        }
    }

    void Tap(Vector2 at) {
        _input->frames.push_back({InputEvent::Finger(InputEvent::Kind::Down, 0, at)});
        _input->frames.push_back({InputEvent::Finger(InputEvent::Kind::Up, 0, at)});
        _input->frames.resize(_input->frames.size() + 10);
    }

    // The middle of one of the buttons or chests a player could tap now.
    std::optional<Vector2> ShowingTapTarget() {
        std::vector<Vector2> centres;
        _chestsShowing = 0;
        for (Component* c : Scene::Current().components()) {
            auto* button = dynamic_cast<Button*>(c);
            const bool tappable = (button && button->interactable()) || dynamic_cast<Chest*>(c);
            if (!tappable || !c->enabled() || !c->gameObject().activeInHierarchy()) continue;
            _chestsShowing += button ? 0 : 1;
            if (auto* rect = c->gameObject().GetComponent<RectTransform>()) {
                const Rect r = rect->canvasRect();
                centres.push_back({r.x + r.width / 2, r.y + r.height / 2});
            }
        }
        if (centres.empty()) return std::nullopt;
        return centres[static_cast<std::size_t>(Whole(0, static_cast<int>(centres.size())))];
    }

    int Report(double seconds) const {
        // The high mark of each half of the judged levels: a leak lifts the second.
        const auto judgedBegin = _heap.begin() + std::min<std::size_t>(_heap.size(), WARM_UP_LEVELS);
        const auto middle = judgedBegin + (_heap.end() - judgedBegin) / 2;
        const bool judged = _heap.end() - judgedBegin >= 4;
        const double firstHigh = judged ? static_cast<double>(*std::max_element(judgedBegin, middle)) : 0;
        const double secondHigh = judged ? static_cast<double>(*std::max_element(middle, _heap.end())) : 0;
        const bool flat = !judged || secondHigh <= firstHigh * (1 + GROWTH_SLACK_RATIO) + GROWTH_SLACK_BYTES;
        const double mb = 1024.0 * 1024.0;
        fmt::print(
            "soak: {} levels ({} restarted, {} skipped, {} played out, {} stuck menus), {} frames, {} taps on buttons "
            "and chests ({} chests in view at those taps); "
            "live heap {:.1f} MB after the first level, high {:.1f} -> {:.1f} MB ({}); {} errors; {:.0f} s\n",
            _played, _restarts, _nexts, _playedOut, _stuckMenus, _frames, _targetTaps, _chestsMet,
            _heap.empty() ? 0.0 : static_cast<double>(_heap.front()) / mb, firstHigh / mb, secondHigh / mb,
            !judged ? "too few levels to judge" : (flat ? "flat" : "GROWING"), _errors, seconds);
        return flat && _errors == 0 ? 0 : 1;
    }

    template <class T>
    T Draw(std::initializer_list<T> options) {
        return *(options.begin() + Whole(0, static_cast<int>(options.size())));
    }
    int Whole(int min, int maxExclusive) { return std::uniform_int_distribution<int>(min, maxExclusive - 1)(_rng); }
    float Uniform(float min, float max) { return std::uniform_real_distribution<float>(min, max)(_rng); }

    // The soak's own draws, apart from the game's generator, so a level's
    // seed does not depend on how much of the game ran before it.
    std::mt19937_64 _rng;
    SceneLoadCounter* _loads = nullptr;
    QueuedInput* _input = nullptr;
    std::vector<std::size_t> _heap;
    int _played = 0, _restarts = 0, _nexts = 0, _playedOut = 0, _stuckMenus = 0, _errors = 0;
    long long _frames = 0, _targetTaps = 0, _chestsMet = 0;
    int _chestsShowing = 0;
};

}  // namespace

int RunSoak(int levels, std::uint64_t seed) {
    // A soak plays hundreds of levels: the player's saves stay out of it.
    Settings::UseMemory();
    return Soak(seed).Run(levels);
}

}  // namespace brigade
