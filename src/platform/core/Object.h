#pragma once
#include <cstdint>
#include <vector>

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

    // Inline: every Ref and every event subscriber asks, many times a step.
    static bool IsAlive(std::uint32_t slot, std::uint32_t generation) {
        return slot < _slots.generations.size() && _slots.generations[slot] == generation;
    }
    static int LiveObjectCount() { return _slots.live; }

private:
    struct SlotTable {
        std::vector<std::uint32_t> generations;
        std::vector<std::uint32_t> freeSlots;
        int nextId = 1;
        int live = 0;
    };
    static SlotTable _slots;

    int _instanceId;
    std::uint32_t _slot;
    std::uint32_t _generation;
};

// Constant-initialised, so it is there before any object is made and
// outlasts every object destroyed at exit.
inline constinit Object::SlotTable Object::_slots{};

}  // namespace brigade
