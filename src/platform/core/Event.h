#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"

namespace brigade {

// Synchronous multicast event. A subscription is its target and member
// function; unsubscribing removes the most recent matching one. A raise calls
// the subscribers present when it began, in subscription order, skipping
// targets that have been destroyed since. A raise copies its subscribers to
// the top of a snapshot stack shared by every event of the same signature
// (a subscriber may raise this event or another of the same signature: a
// team's speed passes down its chain one raise inside the other). Each
// subscription makes room in that stack for its event's subscribers plus
// NESTED_ROOM more, so a raise allocates nothing, not even the first one at
// a nesting depth not reached before, while the raises under way hold no more
// than that.
template <class... Args>
class Event {
public:
    template <class T>
    void Subscribe(T* target, void (T::*method)(Args...)) {
        _subs.push_back(Make(target, method));
        SharedSnapshots().Fit(_subs.size());
    }
    // Room for this many subscriptions, taken when the owner is made, so a
    // first subscription in the middle of play allocates nothing.
    void Reserve(int count) {
        _subs.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
        SharedSnapshots().Fit(_subs.capacity());
    }
    template <class T>
    void Unsubscribe(T* target, void (T::*method)(Args...)) {
        Subscription probe = Make(target, method);
        for (std::size_t i = _subs.size(); i-- > 0;) {
            if (_subs[i].SameAs(probe)) {
                _subs.erase(_subs.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }
    template <class T>
    bool IsSubscribed(T* target, void (T::*method)(Args...)) const {
        Subscription probe = Make(target, method);
        for (const Subscription& s : _subs)
            if (s.SameAs(probe)) return true;
        return false;
    }

    void Raise(Args... args) {
        if (_subs.empty()) return;
        std::vector<Subscription>& stack = SharedSnapshots().stack;
        const std::size_t base = stack.size();
        stack.insert(stack.end(), _subs.begin(), _subs.end());
        const std::size_t end = stack.size();
        for (std::size_t i = base; i < end; ++i) {
            // A copy: a nested raise may move the stack.
            const Subscription s = stack[i];
            if (s.Alive()) s.thunk(s.target, s.method, args...);
        }
        stack.resize(base);
    }

    int Count() const { return static_cast<int>(_subs.size()); }
    void Clear() { _subs.clear(); }

private:
    struct MethodBytes {
        alignas(void*) unsigned char bytes[2 * sizeof(void*)] = {};
    };
    struct Subscription {
        void* target = nullptr;
        MethodBytes method;
        void (*thunk)(void*, const MethodBytes&, Args...) = nullptr;
        const Object* object = nullptr;  // null for targets that are not objects
        std::uint32_t slot = 0, generation = 0;

        bool Alive() const { return !object || Object::IsAlive(slot, generation); }
        bool SameAs(const Subscription& o) const {
            return target == o.target && thunk == o.thunk &&
                   std::memcmp(method.bytes, o.method.bytes, sizeof(method.bytes)) == 0;
        }
    };

    template <class T>
    static Subscription Make(T* target, void (T::*method)(Args...)) {
        using Method = void (T::*)(Args...);
        static_assert(sizeof(Method) <= sizeof(MethodBytes::bytes));
        Subscription s;
        s.target = target;
        std::memcpy(s.method.bytes, &method, sizeof(Method));
        s.thunk = [](void* t, const MethodBytes& m, Args... a) {
            Method fn;
            std::memcpy(&fn, m.bytes, sizeof(Method));
            (static_cast<T*>(t)->*fn)(a...);
        };
        if constexpr (std::is_base_of_v<Object, T>) {
            const Object* o = target;
            s.object = o;
            s.slot = o->Slot();
            s.generation = o->Generation();
        }
        return s;
    }

    static constexpr std::size_t NESTED_ROOM = 64;
    struct Snapshots {
        // The subscribers of every raise under way, the innermost on top.
        std::vector<Subscription> stack;

        void Fit(std::size_t count) {
            const std::size_t room = stack.size() + count + NESTED_ROOM;
            if (stack.capacity() < room) stack.reserve(std::max(room, 2 * stack.capacity()));
        }
    };
    // Events are raised on the game's thread only; a worker thread of its
    // own gets its own buffers all the same.
    static Snapshots& SharedSnapshots() {
        thread_local Snapshots snapshots;
        return snapshots;
    }

    std::vector<Subscription> _subs;
};

}  // namespace brigade
