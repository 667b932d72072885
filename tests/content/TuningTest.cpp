/*
 * Checks the game's tuning values: that the shipped file loads, that its rival colours lie far
 * enough apart, and that a broken value is refused with a fault naming its field. ShippedTuning
 * hands the refusal test the shipped JSON, which that test spoils one field at a time and gives to
 * Tuning::Parse as text. Tests that read Tuning::instance call LoadInstance first, so they do not
 * depend on the order they run in. The colour distance is itself checked against known results,
 * because the rival colour test rests on it.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>

#include "ColourDifference.h"
#include "content/Tuning.h"
#include "platform/core/Resources.h"

namespace brigade::test {
namespace {

using nlohmann::json;

// Goes through Tuning::Load first, so that a shipped file with a fault is reported here with its
// message, then reads the same file again as raw JSON that a test can edit.
json ShippedTuning() {
    ContentFault fault;
    EXPECT_TRUE(Tuning::Load(fault)) << fault.Message();
    std::ifstream in(Resources::Root() / Tuning::RESOURCE_NAME);
    return json::parse(in);
}

TEST(TuningTest, TheShippedFileLoadsIntoTheInstance) {
    ContentFault fault;
    ASSERT_TRUE(Tuning::LoadInstance(fault)) << fault.Message();
    ASSERT_TRUE(Tuning::instance);
    EXPECT_FALSE(Tuning::instance->colors.rivals.empty());
    EXPECT_GT(Tuning::instance->rival.longDiapasonMaxScore, 0);
}

TEST(ColourDifferenceTest, MatchesThePublishedWorkedPairs) {
    // From the data set published with the formulation: hue wrap-round,
    // grey against colour, and the blue region's rotation term.
    struct Pair {
        Lab p, q;
        double expected;
    } pairs[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, -1.3802, -84.2814}, {50, 0, -82.7485}, 1.0000},
        {{50, 2.5, 0}, {50, 0, -2.5}, 4.3065},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{22.7233, 20.0904, -46.694}, {23.0331, 14.973, -42.5619}, 2.0373},
        {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
    };
    // The expected distances are given to four decimals, hence the tolerance of 1e-4.
    for (const Pair& pair : pairs) EXPECT_NEAR(DeltaE2000(pair.p, pair.q), pair.expected, 1e-4);
}

// Rivals draw their colours at random from this list, so any two of them
// may meet in one level: each must be told from every other and from the
// player's at a glance.
TEST(TuningTest, RivalColoursDifferClearlyFromEachOtherAndFromThePlayers) {
    ContentFault fault;
    ASSERT_TRUE(Tuning::LoadInstance(fault)) << fault.Message();
    const Tuning::Colors& colors = Tuning::instance->colors;
    // Must stop the test here: with an empty list the loops below would run no checks and pass.
    ASSERT_GE(colors.rivals.size(), 6u);
    for (std::size_t i = 0; i < colors.rivals.size(); ++i) {
        // The player's colour is held to a wider gap, 30, than the 20 asked between two rivals.
        EXPECT_GE(DeltaE2000(colors.rivals[i], colors.player), 30) << "rival colour " << i;
        // Starting at i + 1 visits each pair once and skips a colour against itself: six colours
        // make 15 pairs.
        for (std::size_t j = i + 1; j < colors.rivals.size(); ++j)
            EXPECT_GE(DeltaE2000(colors.rivals[i], colors.rivals[j]), 20) << "rival colours " << i << " and " << j;
    }
}

TEST(TuningTest, EachBrokenFieldIsNamed) {
    struct Case {
        // Edits the copy of the shipped JSON in place, leaving the other fields as they were.
        std::function<void(json&)> breakIt;
        const char* field;
        const char* fault;
    } cases[] = {
        {[](json& t) { t["rival"].erase("speed"); }, "rival.speed", "missing"},
        {[](json& t) { t["player"]["maxMemberCount"] = "many"; }, "player.maxMemberCount", "whole number"},
        {[](json& t) { t["mob"]["speed"] = -3; }, "mob.speed", "above 0"},
        {[](json& t) { t["rival"]["shortDiapasonMaxTime"] = 1; }, "rival.shortDiapasonMaxTime",
         "below shortDiapasonMinTime"},
        {[](json& t) {
             // The braces build a JSON array of two numbers, one short of the three the field
             // needs.
             t["player"]["waterJetSize"] = {1, 2};
         },
         "player.waterJetSize", "three numbers"},
        {[](json& t) { t["colors"]["rivals"][2] = "blue"; }, "colors.rivals[2]", "not a colour"},
        {[](json& t) { t["colors"]["rivals"] = json::array(); }, "colors.rivals", "at least one"},
        // Upper bounds: each of these overflowed a score or a time before.
        {[](json& t) { t["rival"]["multiply"] = 3e38; }, "rival.multiply", "outside 0 to 1000"},
        {[](json& t) { t["rival"]["longDiapasonMaxScore"] = 2147483647; }, "rival.longDiapasonMaxScore",
         "outside 0 to 1000000"},
        {[](json& t) { t["rival"]["shortDiapasonMaxTime"] = 1e30; }, "rival.shortDiapasonMaxTime", "above 3600"},
        {[](json& t) { t["mob"]["speed"] = 1e9; }, "mob.speed", "above 1000"},
        {[](json& t) {
             // The count is right this time, so it is the size of the third number that has to be
             // caught.
             t["player"]["waterJetSize"] = {1, 2, 1e6};
         },
         "player.waterJetSize", "at most 1000"},
    };
    // Starting from values that load means the one edit is the only thing Parse can object to.
    const json shipped = ShippedTuning();
    for (const Case& c : cases) {
        json tuning = shipped;
        c.breakIt(tuning);
        ContentFault fault;
        EXPECT_FALSE(Tuning::Parse(tuning.dump(), "Tuning.json", fault)) << c.field;
        // The field path must match exactly, list index included, while the reason below need only
        // contain the given words.
        EXPECT_EQ(fault.field, c.field) << fault.Message();
        EXPECT_NE(fault.what.find(c.fault), std::string::npos) << fault.Message();
    }
    // JSON cut off in the middle never gets as far as a field, so the message holds just the file
    // name and the reason.
    ContentFault fault;
    EXPECT_FALSE(Tuning::Parse("{\"player\": ", "Tuning.json", fault));
    EXPECT_EQ(fault.Message(), "Tuning.json: not valid JSON");
}

}  // namespace
}  // namespace brigade::test
