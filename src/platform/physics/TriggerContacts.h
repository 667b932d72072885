#pragma once
#include <cstdint>
#include <vector>

namespace brigade {

class Collider;

// The pairs of colliders that overlap with a trigger among them, carried
// from one physics step to the next, and the enter, stay and exit calls
// that follow. Calls go to the components of both objects, pair by pair in
// the order of the colliders' instance identifiers: first the exits of
// pairs that parted, then an enter or a stay for every open pair.
class TriggerContacts {
public:
    TriggerContacts();

    // The world found these two overlapping in this step.
    void Found(Collider& a, Collider& b);
    // Compares this step's finds with the last step's and makes the calls.
    void Deliver();
    // The collider leaves the world: its open contacts end with an exit now,
    // or silently when it is being torn down and must not be handed out.
    void Forget(const Collider& c, bool callHandlers = true);
    // Drops everything without calls (the world is being rebuilt).
    void Clear();
    int Count() const;

private:
    struct Contact {
        Collider* a;  // the one with the lower instance identifier
        Collider* b;
        std::uint64_t key;
        std::uint8_t announced;  // sides that had their enter
        bool ended;
    };
    static void Exit(Contact& contact);

    std::vector<Contact> _open;
    std::vector<Contact> _found;
    std::vector<Contact> _merged;
    std::vector<Contact> _parted;
};

}  // namespace brigade
