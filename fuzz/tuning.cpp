// The tuning file and the level settings: the two other authored JSON files.
// Either values come back or one fault naming the file does.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "content/LevelSettingsFile.h"
#include "content/Tuning.h"
#include "platform/core/Log.h"

using namespace brigade;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Log::SetThreshold(LogLevel::Error);
    const std::string text(reinterpret_cast<const char*>(data), size);

    ContentFault fault;
    std::optional<Tuning> tuning = Tuning::Parse(text, "Tuning.json", fault);
    FUZZ_CHECK(!tuning == static_cast<bool>(fault));
    if (tuning) FUZZ_CHECK(!tuning->colors.rivals.empty() && tuning->player.maxMemberCount >= 1);

    std::string error;
    auto settings = LevelSettingsFile::Parse(text, "LevelsData.json", error);
    FUZZ_CHECK(!settings == !error.empty());
    if (!settings) FUZZ_CHECK(error.rfind("LevelsData.json: ", 0) == 0);
    if (settings)
        for (const LevelSetting& s : *settings) FUZZ_CHECK(s.levelTime >= 0 && s.levelTime <= 3600);
    return 0;
}
