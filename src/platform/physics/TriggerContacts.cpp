/*
 * Turns the overlapping pairs reported during a physics step into enter, stay and exit calls.
 * Found collects the pairs; Deliver sorts them, merges them with those still open from the step
 * before, and then calls the handlers. Forget can run between deliveries or from inside a handler,
 * so it only marks entries as ended, and the next merge drops them.
 */
#include "platform/physics/TriggerContacts.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"

namespace brigade {

namespace {

constexpr std::uint8_t kSideA = 1;
constexpr std::uint8_t kSideB = 2;

using Hook = void (Component::*)(Collider&);

// Every live component of `self`'s object hears about `other`, but those
// whose OnTriggerStay was found empty hear no more stays. Index loop: a
// handler may add components.
void Call(Hook hook, const char* name, Collider& self, Collider& other) {
    const bool stay = hook == &Component::OnTriggerStay;
    const auto& components = self.gameObject().components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->isActiveAndEnabled() || (stay && c->LeavesTriggerStayEmpty())) continue;
        Scene::SafeCall(*c, name, [c, hook, &other] { (c->*hook)(other); });
    }
}

}  // namespace

TriggerContacts::TriggerContacts() {
    _open.reserve(1024);
    _found.reserve(4096);
    _merged.reserve(1024);
    _parted.reserve(256);
}

void TriggerContacts::Found(Collider& a, Collider& b) {
    Collider* lo = &a;
    Collider* hi = &b;
    if (lo->GetInstanceID() > hi->GetInstanceID()) std::swap(lo, hi);
    // A pair gets the same key whichever way round it is reported: identifiers 7 and 3 put 3 in
    // the high half and 7 in the low. The 32-bit cast keeps the sign bits of a negative identifier
    // out of the high half.
    const std::uint64_t key =
        (static_cast<std::uint64_t>(lo->GetInstanceID()) << 32) | static_cast<std::uint32_t>(hi->GetInstanceID());
    _found.push_back({lo, hi, key, 0, false});
}

void TriggerContacts::Deliver() {
    std::sort(_found.begin(), _found.end(), [](const Contact& x, const Contact& y) { return x.key < y.key; });
    _found.erase(
        std::unique(_found.begin(), _found.end(), [](const Contact& x, const Contact& y) { return x.key == y.key; }),
        _found.end());

    // Merge last step's open pairs with this step's finds, both sorted.
    _merged.clear();
    _parted.clear();
    auto open = _open.begin();
    for (const Contact& f : _found) {
        // With 2, 5 and 9 open and 5 and 7 found, 2 parts here, 5 is carried on, 7 is new, and 9
        // parts in the loop after this one.
        for (; open != _open.end() && open->key < f.key; ++open)
            if (!open->ended) _parted.push_back(*open);
        if (open != _open.end() && open->key == f.key && !open->ended) {
            // The old entry is kept rather than the find, because its announced bits are what make
            // the next call a stay.
            _merged.push_back(*open);
            ++open;
        } else {
            // Forget ended this pair and it was found again: the old entry is skipped and the
            // fresh one starts with an enter.
            if (open != _open.end() && open->key == f.key) ++open;
            _merged.push_back(f);
        }
    }
    for (; open != _open.end(); ++open)
        if (!open->ended) _parted.push_back(*open);
    _found.clear();
    _open.swap(_merged);

    // Handlers may switch colliders off, which ends their contacts through
    // Forget: entries are only marked, never removed, until the next step.
    for (Contact& c : _parted) Exit(c);
    for (std::size_t i = 0; i < _open.size(); ++i) {
        Contact& c = _open[i];
        if (c.ended) continue;
        const bool stay = c.announced == (kSideA | kSideB);
        const Hook hook = stay ? &Component::OnTriggerStay : &Component::OnTriggerEnter;
        const char* name = stay ? "OnTriggerStay" : "OnTriggerEnter";
        // Marked before the call: if the handler forgets either collider, Exit then reaches this
        // side but not the other, which has had no enter yet.
        c.announced |= kSideA;
        Call(hook, name, *c.a, *c.b);
        if (c.ended) continue;
        c.announced |= kSideB;
        Call(hook, name, *c.b, *c.a);
    }
}

void TriggerContacts::Exit(Contact& c) {
    // Set before the calls, so that a Forget made by an exit handler passes over this contact
    // instead of ending it twice.
    c.ended = true;
    if (c.announced & kSideA) Call(&Component::OnTriggerExit, "OnTriggerExit", *c.a, *c.b);
    if (c.announced & kSideB) Call(&Component::OnTriggerExit, "OnTriggerExit", *c.b, *c.a);
}

void TriggerContacts::Forget(const Collider& collider, bool callHandlers) {
    // Index loop: an exit handler may forget more colliders.
    for (std::size_t i = 0; i < _open.size(); ++i) {
        Contact& c = _open[i];
        if (c.ended || (c.a != &collider && c.b != &collider)) continue;
        if (callHandlers) {
            Exit(c);
        } else {
            c.ended = true;
        }
    }
}

void TriggerContacts::Clear() {
    _open.clear();
    _found.clear();
}

int TriggerContacts::Count() const {
    return static_cast<int>(std::count_if(_open.begin(), _open.end(), [](const Contact& c) { return !c.ended; }));
}

}  // namespace brigade
