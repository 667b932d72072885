// Level files: any text gives either a checked city or one fault naming the
// file, never both, never neither.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "content/LevelFile.h"
#include "platform/core/Log.h"

using namespace brigade;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Log::SetThreshold(LogLevel::Error);
    const std::string text(reinterpret_cast<const char*>(data), size);
    ContentFault fault;
    std::shared_ptr<const CityPlan> plan = LevelFile::Parse(text, "Levels/Fuzz.json", fault);
    FUZZ_CHECK(!plan == static_cast<bool>(fault));
    if (fault) FUZZ_CHECK(fault.Message().rfind("Levels/Fuzz.json: ", 0) == 0);
    if (plan) {
        FUZZ_CHECK(!plan->interestsPoints.empty());
        for (const CityPlan::Building& b : plan->buildings) FUZZ_CHECK(!b.enemyPoints.empty());
    }
    return 0;
}
