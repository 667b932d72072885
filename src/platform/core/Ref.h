#pragma once
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/core/Object.h"

namespace brigade {

// A weak handle to an object owned by someone else. It reads as null once
// its target has been destroyed, so "does the captain still exist" is a null
// test and never a dangling pointer.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.get());
    }

    T* get() const { return _target && Object::IsAlive(_slot, _generation) ? _target : nullptr; }
    T* operator->() const {
        T* p = get();
        assert(p && "dereferencing a destroyed object");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    void Reset(T* target) {
        _target = target;
        if (target) {
            const Object* o = target;
            _slot = o->Slot();
            _generation = o->Generation();
        }
    }

    T* _target = nullptr;
    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
};

}  // namespace brigade
