/*
 * Test component that turns its lifecycle hooks into text entries, so that a test can check the
 * order of calls across several objects.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace brigade::test {

// Writes every hook it receives into a shared log as "<label>.<hook>".
class Recorder : public Component {
public:
    // One log for all recorders; nothing in this class empties it, so entries pile up until a test
    // clears them.
    static inline std::vector<std::string> log;

    explicit Recorder(std::string label) : _label(std::move(label)) {}

    std::function<void(Recorder&)> onCreated, onStart, onFrame, onDestroyed;

    void OnCreated() override { Note("created", onCreated); }
    void OnEnabled() override { log.push_back(_label + ".enabled"); }
    void OnDisabled() override { log.push_back(_label + ".disabled"); }
    void OnStart() override { Note("start", onStart); }
    void OnPhysicsStep() override { log.push_back(_label + ".step"); }
    void OnFrame() override { Note("frame", onFrame); }
    void OnLateFrame() override { log.push_back(_label + ".late"); }
    void OnDestroyed() override { Note("destroyed", onDestroyed); }

private:
    void Note(const char* hook, const std::function<void(Recorder&)>& extra) {
        // Logged before the callback runs, so hooks the callback sets off appear after this entry.
        log.push_back(_label + "." + hook);
        if (extra) extra(*this);
    }
    std::string _label;
};

}  // namespace brigade::test
