#pragma once

namespace brigade {

class Engine;

// Game clock. Scaled time stands still at time scale 0, which also stops
// physics steps and scaled waits; unscaled time always runs.
class Time {
public:
    static constexpr float fixedDeltaTime() { return 0.02f; }
    // Longest stretch of game time one frame may simulate, so a stall
    // cannot snowball into ever longer catch-up frames.
    static constexpr float maximumDeltaTime() { return 0.333f; }

    static float time() { return static_cast<float>(_inPhysicsStep ? _fixedTime : _time); }
    static double timeAsDouble() { return _inPhysicsStep ? _fixedTime : _time; }
    static float deltaTime() { return _inPhysicsStep ? fixedDeltaTime() : _deltaTime; }
    static float unscaledDeltaTime() { return _unscaledDeltaTime; }
    static float unscaledTime() { return static_cast<float>(_unscaledTime); }
    static double unscaledTimeAsDouble() { return _unscaledTime; }
    static float timeScale() { return _timeScale; }
    static void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    static int frameCount() { return _frameCount; }
    static bool inPhysicsStep() { return _inPhysicsStep; }

private:
    friend class Engine;
    static void Reset();

    static inline double _time = 0;
    static inline double _fixedTime = 0;
    static inline double _unscaledTime = 0;
    static inline float _deltaTime = 0;
    static inline float _unscaledDeltaTime = 0;
    static inline float _timeScale = 1;
    static inline int _frameCount = 0;
    static inline bool _inPhysicsStep = false;
};

}  // namespace brigade
