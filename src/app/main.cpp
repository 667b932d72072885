#include <fmt/format.h>

#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "flow/LevelsController.h"
#include "platform/core/Random.h"
#include "platform/storage/Settings.h"

#include <ctime>

int main(int argc, char** argv) {
    using namespace brigade;
    CommandLine options;
    if (std::optional<int> exitCode = options.Parse(argc, argv)) return *exitCode;

    Settings::Open(ResolveDataDirectory(options.dataDir));
    Random::InitState(options.seedGiven ? options.seed : static_cast<std::uint64_t>(std::time(nullptr)));
    if (options.level) {
        LevelsController::SetCurrentLevel(*options.level);
        LevelsController::SetIsNewLevel(true);
    }
    // There is no window yet: every run is headless.
    return RunHeadless(options);
}
