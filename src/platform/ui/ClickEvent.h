#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"

namespace brigade {

// A button's click listeners, called in the order they were added. Listeners
// are plain functions (removed by the id AddListener returned) or member
// functions of a target (removed by target and member; a destroyed target is
// skipped). Listeners added or removed during a click take effect from the
// next click.
class ClickEvent {
public:
    using ListenerId = int;

    ListenerId AddListener(std::function<void()> call);
    void RemoveListener(ListenerId id);

    template <class T>
    void AddListener(T* target, void (T::*member)()) {
        Listener l = MemberKey(target, member);
        l.call = [target, member] { (target->*member)(); };
        Add(std::move(l));
    }
    // Removes the most recently added listener with this target and member.
    template <class T>
    void RemoveListener(T* target, void (T::*member)()) {
        RemoveMatching(MemberKey(target, member));
    }

    void RemoveAllListeners() { _listeners.clear(); }
    int listenerCount() const { return static_cast<int>(_listeners.size()); }
    void Invoke();

private:
    struct Listener {
        ListenerId id = 0;
        std::function<void()> call;
        const void* target = nullptr;
        alignas(void*) unsigned char member[2 * sizeof(void*)] = {};
        const Object* object = nullptr;
        std::uint32_t slot = 0, generation = 0;
    };

    template <class T>
    static Listener MemberKey(T* target, void (T::*member)()) {
        static_assert(sizeof(member) <= sizeof(Listener::member));
        Listener l;
        l.target = target;
        std::memcpy(l.member, &member, sizeof(member));
        if constexpr (std::is_base_of_v<Object, T>) {
            const Object* o = target;
            l.object = o;
            l.slot = o->Slot();
            l.generation = o->Generation();
        }
        return l;
    }
    void Add(Listener listener);
    void RemoveMatching(const Listener& key);

    std::vector<Listener> _listeners;
    ListenerId _nextId = 1;
};

}  // namespace brigade
