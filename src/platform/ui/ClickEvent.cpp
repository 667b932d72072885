/*
 * Holds click listeners in a list and calls them in order. Each gets a fresh id when added; a
 * member listener can also be found again by its target and member bytes.
 */
#include "platform/ui/ClickEvent.h"

namespace brigade {

ClickEvent::ListenerId ClickEvent::AddListener(std::function<void()> call) {
    Listener l;
    l.call = std::move(call);
    const ListenerId id = _nextId;
    Add(std::move(l));
    return id;
}

void ClickEvent::Add(Listener listener) {
    listener.id = _nextId++;
    _listeners.push_back(std::move(listener));
}

void ClickEvent::RemoveListener(ListenerId id) {
    std::erase_if(_listeners, [id](const Listener& l) { return l.id == id; });
}

// Searched from the back, so a listener added twice loses only its newest entry.
void ClickEvent::RemoveMatching(const Listener& key) {
    for (std::size_t i = _listeners.size(); i-- > 0;) {
        const Listener& l = _listeners[i];
        if (l.target && l.target == key.target && std::memcmp(l.member, key.member, sizeof(l.member)) == 0) {
            _listeners.erase(_listeners.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void ClickEvent::Invoke() {
    // A copy: listeners may add or remove listeners, or press the button again.
    const std::vector<Listener> listeners = _listeners;
    // Checked just before each call, so a target destroyed by an earlier listener is skipped.
    for (const Listener& l : listeners)
        if (!l.object || Object::IsAlive(l.slot, l.generation)) l.call();
}

}  // namespace brigade
