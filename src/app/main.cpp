/*
 * Parses the command line, sets up storage, services and the random generator, then hands the
 * process to one run mode whose result becomes the exit code. A soak run wins over a headless one,
 * and playing in a window is what remains when neither is asked for.
 */
#include <fmt/format.h>

#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "app/SoakRun.h"
#include "flow/LevelsController.h"
#include "platform/core/Random.h"
#include "platform/services/Services.h"
#include "platform/storage/Settings.h"
#if BRIGADE_HAS_WINDOW
#include "app/WindowRun.h"
#endif

#include <ctime>

int main(int argc, char** argv) {
    using namespace brigade;
    CommandLine options;
    // A value from Parse ends the process here, before the data directory is resolved or opened.
    if (std::optional<int> exitCode = options.Parse(argc, argv)) return *exitCode;

    const std::filesystem::path dataDirectory = ResolveDataDirectory(options.dataDir);
    Settings::Open(dataDirectory);
    // Desktop stand-ins for the phone's services: analytics go to a local file.
    Services::UseDesktop(dataDirectory);
    // Has to precede the soak run, which is handed Random::Seed(). Without a given seed, two runs
    // started in the same second share one.
    Random::InitState(options.seedGiven ? options.seed : static_cast<std::uint64_t>(std::time(nullptr)));
    if (options.level) {
        LevelsController::SetCurrentLevel(*options.level);
        LevelsController::SetIsNewLevel(true);
    }
    if (options.soak) return RunSoak(*options.soak, Random::Seed());
    if (options.headless) return RunHeadless(options);
#if BRIGADE_HAS_WINDOW
    return RunWindow(options);
#else
    if (options.NeedsWindow()) {
        fmt::print(stderr, "this build has no window (configured with BRIGADE_BUILD_WINDOW=OFF)\n");
        return 1;
    }
    return RunHeadless(options);
#endif
}
