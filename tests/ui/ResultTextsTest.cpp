/*
 * Checks the wording of the results texts and the rule that keeps a best score for each city. The
 * text functions are static and are compared with tables of inputs and expected strings. The score
 * test plays its rows in order against an in-memory settings store, so each row depends on what
 * the earlier ones saved.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "platform/storage/Settings.h"
#include "ui/LevelResults.h"
#include "ui/OpenChestsButton.h"
#include "ui/ResultTexts.h"

namespace brigade::test {
namespace {

// The last two digits decide before the last one does: 111 ends in 11 and takes "th", while 101
// and 122 follow their final digit.
TEST(ResultTextsTest, OrdinalsFollowEnglishIncludingTheTeens) {
    for (auto [n, expected] : {std::tuple{1, "1st"},
                               {2, "2nd"},
                               {3, "3rd"},
                               {4, "4th"},
                               {5, "5th"},
                               {10, "10th"},
                               {11, "11th"},
                               {12, "12th"},
                               {13, "13th"},
                               {14, "14th"},
                               {21, "21st"},
                               {22, "22nd"},
                               {23, "23rd"},
                               {101, "101st"},
                               {111, "111th"},
                               {112, "112th"},
                               {113, "113th"},
                               {122, "122nd"}})
        EXPECT_EQ(ResultTexts::Ordinal(n), expected) << n;
}

// Place 0 has no ordinal and gets a fixed text; among the numbered places tested, just 1 ends in
// an exclamation mark.
TEST(ResultTextsTest, TheTitleSaysThePlaceAndOnlyAWinGetsTheExclamation) {
    for (auto [place, expected] : {std::tuple{1, "1st place!"},
                                   {2, "2nd place"},
                                   {3, "3rd place"},
                                   {5, "5th place"},
                                   {12, "12th place"},
                                   {0, "Level complete!"}})
        EXPECT_EQ(ResultTexts::PlaceTitle(place), expected) << place;
    // The level argument counts from 0, while the chest count below is printed as given.
    EXPECT_EQ(ResultTexts::LevelCaption(2), "Level 3") << "levels count from 1 on screen";
    EXPECT_EQ(OpenChestsButton::Caption(2), "Open chests (2)");
}

TEST(LevelResultsTest, TheBestScoreIsKeptPerCityAndOnlyABetterScoreReplacesIt) {
    // The first row relies on nothing being stored for city 3, and shows that a score of 0 is no
    // record. A tie at 412 is not new either, and city 5 accepts 100 despite city 3's 412.
    Settings::UseMemory();
    // {city, score, best shown, marked new}, in play order.
    for (auto [city, score, best, isNew] : {std::tuple{3, 0, 0, false},
                                            {3, 412, 412, true},
                                            {3, 300, 412, false},
                                            {3, 412, 412, false},
                                            {5, 100, 100, true},
                                            {3, 413, 413, true}}) {
        const LevelResults::Best shown = LevelResults::RecordBest(city, score);
        EXPECT_EQ(shown.score, best) << "city " << city << " score " << score;
        EXPECT_EQ(shown.isNew, isNew) << "city " << city << " score " << score;
    }
    EXPECT_EQ(Settings::GetInt(LevelResults::BestTag(3)), 413);
    EXPECT_EQ(Settings::GetInt(LevelResults::BestTag(5)), 100);
    // Saved scores are found by this exact key, so changing it would lose sight of the existing
    // ones.
    EXPECT_EQ(LevelResults::BestTag(3), "bestScoreCity3");
}

}  // namespace
}  // namespace brigade::test
