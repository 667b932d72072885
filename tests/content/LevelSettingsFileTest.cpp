/*
 * Checks how level settings text becomes a list of level times, and which complaints go with it.
 * Parse gets the text, a file name and a list to add faults to, and gives back the settings or
 * nothing. A bad entry costs just its own time, which becomes the fallback, while a text without a
 * usable list gives no settings at all. Each fault starts with the file name, and for an entry
 * also its index, so its author can find it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "content/LevelSettingsFile.h"

namespace brigade::test {
namespace {

using ::testing::HasSubstr;

// One authored levelTime, what the level plays, and what is said about it
// (empty: nothing).
struct Entry {
    // Pasted unquoted into the JSON text, so a string value must bring its own quotes.
    const char* json;
    // Fractions round up, so 90.5 gives 91 and -5.5 gives -5; numbers beyond the int range stop at
    // its ends.
    int plays;
    const char* fault;
};

const Entry ENTRIES[] = {
    {"90", 90, ""},
    {"0", 0, ""},
    {"-5", -5, ""},  // ends the level at its first step
    {"4000", 4000, ""},
    {"90.5", 91, ""},  // the first whole second with 90.5 s run
    {"-5.5", -5, ""},
    {"1e12", INT_MAX, ""},
    {"-1e12", INT_MIN, ""},
    {"\"90\"", LevelSetting::FALLBACK_LEVEL_TIME, "\"90\" is not a finite number"},
    {"null", LevelSetting::FALLBACK_LEVEL_TIME, "null is not a finite number"},
    {"true", LevelSetting::FALLBACK_LEVEL_TIME, "true is not a finite number"},
    {"[90]", LevelSetting::FALLBACK_LEVEL_TIME, "[90] is not a finite number"},
};

TEST(LevelSettingsFileTest, EveryFiniteTimeIsKeptAndOnlyAnEntryWithoutANumberIsRefused) {
    for (const Entry& e : ENTRIES) {
        // The entry under test sits between two good ones, which keep their times.
        const std::string text = std::string("{\"levelSettings\": [{\"levelTime\": 60}, {\"levelTime\": ") + e.json +
                                 "}, {\"levelTime\": 75}]}";
        // New for each entry, so the count of one below belongs to this entry alone.
        std::vector<std::string> faults;
        const auto settings = LevelSettingsFile::Parse(text, "Levels.json", faults);
        ASSERT_TRUE(settings) << e.json;
        ASSERT_EQ(settings->size(), 3u) << e.json;
        EXPECT_EQ((*settings)[0].levelTime, 60) << e.json;
        EXPECT_EQ((*settings)[1].levelTime, e.plays) << e.json;
        EXPECT_EQ((*settings)[2].levelTime, 75) << e.json;
        if (*e.fault == '\0') {
            // The message after << is evaluated only when the check fails, so front() never meets
            // an empty list.
            EXPECT_TRUE(faults.empty()) << e.json << ": " << faults.front();
            continue;
        }
        ASSERT_EQ(faults.size(), 1u) << e.json;
        EXPECT_THAT(faults[0], HasSubstr(std::string("Levels.json: levelSettings[1].levelTime: ") + e.fault));
        EXPECT_THAT(faults[0], HasSubstr("plays the fallback " + std::to_string(LevelSetting::FALLBACK_LEVEL_TIME)));
    }
}

TEST(LevelSettingsFileTest, AnEntryWithoutATimeIsRefusedAndAFileWithoutAListIsRefusedWhole) {
    std::vector<std::string> faults;
    auto settings =
        LevelSettingsFile::Parse(R"({"levelSettings": [{"time": 60}, 5, {"levelTime": 75}]})", "L.json", faults);
    ASSERT_TRUE(settings);
    // Refused entries still hold their place, as the position in the list is what ties a time to
    // its level.
    ASSERT_EQ(settings->size(), 3u);
    EXPECT_EQ((*settings)[0].levelTime, LevelSetting::FALLBACK_LEVEL_TIME);
    EXPECT_EQ((*settings)[2].levelTime, 75);
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_THAT(faults[0], HasSubstr("L.json: levelSettings[0].levelTime: missing"));
    // The bare 5 is no object, and is reported in the same words as an object without the key.
    EXPECT_THAT(faults[1], HasSubstr("L.json: levelSettings[1].levelTime: missing"));

    // No text at all, a list that is a number, and a top level that is an array.
    for (const char* text : {"", "{\"levelSettings\": 90}", "[1, 2]"}) {
        faults.clear();
        EXPECT_FALSE(LevelSettingsFile::Parse(text, "L.json", faults)) << text;
        ASSERT_EQ(faults.size(), 1u) << text;
        EXPECT_THAT(faults[0], HasSubstr("L.json: ")) << text;
    }
}

}  // namespace
}  // namespace brigade::test
