#pragma once
#include <string>
#include <vector>

#include "platform/services/HapticsService.h"

namespace brigade {

// For tests: writes every call into `calls` ("active on", "stop all",
// "is supported", "plain vibration", "play soft impact") and answers the
// support query with `supported`.
class RecordingHapticsService : public HapticsService {
public:
    bool supported = false;
    // Mutable because the support query, const on the interface, is recorded too.
    mutable std::vector<std::string> calls;

    void SetHapticsActive(bool active) override { calls.push_back(active ? "active on" : "active off"); }
    void StopAllHaptics() override { calls.push_back("stop all"); }
    bool IsSupported() const override {
        calls.push_back("is supported");
        return supported;
    }
    void PlainVibration() override { calls.push_back("plain vibration"); }
    void PlayHaptic(HapticKind kind) override { calls.push_back(std::string("play ") + HapticKindName(kind)); }
};

}  // namespace brigade
