/*
 * Drives the game frame by frame and replaces its scene on request. Frame advances the clocks,
 * then runs starts, physics steps, frame hooks, due scheduler work, late hooks and destruction,
 * calling the systems at set points between them. A requested load waits for the end of Frame, so
 * hooks don't lose their scene midway.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace brigade {

namespace {
Engine* g_engine = nullptr;
}

Engine::Engine() : _scene(std::make_unique<Scene>()), _previous(g_engine) {
    g_engine = this;
    Time::Reset();
}

Engine::~Engine() {
    _scene.reset();
    _systems.clear();
    g_engine = _previous;
}

Engine& Engine::Current() {
    assert(g_engine && "no engine is running");
    return *g_engine;
}

bool Engine::HasCurrent() { return g_engine != nullptr; }

void Engine::SetSceneRecipe(int index, std::function<void()> recipe) { _recipes[index] = std::move(recipe); }

void Engine::LoadSceneNow(int index) {
    // Cleared first, so a request made while the recipe runs is kept for the end of a later frame.
    _requestedScene = -1;
    _scene->DestroyAll();
    _scheduler.Clear();
    for (auto& s : _systems) s->SceneUnloaded();
    ++_sceneLoadCount;
    auto it = _recipes.find(index);
    if (it == _recipes.end()) {
        Log::Error("there is no scene {} to load", index);
        return;
    }
    // The whole scene is built before any component is created, so every
    // OnCreated sees the objects authored before it.
    _scene->BeginBuild();
    it->second();
    _scene->EndBuild();
}

void Engine::Frame(float realDeltaSeconds) {
    const float real = std::max(0.0f, realDeltaSeconds);
    ++Time::_frameCount;
    Time::_unscaledDeltaTime = real;
    Time::_unscaledTime += real;
    // The cap limits how many physics steps one long stall can cause; the unscaled clock still
    // gets the full delta.
    const float scaled = std::min(real, Time::maximumDeltaTime()) * Time::_timeScale;
    Time::_deltaTime = scaled;
    Time::_time += scaled;

    for (auto& s : _systems) s->BeginFrame();
    _scene->RunPendingStarts();

    const double step = Time::fixedDeltaTime();
    // With a step of 0.02 and clocks level, a frame of 0.05 runs two steps and leaves 0.01 for
    // later frames.
    while (Time::_fixedTime + step <= Time::_time + 1e-9) {
        Time::_fixedTime += step;
        Time::_inPhysicsStep = true;
        _scene->RunPendingStarts();
        _scene->CallPhysicsStep();
        for (auto& s : _systems) s->PhysicsStep(Time::fixedDeltaTime());
        Time::_inPhysicsStep = false;
    }

    _scene->CallFrame();
    _scheduler.RunDue();
    for (auto& s : _systems) s->AfterRoutines(scaled);
    _scene->CallLateFrame();
    for (auto& s : _systems) s->EndFrame();
    _scene->ProcessDestroyed();
    if (_requestedScene >= 0) LoadSceneNow(_requestedScene);
}

}  // namespace brigade
