#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/FrameSystem.h"
#include "platform/core/Scene.h"
#include "platform/core/Scheduler.h"

namespace brigade {

// Runs frames: the fixed order of hooks, physics steps, routines, systems,
// destruction and scene loads. Constructing one makes it the current engine;
// statics (time, settings, events) are not its business and outlive scenes.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    Scene& scene() { return *_scene; }
    Scheduler& scheduler() { return _scheduler; }

    template <class T>
    T& AddSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        _systems.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        for (const auto& s : _systems)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // What loading scene `index` builds.
    void SetSceneRecipe(int index, std::function<void()> recipe);
    // Loads at once; for start-up, outside a frame.
    void LoadSceneNow(int index);
    // Loads at the end of the current frame.
    void RequestLoadScene(int index) { _requestedScene = index; }
    int sceneLoadCount() const { return _sceneLoadCount; }

    // One frame of `realDeltaSeconds` wall time.
    void Frame(float realDeltaSeconds);

private:
    std::unique_ptr<Scene> _scene;
    Scheduler _scheduler;
    std::vector<std::unique_ptr<FrameSystem>> _systems;
    std::map<int, std::function<void()>> _recipes;
    int _requestedScene = -1;
    int _sceneLoadCount = 0;
    Engine* _previous = nullptr;
};

struct SceneManager {
    // Reloads (or loads) the scene at the end of the frame.
    static void LoadScene(int index) { Engine::Current().RequestLoadScene(index); }
};

}  // namespace brigade
