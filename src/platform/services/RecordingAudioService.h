#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "platform/services/AudioService.h"

namespace brigade {

// For tests: writes every call into `calls`, volumes to two decimals:
// "effect Pop3 1.00", "loop FireLoop 0.40", "music MusicPlay 0.50",
// "stop effects".
class RecordingAudioService : public AudioService {
public:
    std::vector<std::string> calls;

    void PlayEffect(std::string_view sound, float volume) override {
        calls.push_back(fmt::format("effect {} {:.2f}", sound, volume));
    }
    void SetLoop(std::string_view sound, float volume) override {
        calls.push_back(fmt::format("loop {} {:.2f}", sound, volume));
    }
    void PlayMusic(std::string_view music, float volume) override {
        calls.push_back(fmt::format("music {} {:.2f}", music, volume));
    }
    void StopEffects() override { calls.push_back("stop effects"); }
};

}  // namespace brigade
