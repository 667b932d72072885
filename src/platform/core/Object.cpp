#include "platform/core/Object.h"

#include <vector>

namespace brigade {

namespace {
struct SlotTable {
    std::vector<std::uint32_t> generations;
    std::vector<std::uint32_t> freeSlots;
    int nextId = 1;
    int live = 0;
};
SlotTable& Slots() {
    static SlotTable table;
    return table;
}
}  // namespace

Object::Object() {
    SlotTable& t = Slots();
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
    SlotTable& t = Slots();
    ++t.generations[_slot];
    t.freeSlots.push_back(_slot);
    --t.live;
}

bool Object::IsAlive(std::uint32_t slot, std::uint32_t generation) {
    const SlotTable& t = Slots();
    return slot < t.generations.size() && t.generations[slot] == generation;
}

int Object::LiveObjectCount() { return Slots().live; }

}  // namespace brigade
