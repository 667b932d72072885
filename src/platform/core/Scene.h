#pragma once
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace brigade {

// The live objects of the running scene and the lifecycle rules that drive
// their components. One exists per Engine.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene& Current();

    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    GameObject& Instantiate(const ObjectTemplate& objectTemplate, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    void Destroy(GameObject& object);
    // Destroys every object at once (scene unload).
    void DestroyAll();

    // Components added between BeginBuild and the matching EndBuild are
    // created together once the whole tree exists.
    void BeginBuild();
    void EndBuild();

    void RunPendingStarts();
    void CallPhysicsStep();
    void CallFrame();
    void CallLateFrame();
    void ProcessDestroyed();

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return _objects; }
    const std::vector<Component*>& components() const { return _components; }

    // Asserts what the lists promise: each hook list keeps creation order
    // (it is a subsequence of components()), holds each component once and,
    // outside a destroy pass, nothing destroyed. Debug and asan builds run it
    // after every change of the lists; release builds compile it to nothing.
    void Validate() const;

    // A hook that throws is reported and the frame goes on.
    template <class F>
    static void SafeCall(Component& c, const char* hook, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            ReportException(c, hook, e.what());
        } catch (...) {
            ReportException(c, hook, "unknown error");
        }
    }

private:
    friend class GameObject;
    friend class Component;
    void RegisterComponent(Component& c);
    void Awaken(Component& c);
    void NoteEnabled(Component& c);
    static constexpr std::size_t NO_PASS = static_cast<std::size_t>(-1);
    struct HookUsers {
        std::vector<Component*> components;  // creation order
        std::uint8_t emptyHook;              // the mark of a component that leaves it
        std::size_t cursor = NO_PASS;        // the one being called, while a pass is under way
    };
    // The hook is a template argument, so each pass makes a plain virtual
    // call, not one through a member pointer looked up per component.
    template <void (Component::*hook)()>
    void CallEach(HookUsers& users, const char* name);
    // Puts a component that came back to life into its place in the list.
    void Relist(HookUsers& users, Component& c);
    void DestroyNow(GameObject& root);
    // Takes what DestroyNow destroyed out of the lists (and the objects out
    // of the scene).
    void SweepDestroyed();
    // The first component of a list in creation order that was made at
    // `order` or later.
    static std::vector<Component*>::iterator FirstFrom(std::vector<Component*>& list, std::uint64_t order);
    static void ReportException(Component& c, const char* hook, const char* what);

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Component*> _components;  // creation order
    // Per hook, the components that may do something in it: all of them
    // until their first call shows the hook is left empty. A pass also drops
    // those it finds asleep (disabled or inactive: pooled effects, hidden
    // menus), and one is put back in its place when it comes back to life.
    HookUsers _physicsStepUsers{{}, Component::kPhysicsStepHook};
    HookUsers _frameUsers{{}, Component::kFrameHook};
    HookUsers _lateFrameUsers{{}, Component::kLateFrameHook};
    std::uint64_t _nextOrder = 0;
    std::vector<Component*> _pendingStart;
    std::vector<Ref<GameObject>> _pendingDestroy;
    std::vector<Ref<GameObject>> _destroyBatch;
    std::vector<GameObject*> _subtree;
    std::vector<GameObject*> _doomed;
    // What was destroyed since the last sweep, so the sweep of the lists
    // starts at the first object and component destroyed (lists in creation
    // order hold nothing destroyed before those) and leaves alone the hook
    // lists that hold none of them.
    static constexpr std::uint64_t NO_ORDER = std::numeric_limits<std::uint64_t>::max();
    int _doomedObjectsFrom = std::numeric_limits<int>::max();
    std::uint64_t _doomedFrom = NO_ORDER;
    std::uint8_t _doomedHooks = 0;
    int _buildDepth = 0;
    std::size_t _buildStart = 0;
    Scene* _previous = nullptr;
};

GameObject& Instantiate(const ObjectTemplate& objectTemplate, const Vector3& position = Vector3::zero(),
                        const Quaternion& rotation = Quaternion::identity(), Transform* parent = nullptr);
void Destroy(GameObject& object);
void Destroy(GameObject* object);

}  // namespace brigade
