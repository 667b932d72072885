#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

namespace brigade {

std::optional<int> CommandLine::Parse(int argc, char** argv) {
    CLI::App app{"Brigade: lead a team of firefighters through a burning city."};
    app.add_flag("--headless", headless, "Run without a window and print the level result");
    app.add_option("--seed", seed, "Seed of the random generator, for a reproducible run");
    app.add_option("--level", level, "Play this level number (0-based); stored as the current level")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--data-dir", dataDir, "Folder for saves (default: $BRIGADE_DATA_DIR or ~/.local/share/brigade)");
    auto* framesOpt = app.add_option("--frames", frames, "Stop after this many frames")->check(CLI::PositiveNumber);
    app.add_option("--seconds", seconds, "Stop after this many seconds of game time")
        ->check(CLI::PositiveNumber)
        ->excludes(framesOpt);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    seedGiven = app.count("--seed") > 0;
    return std::nullopt;
}

}  // namespace brigade
