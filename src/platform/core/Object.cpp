/*
 * Gives each object a fresh id and a table slot, reusing the most recently freed slot first.
 */
#include "platform/core/Object.h"

namespace brigade {

Object::Object() {
    SlotTable& t = _slots;
    _instanceId = t.nextId++;
    if (!t.freeSlots.empty()) {
        _slot = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        _slot = static_cast<std::uint32_t>(t.generations.size());
        t.generations.push_back(0);
    }
    _generation = t.generations[_slot];
    ++t.live;
}

Object::~Object() {
    SlotTable& t = _slots;
    // Handles holding the old generation now fail IsAlive, even after the slot is reused.
    ++t.generations[_slot];
    t.freeSlots.push_back(_slot);
    --t.live;
}

}  // namespace brigade
