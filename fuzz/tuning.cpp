// The tuning file and the level settings: the two other authored JSON files.
// Either values come back or one fault naming the file does.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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

    // A file that cannot be read at all gives no settings and says why; a bad
    // entry only adds its message. Every message names the file.
    std::vector<std::string> faults;
    auto settings = LevelSettingsFile::Parse(text, "LevelsData.json", faults);
    FUZZ_CHECK(settings || !faults.empty());
    for (const std::string& f : faults) FUZZ_CHECK(f.rfind("LevelsData.json: ", 0) == 0);
    return 0;
}
