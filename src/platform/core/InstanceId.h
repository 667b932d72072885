#pragma once
#include <compare>
#include <cstddef>
#include <functional>

namespace brigade {

// An instance identifier that says what kind of object it names. Game
// objects, components and colliders each have an identifier of their own,
// all plain ints underneath; typed, an object's and a collider's cannot be
// passed for one another. Zero names nothing, which is also the default.
template <class T>
class InstanceId {
public:
    constexpr InstanceId() = default;
    constexpr explicit InstanceId(int value) : _value(value) {}
    // The identifier of `o`; T needs only GetInstanceID().
    static InstanceId Of(const T& o) { return InstanceId(o.GetInstanceID()); }

    constexpr int value() const { return _value; }
    constexpr explicit operator bool() const { return _value != 0; }
    friend constexpr auto operator<=>(InstanceId, InstanceId) = default;

private:
    int _value = 0;
};

}  // namespace brigade

template <class T>
struct std::hash<brigade::InstanceId<T>> {
    std::size_t operator()(brigade::InstanceId<T> id) const noexcept { return std::hash<int>{}(id.value()); }
};
