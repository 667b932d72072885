#include "render/OcclusionFade.h"

#include <algorithm>

namespace brigade {

void OcclusionFade::BeginFrame(float deltaTime) {
    ++_frame;
    // A long stall (a screenshot, a breakpoint) finishes a fade at once
    // rather than jumping past it.
    _step = std::clamp(deltaTime, 0.0f, 1.0f) * (1 - FADED) / SECONDS;
}

float OcclusionFade::Opacity(int id, bool covers) {
    auto found = _entries.find(id);
    if (found == _entries.end()) {
        if (!covers) return 1;
        found = _entries.emplace(id, Entry{}).first;
    }
    Entry& e = found->second;
    e.frame = _frame;
    e.opacity = covers ? std::max(FADED, e.opacity - _step) : std::min(1.0f, e.opacity + _step);
    if (!covers && e.opacity >= 1) {
        _entries.erase(found);
        return 1;
    }
    return e.opacity;
}

void OcclusionFade::EndFrame() {
    std::erase_if(_entries, [&](const auto& entry) { return entry.second.frame != _frame; });
}

}  // namespace brigade
