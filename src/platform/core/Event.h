#pragma once
#include <cstdint>
#include <cstring>
#include <deque>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"

namespace brigade {

// Synchronous multicast event. A subscription is its target and member
// function; unsubscribing removes the most recent matching one. A raise calls
// the subscribers present when it began, in subscription order, skipping
// targets that have been destroyed since. Raising reuses snapshot buffers
// shared by every event of the same signature, so once they have grown it
// allocates nothing, not even on the first raise of a new object's event.
template <class... Args>
class Event {
public:
    template <class T>
    void Subscribe(T* target, void (T::*method)(Args...)) {
        _subs.push_back(Make(target, method));
    }
    // Room for this many subscriptions, taken when the owner is made, so a
    // first subscription in the middle of play allocates nothing.
    void Reserve(int count) { _subs.reserve(static_cast<std::size_t>(count > 0 ? count : 0)); }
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
        // One snapshot buffer per nesting depth: a subscriber may raise this
        // event or another of the same signature.
        Snapshots& snapshots = SharedSnapshots();
        if (snapshots.depth == snapshots.buffers.size()) snapshots.buffers.emplace_back();
        std::vector<Subscription>& snapshot = snapshots.buffers[snapshots.depth];
        snapshot.assign(_subs.begin(), _subs.end());
        ++snapshots.depth;
        for (std::size_t i = 0; i < snapshot.size(); ++i) {
            const Subscription& s = snapshot[i];
            if (s.Alive()) s.thunk(s.target, s.method, args...);
        }
        --snapshots.depth;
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

    struct Snapshots {
        // A deque, so that a buffer added for a nested raise leaves the
        // buffers of the raises it interrupts where they are.
        std::deque<std::vector<Subscription>> buffers;
        std::size_t depth = 0;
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
