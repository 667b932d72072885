#pragma once
#include <cstddef>
#include <optional>
#include <vector>

namespace brigade {

// A small map from int keys that enumerates in slot order: a new key takes
// the slot of the most recently removed one, otherwise a slot after all the
// others. Which jet hears of a fire first and which burning building a
// rival sees first both follow this order, so it is kept exactly rather
// than left to a hash map.
template <class V>
class SlotMap {
public:
    bool Contains(int key) const { return Find(key) >= 0; }
    // Null when the key is not present.
    const V* Get(int key) const {
        const int slot = Find(key);
        return slot < 0 ? nullptr : &*_slots[static_cast<std::size_t>(slot)].value;
    }

    // False, leaving the map as it was, when the key is already present.
    bool Add(int key, V value) {
        if (Contains(key)) return false;
        if (!_free.empty()) {
            const std::size_t slot = _free.back();
            _free.pop_back();
            _slots[slot] = Slot{key, std::move(value)};
        } else {
            _slots.push_back(Slot{key, std::move(value)});
        }
        ++_count;
        return true;
    }

    // False when the key is not present.
    bool Remove(int key) {
        const int slot = Find(key);
        if (slot < 0) return false;
        _slots[static_cast<std::size_t>(slot)].value.reset();
        _free.push_back(static_cast<std::size_t>(slot));
        --_count;
        return true;
    }

    int Count() const { return _count; }
    // Room for `count` entries, so that adding up to that many allocates nothing.
    void Reserve(std::size_t count) {
        _slots.reserve(count);
        _free.reserve(count);
    }

    // f(key, value) for every entry in slot order. Copy the values out first
    // when f may change the map.
    template <class F>
    void ForEach(F&& f) const {
        for (const Slot& s : _slots)
            if (s.value) f(s.key, *s.value);
    }

private:
    struct Slot {
        int key = 0;
        std::optional<V> value;
    };
    int Find(int key) const {
        for (std::size_t i = 0; i < _slots.size(); ++i)
            if (_slots[i].value && _slots[i].key == key) return static_cast<int>(i);
        return -1;
    }

    std::vector<Slot> _slots;
    std::vector<std::size_t> _free;
    int _count = 0;
};

}  // namespace brigade
