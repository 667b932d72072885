#pragma once
#include <cstdint>

namespace brigade {

// Anything with an instance identifier. Identifiers are never reused while
// the process runs, so they are unique among live objects. Each object also
// holds a slot in a generation table, which is what lets Ref<T> notice that
// its target has died.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return _instanceId; }
    std::uint32_t Slot() const { return _slot; }
    std::uint32_t Generation() const { return _generation; }

    static bool IsAlive(std::uint32_t slot, std::uint32_t generation);
    static int LiveObjectCount();

private:
    int _instanceId;
    std::uint32_t _slot;
    std::uint32_t _generation;
};

}  // namespace brigade
