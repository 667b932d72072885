/*
 * Checks how command-line words become run options, without starting the game. Each test passes a
 * word list through Parse into a fresh CommandLine and looks at the returned exit code, which is
 * empty when the program may go on, or at the fields the words have set. Two tables of bad lists
 * cover contradictions and unusable numbers, and the second also captures standard error to check
 * the message. Because a CommandLine is never parsed twice here, no case sees fields set by
 * another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace brigade::test {
namespace {

// Parses the words as the program would; the exit code is set when the
// program would stop at once. CLI11 prints its messages to the console.
std::optional<int> Parse(CommandLine& options, std::vector<std::string> words) {
    // A command line starts with the program's name, so one goes in front and the test's own words
    // begin at index 1.
    words.insert(words.begin(), "brigade");
    // The pointers lead into the strings of `words`, so the list must be complete before this loop
    // and must stay alive until Parse returns.
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    return options.Parse(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLineTest, ScreenshotsPairWithTheirTimes) {
    CommandLine options;
    // Success is an empty optional. An exit code of 0 would fail here too, because only the
    // presence of a code is tested, not its value.
    ASSERT_FALSE(Parse(options, {"--screenshot", "a.png", "--at", "2.5", "--screenshot", "b.png", "--at", "0"}));
    EXPECT_EQ(options.screenshots, (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_EQ(options.shotTimes, (std::vector<float>{2.5f, 0}));
    EXPECT_TRUE(options.NeedsWindow());

    // A single picture may leave out its time and gets 0, which keeps both lists the same length.
    CommandLine untimed;
    ASSERT_FALSE(Parse(untimed, {"--screenshot", "a.png"}));
    EXPECT_EQ(untimed.shotTimes, std::vector<float>{0});
}

TEST(CommandLineTest, SizeAndViewerAreRead) {
    CommandLine options;
    ASSERT_FALSE(Parse(options, {"--size", "1080x1920", "--view-level", "3", "--seed", "7"}));
    EXPECT_EQ(options.windowWidth, 1080);
    EXPECT_EQ(options.windowHeight, 1920);
    EXPECT_EQ(options.viewLevel, 3);
    EXPECT_TRUE(options.seedGiven);
    CommandLine plain;
    ASSERT_FALSE(Parse(plain, {}));
    EXPECT_EQ(plain.windowWidth, 540);
    EXPECT_EQ(plain.windowHeight, 960);
    EXPECT_FALSE(plain.NeedsWindow());
}

TEST(CommandLineTest, ContradictionsStopTheProgramWithAnError) {
    const std::vector<std::vector<std::string>> bad = {
        {"--at", "3"},                                                    // a time without a picture
        {"--screenshot", "a.png", "--screenshot", "b.png", "--at", "1"},  // times do not pair up
        {"--headless", "--screenshot", "a.png"},                          // a picture needs the window
        {"--headless", "--view-level", "0"},
        {"--frames", "10", "--seconds", "2"},
        {"--size", "540"},
        {"--size", "10x10"},
        {"--size", "540x960x2"},
        {"--at", "-1", "--screenshot", "a.png"},
        {"--autopilot", "--no-autopilot"},
        {"--replay", "run.replay", "--no-autopilot"},
    };
    for (const auto& words : bad) {
        CommandLine options;
        const std::optional<int> code = Parse(options, words);
        // This has to be an ASSERT: the next line reads the code, which is undefined when the list
        // was accepted and the optional is empty.
        ASSERT_TRUE(code) << words.front();
        EXPECT_NE(*code, 0) << words.front();
    }
}

// Each of these once ran forever, ran no frames, or wrapped round in silence.
TEST(CommandLineTest, EveryNonFiniteOrOutOfRangeNumberIsOneLineAndExitTwo) {
    // Each row ends with the faulty flag and then its value, because the checks below take the
    // flag from `words[size - 2]`. In the first row that is index 2, "--at"; a valid flag needed
    // beside it goes in front.
    const std::vector<std::vector<std::string>> bad = {
        {"--screenshot", "a.png", "--at", "nan"},
        {"--screenshot", "a.png", "--at", "inf"},
        {"--screenshot", "a.png", "--at", "1e9"},
        {"--seconds", "nan"},
        {"--seconds", "1e30"},
        {"--seconds", "4e7"},
        {"--seconds", "-inf"},
        {"--seconds", "0"},
        {"--frames", "0"},
        {"--frames", "20000000"},
        {"--frames", "nan"},
        {"--seed", "-1"},
        {"--seed", "1e5"},
        {"--seed", "99999999999999999999999"},
        {"--level", "-5"},
        {"--level", "2147483647"},
        {"--level", "nan"},
        {"--view-level", "-1"},
        {"--view-level", "1e12"},
        {"--soak", "0"},
        {"--soak", "inf"},
        {"--soak", "2000000"},
        {"--size", "nanxnan"},
    };
    for (const auto& words : bad) {
        CommandLine options;
        ::testing::internal::CaptureStderr();
        const std::optional<int> code = Parse(options, words);
        const std::string said = ::testing::internal::GetCapturedStderr();
        // An accepted list gives an empty optional, which compares unequal to BAD_FLAG, so it
        // fails here without being read.
        EXPECT_EQ(code, CommandLine::BAD_FLAG) << words[words.size() - 2] << " " << words.back();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find(words[words.size() - 2]), std::string::npos) << said;
    }
    CommandLine edge;
    // The seed is 2^64 - 1, the largest unsigned 64-bit value. A signed integer cannot hold it and
    // a double would round it to 2^64, so this fails if the number takes either route.
    ASSERT_FALSE(Parse(edge, {"--seed", "18446744073709551615", "--level", "999999", "--seconds", "0.5"}));
    EXPECT_EQ(edge.seed, UINT64_MAX);
    EXPECT_EQ(edge.level, 999'999);
}

TEST(CommandLineTest, HelpAndVersionStopTheProgramCleanly) {
    CommandLine options;
    // Here the optional must hold 0: the program stops, but without an error.
    EXPECT_EQ(Parse(options, {"--help"}), 0);
    CommandLine version;
    EXPECT_EQ(Parse(version, {"--version"}), 0);
}

TEST(CommandLineTest, AHeadlessRunWithNoInputOfItsOwnPlaysWithTheAutopilot) {
    // The flag is true only when the autopilot was chosen for the user. Recording is not a source
    // of input, so it leaves the default in place, while a replay brings its own.
    const std::vector<std::pair<std::vector<std::string>, bool>> cases = {
        {{"--headless"}, true},
        {{"--headless", "--record", "run.replay"}, true},
        {{"--headless", "--autopilot"}, false},  // asked for: no need to say so
        {{"--headless", "--no-autopilot"}, false},
        {{"--headless", "--replay", "run.replay"}, false},
    };
    for (const auto& [words, byDefault] : cases) {
        CommandLine options;
        ASSERT_FALSE(Parse(options, words)) << words.back();
        EXPECT_EQ(options.HeadlessAutopilotByDefault(), byDefault) << words.back();
    }
}

}  // namespace
}  // namespace brigade::test
