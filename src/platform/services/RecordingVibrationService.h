/*
 * Stands in for the vibration motor by turning each call into text and appending it to one list,
 * so that a test can compare both the calls and their order. The list is never cleared here.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/services/VibrationService.h"

namespace brigade {

// For tests: writes every call into `calls` ("init", "default", "pop",
// "peek", "nope", "vibrate 40", "pattern 0,100,50 repeat -1").
class RecordingVibrationService : public VibrationService {
public:
    std::vector<std::string> calls;

    void Init() override { calls.push_back("init"); }
    void VibrateDefault() override { calls.push_back("default"); }
    void VibratePop() override { calls.push_back("pop"); }
    void VibratePeek() override { calls.push_back("peek"); }
    void VibrateNope() override { calls.push_back("nope"); }
    void Vibrate(std::int64_t milliseconds) override { calls.push_back("vibrate " + std::to_string(milliseconds)); }
    void VibratePattern(std::span<const std::int64_t> pattern, int repeat) override {
        std::string text = "pattern ";
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            // A comma goes before each entry but the first, so 0, 100, 50 becomes "0,100,50"; an
            // empty pattern leaves two spaces before "repeat".
            if (i) text += ',';
            text += std::to_string(pattern[i]);
        }
        calls.push_back(text + " repeat " + std::to_string(repeat));
    }
};

}  // namespace brigade
