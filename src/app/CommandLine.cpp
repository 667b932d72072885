/*
 * Turns the program's arguments into the settings held by CommandLine, using CLI11. Parse ties
 * each option to a field and attaches the range checks and the rules on which options may not be
 * combined. Checks that CLI11 is not given, the window size and the pairing of pictures with
 * times, run by hand once parsing is done. Both kinds of failure end in the same one-line message
 * and status.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "flow/LevelsController.h"

namespace brigade {

namespace {

// "540x960" -> width and height.
std::string ParseSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    char x = 0, extra = 0;
    // The trailing %c catches leftovers: "540x960" fills three fields and passes, "540x960p" fills
    // four, and "540x" only two.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') || w < 64 || h < 64 ||
        w > 8192 || h > 8192)
        return "expected WIDTHxHEIGHT, each from 64 to 8192, for example 540x960";
    // Written only after every check, so a refused size leaves the caller's values alone.
    width = w;
    height = h;
    return {};
}

// A number from lo to hi, both included. NaN, the infinities and anything
// beyond are refused: CLI11's own ranges let NaN through, and a huge time
// overflowed into a run of no frames.
CLI::Validator Within(double lo, double hi) {
    // CLI11 takes an empty string as acceptance and other text as the complaint. The limits are
    // captured by value because the validator outlives this call.
    return CLI::Validator(
        [lo, hi](std::string& text) -> std::string {
            char* end = nullptr;
            const double v = std::strtod(text.c_str(), &end);
            // The number must use up the whole text: for "5s" the end pointer stops at the s. NaN
            // compares false with both limits, so only the isfinite test catches it.
            if (text.empty() || *end != '\0' || !std::isfinite(v) || v < lo || v > hi)
                return fmt::format("{} is not a number from {} to {}", text, lo, hi);
            return {};
        },
        fmt::format("{} to {}", lo, hi));
}

// Whole numbers without a sign: a seed of -1 wrapped round to 2^64 - 1.
const CLI::Validator DIGITS(
    [](std::string& text) -> std::string {
        // UINT64_MAX is 20 digits long, so the length test turns away only longer text. Leading
        // zeros count towards it.
        if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 20)
            return fmt::format("{} is not a whole number from 0 to {}", text, UINT64_MAX);
        return {};
    },
    "0 or more");

// Longest run asked for: about two days of frames, as a replay may hold.
constexpr int MAX_FRAMES = 10'000'000;
// 160,000 s at 60 frames a second is 9,600,000 frames.
constexpr double MAX_SECONDS = 160'000;  // just within MAX_FRAMES at 60 frames a second
constexpr int MAX_SOAK_LEVELS = 1'000'000;
constexpr double MAX_SHOT_TIME = 86'400;

}  // namespace

// Returns nothing when the program should go on, or the exit status when it should stop at once.
std::optional<int> CommandLine::Parse(int argc, char** argv) {
    CLI::App app{"Brigade: lead a team of firefighters through a burning city."};
    app.add_flag("--headless", headless, "Run without a window and print the level result");
    app.add_option("--seed", seed, "Seed of the random generator, for a reproducible run")->check(DIGITS);
    app.add_option("--level", level, "Play this level number (0-based); stored as the current level")
        ->check(Within(0, LevelsController::MAX_LEVEL));
    app.add_option("--data-dir", dataDir, "Folder for saves (default: $BRIGADE_DATA_DIR or ~/.local/share/brigade)");
    // The option is kept so that --seconds can exclude it; CLI11 applies an exclusion in both
    // directions.
    auto* framesOpt = app.add_option("--frames", frames, "Stop after this many frames")->check(Within(1, MAX_FRAMES));
    app.add_option("--seconds", seconds, "Stop after this many seconds of game time")
        ->check(Within(0.01, MAX_SECONDS))
        ->excludes(framesOpt);
    auto* shotOpt = app.add_option("--screenshot", screenshots,
                                   "Write a PNG of the window to FILE at the matching --at time, then stop "
                                   "(repeat both for several pictures); game time then runs in steady 1/60 s "
                                   "frames so a seeded picture is the same every time")
                        ->type_name("FILE");
    app.add_option("--at", shotTimes, "Game time in seconds of the matching --screenshot (default 0)")
        ->check(Within(0, MAX_SHOT_TIME))
        ->needs(shotOpt)
        ->type_name("S");
    auto* viewOpt = app.add_option("--view-level", viewLevel,
                                   "Show level template N with a free camera: drag to pan, wheel to zoom")
                        ->check(Within(0, LevelsController::MAX_LEVEL))
                        ->type_name("N");
    auto* autopilotOpt = app.add_flag("--autopilot", autopilot, "Let the computer steer the player's leader");
    app.add_flag("--no-autopilot", noAutopilot,
                 "Headless with no replay: leave the leader alone instead of letting the autopilot play")
        ->excludes(autopilotOpt);
    app.set_version_flag("--version", "brigade " BRIGADE_VERSION);
    auto* recordOpt = app.add_option("--record", record, "Write the run's input, frame by frame, to FILE for --replay")
                          ->type_name("FILE");
    // Exclusions given by name are looked up at once, so those options must already be registered.
    // That is why --soak, which names --replay, comes after this one.
    app.add_option("--replay", replay,
                   "Play a --record file back exactly: its seed, level and input (saves are left alone)")
        ->type_name("FILE")
        ->excludes(recordOpt)
        ->excludes(autopilotOpt)
        ->excludes("--no-autopilot")
        ->excludes("--seed")
        ->excludes("--level");
    app.add_option("--soak", soak, "Play N levels on random seeds with random input, checking that memory stays flat")
        ->check(Within(1, MAX_SOAK_LEVELS))
        ->excludes(recordOpt)
        ->excludes("--replay")
        ->type_name("N");
    app.add_flag(
        "--stats", stats,
        "At exit print the frames' work and present-to-present times (p50, p95, p99, worst) and steps per second");
    std::string size;
    app.add_option("--size", size, "Window size in pixels (default 540x960)")->type_name("WxH");
    // Done last because the screenshot and view options did not exist yet when --headless was
    // added.
    app.get_option("--headless")->excludes(shotOpt)->excludes(viewOpt);
    try {
        app.parse(argc, argv);
        if (!size.empty()) {
            // Thrown inside the try block, so a bad size is reported just like CLI11's own errors.
            if (std::string problem = ParseSize(size, windowWidth, windowHeight); !problem.empty())
                throw CLI::ValidationError("--size", problem);
        }
        // Times and pictures are matched by position, so two pictures with one time are refused.
        if (!shotTimes.empty() && shotTimes.size() != screenshots.size())
            throw CLI::ValidationError("--at", "give one --at for every --screenshot, or none");
    } catch (const CLI::Success& e) {  // --help
        // Success is itself a ParseError, so it has to be caught first or --help and --version
        // would end as bad flags.
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // One line that says what is wrong, and the usual status of a bad flag.
        fmt::print(stderr, "brigade: {}\n", e.what());
        return BAD_FLAG;
    }
    // From here on both lists have the same length, and each picture without a time is taken at 0.
    if (shotTimes.empty()) shotTimes.assign(screenshots.size(), 0.0f);
    // Counting appearances tells a seed typed on the command line from a default of the same
    // value.
    seedGiven = app.count("--seed") > 0;
    return std::nullopt;
}

}  // namespace brigade
